#pragma once
// ModeSelectionPanel: the choice between the two gameplay modes before a new game.  Its
// owner hands it one callback; the first button pressed calls it with that mode and the
// panel destroys itself.  A second press before the panel is gone (two taps in one frame)
// is ignored, so one choice starts one game.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/gameplay_mode.h"

namespace lantern {

class Button;

class ModeSelectionPanel : public Component {
public:
    // ---- Configuration (the template sets these)
    Ref<Button> classicModeButton;
    Ref<Button> modernModeButton;

    std::function<void(GameplayMode)> onModeSelected;

    void Initialize(std::function<void(GameplayMode)> callback);
    void SelectMode(GameplayMode mode);

protected:
    void OnDestroy() override;

private:
    bool selected_ = false;
};

}  // namespace lantern
