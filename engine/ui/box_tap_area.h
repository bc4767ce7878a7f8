#pragma once
// BoxTapArea: a rectangle in world space, centred on its node (plus offset, times the
// node's world scale), that raises onTap when the pointer is pressed and released on
// it with no UI in the way.  Overlapping areas: the one with the higher order (that of
// a SpriteRenderer on the same node) wins, then the one later in the tree.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"

namespace lantern {

class BoxTapArea : public Component {
public:
    Vec2 size{1, 1};
    Vec2 offset{0, 0};
    Event<> onTap;

    bool ContainsWorldPoint(Vec2 world) const;
    Vec2 WorldCenter() const;
    int TapOrder() const;
};

}  // namespace lantern
