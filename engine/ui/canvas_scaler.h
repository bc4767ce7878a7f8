#pragma once
// CanvasScaler: how big a UI root's units are on the screen.
//   ConstantPixelSize    one canvas unit is `scaleFactor` pixels
//   ScaleWithScreenSize  the reference resolution is fitted to the screen, blending the
//                        width and height ratios logarithmically by matchWidthOrHeight
//                        (0 follows the width, 1 the height)
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace lantern {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;

    float ScaleFactorFor(Vec2 screenSize) const;
};

}  // namespace lantern
