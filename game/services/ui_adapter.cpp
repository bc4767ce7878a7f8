#include "game/services/ui_adapter.h"

#include <algorithm>

#include "engine/platform/screen.h"

namespace lantern {

void UIAdapter::Awake() {
    scaler_ = GetComponent<CanvasScaler>();
    if (CanvasScaler* scaler = scaler_.Get())
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    UpdateScale();
}

void UIAdapter::UpdateScale() {
    CanvasScaler* scaler = scaler_.Get();
    // A reference size of zero or less would divide by zero: leave the factor alone.
    if (!scaler || referenceWidth <= 0 || referenceHeight <= 0) return;
    const float byWidth = static_cast<float>(Screen::Width()) / referenceWidth;
    const float byHeight = static_cast<float>(Screen::Height()) / referenceHeight;
    scaler->scaleFactor = std::min({byWidth, byHeight, 1.0f});
}

}  // namespace lantern
