/*
 * Saves to slot 0 when a save manager exists, then fills in LoadingBridge before asking for the
 * loading scene, which takes its target from there.
 */
#include "game/flow/return_home.h"

#include <string>

#include "engine/core/scene_manager.h"
#include "game/core/loading_bridge.h"
#include "game/core/scene_names.h"
#include "game/flow/save_manager.h"

namespace lantern {

void ReturnHomeFromGame() {
    if (SaveManager* saves = SaveManager::Instance()) saves->SaveToSlot(0);
    LoadingBridge::TargetScene = GAME_START_SCENE_NAME;
    LoadingBridge::DeathId = std::string();
    SceneManager::LoadScene(GAME_LOADING_SCENE_NAME);
}

}  // namespace lantern
