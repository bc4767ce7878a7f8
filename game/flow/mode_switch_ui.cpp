/*
 * Keeps a mode icon and its node's visibility in step with the game through two subscriptions, one
 * to scene loads and one to mode changes. Start sets both by hand first, because the events only
 * report what happens later. A click just asks the save manager to switch; the icon changes when
 * the announcement comes back through OnModeChanged.
 */
#include "game/flow/mode_switch_ui.h"

#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/core/scene_names.h"
#include "game/flow/save_manager.h"

namespace lantern {
namespace {
// Without a save manager the icon falls back to Classic.
GameplayMode RunningMode() {
    const SaveManager* saves = SaveManager::Instance();
    return saves ? saves->GetCurrentMode() : GameplayMode::Classic;
}
}  // namespace

void ModeSwitchUI::Start() {
    UpdateVisibility();
    sceneLoaded_ =
        SceneManager::OnSceneLoaded().Subscribe([this](const std::string&) { OnSceneLoaded(); });
    if (SaveManager* saves = SaveManager::Instance())
        modeChanged_ =
            saves->OnModeChanged().Subscribe([this](GameplayMode mode) { OnModeChanged(mode); });
    UpdateModeIcon(RunningMode());
    if (Button* button = switchButton.Get())
        button->AddListener(*this, [this] { OnSwitchClicked(); });
}

void ModeSwitchUI::UpdateVisibility() {
    GetNode()->SetActive(SceneManager::ActiveSceneName() == GAME_SCENE_NAME);
}

void ModeSwitchUI::UpdateModeIcon(GameplayMode mode) {
    Image* icon = modeIconImage.Get();
    if (!icon) return;
    icon->SetSprite(mode == GameplayMode::Modern ? modernModeSprite : classicModeSprite);
}

void ModeSwitchUI::OnSceneLoaded() {
    UpdateVisibility();
    UpdateModeIcon(RunningMode());
}

void ModeSwitchUI::OnSwitchClicked() {
    if (SaveManager* saves = SaveManager::Instance()) saves->SwitchToNextMode();
}

void ModeSwitchUI::OnModeChanged(GameplayMode newMode) {
    UpdateModeIcon(newMode);
}

void ModeSwitchUI::OnDestroy() {
    // The handlers capture a bare this, so both connections must end before the component is gone.
    sceneLoaded_.Disconnect();
    modeChanged_.Disconnect();
    if (Button* button = switchButton.Get()) button->RemoveAllListeners();
}

}  // namespace lantern
