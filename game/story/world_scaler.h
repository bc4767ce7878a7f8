#pragma once
// WorldScaler: fits the map camera to the screen.  The maps are drawn for a 1920×1080
// screen showing 10 world units of height; on a screen of another size or shape the
// camera widens its view so the maps still fill it, and never zooms in past the
// reference view.
#include "engine/core/ref.h"
#include "engine/ui/ortho_camera.h"

namespace lantern {

class WorldScaler : public Component {
public:
    // ---- Configuration
    float referenceScreenWidth = 1920;
    float referenceScreenHeight = 1080;
    float referenceWorldHeight = 10;
    Ref<OrthoCamera> cam;  // the camera on the same node unless set

    // Sets the camera's orthographic size (half the visible world height) from the
    // screen's pixel size.  Runs at start and then every frame.
    void UpdateCameraSize();

protected:
    void Awake() override;
    void Start() override { UpdateCameraSize(); }
    void Update() override { UpdateCameraSize(); }
};

}  // namespace lantern
