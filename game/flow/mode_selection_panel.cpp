/*
 * Turns the first press of either button into one callback with the chosen mode, then destroys the
 * panel. Both buttons go through SelectMode, where the flag lets just one call pass.
 */
#include "game/flow/mode_selection_panel.h"

#include "engine/core/node.h"
#include "engine/ui/button.h"

namespace lantern {

void ModeSelectionPanel::Initialize(std::function<void(GameplayMode)> callback) {
    onModeSelected = std::move(callback);
    if (Button* classic = classicModeButton.Get())
        classic->AddListener(*this, [this] { SelectMode(GameplayMode::Classic); });
    if (Button* modern = modernModeButton.Get())
        modern->AddListener(*this, [this] { SelectMode(GameplayMode::Modern); });
}

void ModeSelectionPanel::SelectMode(GameplayMode mode) {
    if (selected_) return;
    // Set before the callback runs, so a second selection made from inside it is ignored as well.
    selected_ = true;
    // Moved out first: the callback may destroy this panel's owner.
    if (auto callback = std::move(onModeSelected)) callback(mode);
    GetNode()->Destroy();
}

void ModeSelectionPanel::OnDestroy() {
    if (Button* classic = classicModeButton.Get()) classic->RemoveAllListeners();
    if (Button* modern = modernModeButton.Get()) modern->RemoveAllListeners();
}

}  // namespace lantern
