#pragma once
// TorchBeamController: keeps a UI beam picture starting at a torch in the world and
// pointing the torch's way, every frame, through the map camera.  The picture is drawn
// along its rect's x axis from its pivot (the torch end), so a turn of 0 points right.
// While the torch's map is hidden (a sub-map is shown) the beam draws nothing.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace lantern {

class Canvas;
class OrthoCamera;
class RectTransform;

class TorchBeamController : public Component {
public:
    // ---- Configuration
    // Where the beam starts, in the world.
    Ref<Node> torchWorldTransform;
    // World-space direction of the beam; normalised when used.
    Vec2 torchDirection{1, 0};
    // The UI root the beam lives in; the nearest one above the beam when unset.
    Ref<Canvas> parentCanvas;
    float beamLengthScale = 1.5f;
    float beamWidthScale = 1;

    // Directions this short count as none: the beam keeps a turn of 0.
    static constexpr float MIN_DIRECTION_LENGTH = 1e-5f;

    // Places, turns and sizes the beam now (also run every frame).
    void UpdateBeam();

    // Taken when the beam wakes.
    RectTransform* BeamRect() const;
    Vec2 OriginalBeamSize() const { return originalBeamSize; }

    // `v` scaled to length 1, or (0, 0) when it is not longer than MIN_DIRECTION_LENGTH.
    static Vec2 Normalized(Vec2 v);
    // Counter-clockwise degrees on screen from the x axis to a direction given in screen
    // coordinates (y down).
    static float ScreenAngleDegrees(Vec2 screenDirection);

protected:
    void Awake() override;
    void Update() override { UpdateBeam(); }

private:
    Ref<RectTransform> beamRect;
    Vec2 originalBeamSize;
};

}  // namespace lantern
