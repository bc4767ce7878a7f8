// The game's entry point: argument parsing only.
#include <optional>

#include "engine/core/scene_manager.h"
#include "engine/platform/app_runner.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/showcase_scene.h"
#include "game/templates/simulated_ad_template.h"

int main(int argc, char** argv) {
    lantern::AppOptions options;
    const lantern::ProgramInfo program{"lantern", LANTERN_VERSION, LANTERN_CONTENT_DIR};
    if (std::optional<int> exitStatus = lantern::HandleCommandLine(argc, argv, program, options))
        return *exitStatus;
    lantern::RegisterSimulatedAdTemplate();
    lantern::RegisterShowcaseScene();
    lantern::RegisterGameScene();
    // Until the start menu exists, the game opens on the game scene itself.
    if (options.scene.empty())
        options.scene =
            lantern::SceneManager::IsRegistered("GameStart") ? "GameStart" : "GameScene";
    return lantern::RunApp(options);
}
