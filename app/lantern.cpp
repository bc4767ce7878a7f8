// The game's entry point: argument parsing only.
#include <cstdio>
#include <string>

#include "engine/platform/app_runner.h"
#include "game/scenes/game_loading_scene.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/showcase_scene.h"
#include "game/scenes/start_menu_scene.h"
#include "game/templates/simulated_ad_template.h"

int main(int argc, char** argv) {
    lantern::AppOptions options;
    options.contentDir = LANTERN_CONTENT_DIR;
    std::string error;
    if (!lantern::ParseAppOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "lantern: %s\n", error.c_str());
        return 2;
    }
    lantern::RegisterSimulatedAdTemplate();
    lantern::RegisterShowcaseScene();
    lantern::RegisterStartMenuScene();
    lantern::RegisterGameScene();
    lantern::RegisterGameLoadingScene();
    // The game opens on the start menu; --scene opens any scene directly.
    if (options.scene.empty()) options.scene = lantern::START_MENU_SCENE_NAME;
    return lantern::RunApp(options);
}
