#include "engine/ui/canvas_scaler.h"

#include <cmath>

namespace lantern {

float CanvasScaler::ScaleFactorFor(Vec2 screenSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 ||
        screenSize.y <= 0)
        return 1.0f;
    // Averaging in log space keeps a 2× wider and 2× shorter screen at scale 1.
    float logWidth = std::log2(screenSize.x / referenceResolution.x);
    float logHeight = std::log2(screenSize.y / referenceResolution.y);
    float blended = Lerp(logWidth, logHeight, Clamp01(matchWidthOrHeight));
    return std::exp2(blended);
}

}  // namespace lantern
