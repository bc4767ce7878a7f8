#pragma once
// The program's frame loop, shared by the game's main and the tools around it: picks a
// back end, builds the start scene, then runs update + draw per frame, optionally
// driven by a script or limited to a number of frames.
#include <filesystem>
#include <optional>
#include <string>

namespace lantern {

struct AppOptions {
    std::filesystem::path contentDir;
    std::optional<std::filesystem::path> dataDir;
    std::string scene;
    int windowWidth = 1920, windowHeight = 1080;
    bool headless = false;
    std::optional<uint64_t> seed;
    std::optional<std::filesystem::path> script;
    std::filesystem::path screenshotDir = ".";
    long frames = -1;  // run this many frames and stop; -1 runs until quit
    // "none", "load" or "play": makes the simulated ad network fail so for testing,
    // over its setting.  Empty leaves the setting in charge.
    std::string adFailure;
    // The simulated ad's video length in seconds, over its setting (short test runs).
    std::optional<float> adSeconds;
    // Follow the wall clock and play's pacing even with a script or a frame count
    // (benchmarks); a script's `wait` is then wall time.
    bool realtime = false;
    // At exit, print one "frame-stats:" line (updates, frames presented, CPU, memory).
    bool stats = false;
};

// Parses the command line; false (with `error` set) on a bad argument.
bool ParseAppOptions(int argc, char** argv, AppOptions& options, std::string& error);
// Runs the program; returns the process exit code.
int RunApp(const AppOptions& options);

}  // namespace lantern
