#pragma once
// The program's frame loop, shared by the game's main and the tools around it: picks a
// back end, builds the start scene, then runs update + draw per frame, optionally
// driven by a script or limited to a number of frames.
#include "engine/platform/app_options.h"

namespace lantern {

// Runs the program; returns the process exit code.
int RunApp(const AppOptions& options);

}  // namespace lantern
