#pragma once
// Passes clicks on the description label on to the panel, so the reader turns pages by
// tapping the text itself.
#include <functional>

#include "engine/core/component.h"
#include "engine/ui/pointer_events.h"

namespace lantern {

class DescriptionClickRelay : public Component, public IPointerClickHandler {
public:
    std::function<void()> onClick;
    void OnPointerClick(const PointerEventData&) override {
        if (onClick) onClick();
    }
};

}  // namespace lantern
