#pragma once
// Slider: a value between minValue and maxValue (0..1 by default), set by pressing or
// dragging along its rect from left to right.  The fill rect grows from the left and
// the handle follows the value.
#include "engine/core/component.h"
#include "engine/core/signal.h"
#include "engine/ui/pointer_events.h"

namespace lantern {

class RectTransform;

class Slider : public Component, public IPointerDownHandler, public IDragHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    Event<float> onValueChanged;

    float value() const { return value_; }
    // Clamps (and rounds, for whole numbers); raises onValueChanged when it changed.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    bool IsInteractable() const;

    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;

protected:
    void Awake() override { UpdateVisuals(); }

private:
    bool Set(float value);
    void SetFromPointer(Vec2 screenPoint);
    void UpdateVisuals();

    float value_ = 0;
};

}  // namespace lantern
