#pragma once
// OrthoCamera: looks at the world (y up) from its node's world position.
// orthographicSize is half the visible world height; the visible width follows the
// screen's aspect.  World sprites draw below every UI root.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace lantern {

class OrthoCamera : public Component {
public:
    float orthographicSize = 5;
    Color backgroundColor{0, 0, 0, 1};

    Vec2 Position() const;
    // Screen (logical) pixels to world units and back.
    Vec2 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreen(Vec2 world) const;
    // Screen pixels per world unit.
    float PixelsPerUnit() const;

    // The first active camera of the active scene, then of the persistent root.
    static OrthoCamera* Main();
};

}  // namespace lantern
