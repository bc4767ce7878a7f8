#pragma once
// The program's command line: the options of a run, their parsing, and the Unix
// manners around it (--help, --version, one clear line and exit status 2 for a bad
// argument, a content folder that is checked before anything starts).
#include <cstdint>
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
    // The most --frames takes: 46 hours of play at 60 updates a second.
    static constexpr long MAX_FRAMES = 10'000'000;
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
    bool showHelp = false;
    bool showVersion = false;
};

// Parses the command line; false (with `error` set to one line) on a bad argument.
bool ParseAppOptions(int argc, char** argv, AppOptions& options, std::string& error);

// What a program tells about itself on its command line.
struct ProgramInfo {
    std::string name;     // "lantern"
    std::string version;  // "0.1.0"
    // The content folder of a build that was not installed (the source tree's); an
    // installed program finds its own beside it first (ContentBesideExecutable).
    std::filesystem::path builtInContent;
};

// Parses and checks the command line, printing what it must (the usage on standard
// output for --help, the version, or one error line and a hint on standard error).
// Before anything starts it also checks the script (a regular file of at most 16 MB),
// the content folder and the data folder (made when missing, and writable).
// Returns the exit status when the program should stop here, nothing when it should run.
std::optional<int> HandleCommandLine(int argc, char** argv, const ProgramInfo& program,
                                     AppOptions& options);

// The usage text.
std::string Usage(const std::string& programName);

// A content folder holds the story tables (Data/) and the scene files (Scenes/).
bool IsContentFolder(const std::filesystem::path& folder);
// Where an installed program keeps its content: <prefix>/share/lantern/content for a
// program in <prefix>/bin.  Empty when the program's own location is unknown.
std::filesystem::path ContentBesideExecutable();

}  // namespace lantern
