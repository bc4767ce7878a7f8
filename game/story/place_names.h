#pragma once
// PlaceNames: the names of the map's places, drawn on the UI root over the maps so that
// they stay sharp and readable at any window size.  Each name follows its place on the
// screen (under its picture, wherever the camera puts it), shows only while the place's
// map is shown, greys while the place is locked and is not there while the place is
// hidden (LocationLook); it fades in with a place's reveal.  A tap on a name is a tap on
// the place, so a small picture has a larger target.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace lantern {

class Button;
class Image;
class Label;
class Location;
class Node;

class PlaceNames : public Component {
public:
    struct Tag {
        Ref<Location> place;
        Ref<Node> node;  // a point-anchored rect at the layer's top-left corner
        Ref<Image> plate;
        Ref<Label> label;
        Ref<Button> button;
        // From the place's centre to the name's centre, in world units (+y up).
        Vec2 offset;
    };
    struct Look {
        Color plate, text;
    };
    Look open{}, locked{};

    // The layer covers its whole UI root, so a tag's anchored position is its point on
    // the canvas.
    void Add(Tag tag);
    const std::vector<Tag>& Tags() const { return tags_; }

protected:
    void Update() override;

private:
    void Follow(const Tag& tag) const;
    std::vector<Tag> tags_;
};

}  // namespace lantern
