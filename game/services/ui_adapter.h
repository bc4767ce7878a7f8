#pragma once
// UIAdapter: shrinks a UI root to fit a screen smaller than its reference size, one
// pixel per canvas unit otherwise.  It switches the root's scaler to a constant pixel
// size and keeps its scale factor up to date every frame.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_scaler.h"

namespace lantern {

class UIAdapter : public Component {
public:
    float referenceWidth = 1920;
    float referenceHeight = 1080;

    // Scale factor = the smaller of the width and height ratios, at most 1.
    void UpdateScale();

protected:
    void Awake() override;
    void Update() override { UpdateScale(); }

private:
    Ref<CanvasScaler> scaler_;
};

}  // namespace lantern
