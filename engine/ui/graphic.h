#pragma once
// Graphic: anything drawn in a UI rect (images, labels).  A raycast target catches the
// pointer over its rect, so what lies below does not get it.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace lantern {

class RectTransform;

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
    // Multiplied into the colour when drawn; buttons and other controls show their
    // state here, so the colour a builder or a tween gives stays its own.
    Color tint{1, 1, 1, 1};

    void SetAlpha(float alpha) { color.a = alpha; }
    // The alpha it is drawn with: its colour's alpha times its canvas groups'.
    float DrawAlpha() const;
    // The colour it is drawn with: colour times tint, alpha times its canvas groups'.
    Color DrawColor() const;
    RectTransform* Rect() const;
    // True when it takes the pointer at this canvas-space point.
    bool Raycast(Vec2 canvasPoint) const;
};

}  // namespace lantern
