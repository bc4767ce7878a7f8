#pragma once
// Canvas: a UI root.  Its node's rect covers the whole canvas, which is the drawing
// surface divided by the scale factor: the CanvasScaler's factor (screen pixels per unit,
// 1 without one) times the surface's pixels per screen pixel.  Roots draw
// in ascending sortingOrder (tree order breaks ties), and the pointer tries them in the
// reverse order.  A Canvas below another Canvas is part of that one's tree.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace lantern {

class Canvas : public Component {
public:
    int sortingOrder = 0;

    // No Canvas above it in the hierarchy.
    bool IsRoot() const;
    float ScaleFactor() const;
    // The canvas size in canvas units (reference units when scaled).
    Vec2 Size() const;
    // Canvas units to drawing-surface pixels (the pointer's coordinates) and back.
    Vec2 CanvasToScreen(Vec2 p) const { return p * ScaleFactor(); }
    Vec2 ScreenToCanvas(Vec2 p) const { return p * (1.0f / ScaleFactor()); }

    // Every active root canvas of the active scene and the persistent root, in draw
    // order.  `out` is cleared first; passing the same vector each frame allocates nothing.
    static void CollectRoots(std::vector<Canvas*>& out);
};

}  // namespace lantern
