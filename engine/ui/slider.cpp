/*
 * Turns presses, drags and direct calls into one stored value and moves the fill and handle
 * anchors to match it. Both pointer handlers go through SetFromPointer, which maps the screen
 * point to a fraction of the rect's width and passes the result to SetValue. Both setters end in
 * Set, the one place that writes value_; it refreshes the visuals on each call, and its result
 * tells SetValue whether to raise the event.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace lantern {

void Slider::SetValue(float value) {
    if (Set(value)) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value);
}

bool Slider::Set(float value) {
    // The limits may be given in reverse, but std::clamp needs them in order.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN would pass through the clamp and, never being equal to itself, count as a change on
    // every call.
    if (std::isnan(value)) value = lo;
    value = std::clamp(value, lo, hi);
    if (wholeNumbers) value = std::round(value);
    bool changed = value != value_;
    value_ = value;
    UpdateVisuals();
    return changed;
}

float Slider::NormalizedValue() const {
    // Equal limits would divide by zero. Reversed ones work, as both differences change sign: min
    // 10, max 0, value 8 gives -2 / -10 = 0.2.
    if (maxValue == minValue) return 0;
    return Clamp01((value_ - minValue) / (maxValue - minValue));
}

bool Slider::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::InteractableAt(GetNode());
}

void Slider::OnPointerDown(const PointerEventData& event) {
    SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEventData& event) {
    SetFromPointer(event.position);
}

void Slider::SetFromPointer(Vec2 screenPoint) {
    if (!IsInteractable()) return;
    RectTransform* rect = GetComponent<RectTransform>();
    Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
    Affine inverse;
    if (!canvas || !rect->LocalToCanvas().Invert(inverse)) return;
    Vec2 local = inverse.Apply(canvas->ScreenToCanvas(screenPoint));
    Rect r = rect->LocalRect();
    float t = r.width > 0 ? Clamp01((local.x - r.x) / r.width) : 0;
    SetValue(Lerp(minValue, maxValue, t));
}

void Slider::UpdateVisuals() {
    float t = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin = {0, fill->anchorMin.y};
        fill->anchorMax = {t, fill->anchorMax.y};
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin = {t, handle->anchorMin.y};
        handle->anchorMax = {t, handle->anchorMax.y};
    }
}

}  // namespace lantern
