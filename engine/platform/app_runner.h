#pragma once
// The program's frame loop, shared by the game's main and the tools around it: picks a
// back end, builds the start scene, then runs update + draw per frame, optionally
// driven by a script or limited to a number of frames.
#include <functional>

#include "engine/platform/app_options.h"

namespace lantern {

// What the program adds to the engine's start-up.
struct AppHooks {
    // Runs once the runtime exists, before the first scene is built (process-wide
    // components under the persistent root: the log console).
    std::function<void()> beforeFirstScene;
};

// Runs the program; returns the process exit code.
int RunApp(const AppOptions& options, const AppHooks& hooks = {});

}  // namespace lantern
