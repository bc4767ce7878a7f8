// The game's entry point: argument parsing only.  Built twice: `lantern`, the game, and
// `lantern-author` (LANTERN_AUTHORS_BUILD), the same game with the story authors' live
// reload, which needs lint's checks (game/authoring) that the game itself links without.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/app_options.h"
#include "engine/platform/app_runner.h"
#include "engine/platform/run_program.h"
#include "game/scenes/game_loading_scene.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/showcase_scene.h"
#include "game/scenes/start_menu_scene.h"
#include "game/services/desktop_keys.h"
#include "game/services/log_viewer.h"
#include "game/templates/simulated_ad_template.h"
#ifdef LANTERN_AUTHORS_BUILD
#include "game/authoring/content_watch.h"
#endif

namespace {

// The authors' option of the desktop game; the shared command line parses the rest.
constexpr std::string_view WATCH_OPTION = "--watch";
constexpr const char* WATCH_HELP = R"(
For story authors:
  --watch               read the content folder's tables again when they change:
                        lint reports on them in the log, and a changed events.json
                        or rewards.json is played from the next visit on
)";

bool TakeWatchOption(int& argc, char** argv) {
    bool watch = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (argv[i] == WATCH_OPTION) {
            watch = true;
            continue;
        }
        argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    return watch;
}

}  // namespace

int main(int argc, char** argv) {
    const bool watch = TakeWatchOption(argc, argv);
#ifndef LANTERN_AUTHORS_BUILD
    // The live reload runs lint's checks, which the game links without: hand the whole
    // command line over to lantern-author, built and installed beside the game.
    if (watch) {
        const std::string author = lantern::SiblingProgram("lantern-author");
        std::string problem = "it is not beside this program (./scripts/play --watch builds it)";
        if (!author.empty()) {
            std::vector<std::string> arguments{author, std::string(WATCH_OPTION)};
            for (int i = 1; i < argc; ++i)
                arguments.emplace_back(argv[i]);
            problem = lantern::ReplaceProcess(arguments);
        }
        std::fprintf(stderr,
                     "lantern: --watch is the story authors' live reload, in lantern-author: "
                     "%s\n",
                     problem.c_str());
        return 2;
    }
#endif
    lantern::AppOptions options;
    const lantern::ProgramInfo program{LANTERN_PROGRAM_NAME, LANTERN_VERSION, LANTERN_CONTENT_DIR};
    if (std::optional<int> exitStatus = lantern::HandleCommandLine(argc, argv, program, options)) {
#ifdef LANTERN_AUTHORS_BUILD
        if (options.showHelp && *exitStatus == 0) std::fputs(WATCH_HELP, stdout);
#endif
        return *exitStatus;
    }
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
    hooks.beforeFirstScene = [installed, watch] {
        lantern::LogViewer::CreateProcessWide(false, /*consoleByDefault=*/!installed);
        lantern::DesktopKeys::CreateProcessWide();
#ifdef LANTERN_AUTHORS_BUILD
        if (watch) lantern::ContentWatcher::CreateProcessWide();
#endif
    };
    return lantern::RunApp(options, hooks);
}
