// The game's entry point: argument parsing only.
#include <optional>

#include "engine/platform/app_options.h"
#include "engine/platform/app_runner.h"
#include "game/scenes/game_loading_scene.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/showcase_scene.h"
#include "game/scenes/start_menu_scene.h"
#include "game/services/desktop_keys.h"
#include "game/services/log_viewer.h"
#include "game/templates/simulated_ad_template.h"

int main(int argc, char** argv) {
    lantern::AppOptions options;
    const lantern::ProgramInfo program{"lantern", LANTERN_VERSION, LANTERN_CONTENT_DIR};
    if (std::optional<int> exitStatus = lantern::HandleCommandLine(argc, argv, program, options))
        return *exitStatus;
    // Every line from here on reaches the log console and its file.
    lantern::LogViewer::InstallCapture();
    lantern::RegisterSimulatedAdTemplate();
    lantern::RegisterShowcaseScene();
    lantern::RegisterStartMenuScene();
    lantern::RegisterGameScene();
    lantern::RegisterGameLoadingScene();
    // The game opens on the start menu; --scene opens any scene directly.
    if (options.scene.empty()) options.scene = lantern::GAME_START_SCENE_NAME;
    lantern::AppHooks hooks;
    // A developer aid: kept, and written to its file, but out of the player's way until F1.
    // An installed game (its content in <prefix>/share/lantern beside the program, as
    // `cmake --install` and the packages lay it out) is a player's: there F1 opens it only
    // when the setting DeveloperConsole asks for it.
    const bool installed = lantern::IsContentFolder(lantern::ContentBesideExecutable());
    hooks.beforeFirstScene = [installed] {
        lantern::LogViewer::CreateProcessWide(false, /*consoleByDefault=*/!installed);
        lantern::DesktopKeys::CreateProcessWide();
    };
    return lantern::RunApp(options, hooks);
}
