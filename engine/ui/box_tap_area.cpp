/*
 * Tests world points against an axis-aligned box built from the node's world position and scale,
 * and ranks overlapping boxes by the sprite's sorting order, or 0 without a sprite.
 */
#include "engine/ui/box_tap_area.h"

#include <cmath>

#include "engine/core/node.h"
#include "engine/ui/sprite_renderer.h"

namespace lantern {

Vec2 BoxTapArea::WorldCenter() const {
    Vec3 p = GetNode()->WorldPosition();
    Vec3 s = GetNode()->WorldScale();
    return {p.x + offset.x * s.x, p.y + offset.y * s.y};
}

bool BoxTapArea::ContainsWorldPoint(Vec2 world) const {
    Vec3 s = GetNode()->WorldScale();
    Vec2 c = WorldCenter();
    // fabs keeps the half extents positive on a mirrored node: size 2 at scale -3 gives 3.
    float halfW = std::fabs(size.x * s.x) * 0.5f, halfH = std::fabs(size.y * s.y) * 0.5f;
    return std::fabs(world.x - c.x) <= halfW && std::fabs(world.y - c.y) <= halfH;
}

int BoxTapArea::TapOrder() const {
    auto* sprite = GetComponent<SpriteRenderer>();
    return sprite ? sprite->sortingOrder : 0;
}

}  // namespace lantern
