#pragma once
// RectClip: its node's rect cuts what lies below it in the tree, for the eye and for the
// pointer alike.  Nothing below is drawn outside the rect, and a press outside it never
// reaches anything below, however far that reaches out (a scrolled list's cells).  Clips
// above clips intersect: each cuts within what the ones above it left.
#include <optional>

#include "engine/core/component.h"
#include "engine/ui/affine.h"

namespace lantern {

class RectTransform;

class RectClip : public Component {
public:
    // The rect it cuts to, in canvas space (the axis-aligned bounds of a turned rect).
    std::optional<Rect> CanvasClip() const;

    // The active clip on `node` itself, or null.
    static const RectClip* On(const Node* node);
    // The part of `rect` (canvas space) that the clips at and above `node` leave
    // visible; empty when they cut it away whole.
    static std::optional<Rect> Visible(const Node* node, const Rect& rect);
};

// The intersection of two rects; empty when they do not meet (touching edges do not).
std::optional<Rect> Intersect(const Rect& a, const Rect& b);

}  // namespace lantern
