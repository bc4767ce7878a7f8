/*
 * Works out the colour a graphic is drawn with and whether it takes the pointer, asking the canvas
 * groups above in both cases.
 */
#include "engine/ui/graphic.h"

#include "engine/core/node.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace lantern {

float Graphic::DrawAlpha() const {
    // Tint is left out here: colour alpha 0.8, tint alpha 0.5 and group alpha 0.5 give 0.4, while
    // DrawColor's alpha is 0.2.
    return color.a * CanvasGroup::AlphaAt(GetNode());
}

Color Graphic::DrawColor() const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b,
            color.a * tint.a * CanvasGroup::AlphaAt(GetNode())};
}

RectTransform* Graphic::Rect() const {
    return GetComponent<RectTransform>();
}

bool Graphic::Raycast(Vec2 canvasPoint) const {
    if (!raycastTarget || !IsActiveAndEnabled()) return false;
    if (!CanvasGroup::BlocksRaycastsAt(GetNode())) return false;
    RectTransform* rect = Rect();
    return rect && rect->ContainsCanvasPoint(canvasPoint);
}

}  // namespace lantern
