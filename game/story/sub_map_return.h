#pragma once
// SubMapReturn: the way back from a sub-map to the world map, besides the sub-map's own
// events.  Its button shows while a sub-map is shown and returns to the world map
// (MapNavigator::ReturnToWorld) when tapped.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace lantern {

class Button;

class SubMapReturn : public Component {
public:
    // ---- Wired by the builder; the button is bound when the component starts.
    Ref<Button> button;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace lantern
