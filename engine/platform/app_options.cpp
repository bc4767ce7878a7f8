#include "engine/platform/app_options.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "engine/ads/simulated_ad_network.h"

namespace lantern {

namespace {
bool ParseSize(const char* text, int& w, int& h) {
    char* end = nullptr;
    long width = std::strtol(text, &end, 10);
    if (!end || (*end != 'x' && *end != 'X')) return false;
    long height = std::strtol(end + 1, &end, 10);
    if (*end != '\0' || width < 1 || height < 1 || width > 16384 || height > 16384) return false;
    w = static_cast<int>(width);
    h = static_cast<int>(height);
    return true;
}
}  // namespace

bool ParseAppOptions(int argc, char** argv, AppOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--help" || arg == "-h") {
            o.showHelp = true;
            continue;
        }
        if (arg == "--version") {
            o.showVersion = true;
            continue;
        }
        if (arg == "--headless" || arg == "--realtime" || arg == "--stats") {
            (arg == "--headless" ? o.headless : arg == "--realtime" ? o.realtime : o.stats) = true;
            continue;
        }
        const bool known = arg == "--content" || arg == "--data-dir" || arg == "--scene" ||
                           arg == "--size" || arg == "--seed" || arg == "--script" ||
                           arg == "--screenshot-dir" || arg == "--frames" ||
                           arg == "--ad-failure" || arg == "--ad-seconds";
        if (!known) {
            error = "unknown option " + arg;
            return false;
        }
        const char* v = value();
        if (!v) {
            error = arg + " needs a value";
            return false;
        }
        char* end = nullptr;
        if (arg == "--content") {
            o.contentDir = v;
        } else if (arg == "--data-dir") {
            o.dataDir = v;
        } else if (arg == "--scene") {
            o.scene = v;
        } else if (arg == "--size") {
            if (!ParseSize(v, o.windowWidth, o.windowHeight)) {
                error = "--size wants WIDTHxHEIGHT";
                return false;
            }
        } else if (arg == "--seed") {
            o.seed = std::strtoull(v, &end, 10);
            if (end == v || *end != '\0') return error = "--seed wants a number", false;
        } else if (arg == "--script") {
            o.script = v;
        } else if (arg == "--screenshot-dir") {
            o.screenshotDir = v;
        } else if (arg == "--frames") {
            o.frames = std::strtol(v, &end, 10);
            if (end == v || *end != '\0' || o.frames < 0)
                return error = "--frames wants a count", false;
        } else if (arg == "--ad-failure") {
            SimulatedAdFailure failure;
            if (!ParseSimulatedAdFailure(v, failure))
                return error = "--ad-failure wants none, load, play or silent", false;
            o.adFailure = v;
        } else if (arg == "--ad-seconds") {
            float seconds = std::strtof(v, &end);
            if (*end != '\0' || !(seconds >= 1 && seconds <= 300))
                return error = "--ad-seconds wants a number of seconds from 1 to 300", false;
            o.adSeconds = seconds;
        }
    }
    return true;
}

std::string Usage(const std::string& name) {
    return "Usage: " + name + R"( [OPTION]...
Plays the story of the content folder in a window (or headless).

  --content DIR         the content folder (Data/, Scenes/, Arts/ ...); by default
                        the one installed beside the program
  --data-dir DIR        the private writable folder: saves, settings, videos
  --scene NAME          the scene to open (GameScene, Showcase, ...)
  --size WxH            the window's size in pixels (default 1920x1080)
  --headless            no window and no sound
  --seed N              seed the random generator (repeatable runs)
  --script FILE         run the commands of FILE, one a frame step, then exit
  --screenshot-dir DIR  where a script's screenshots go (default .)
  --frames N            run N frames and exit
  --realtime            follow the wall clock in a scripted or counted run
  --stats               print one frame-stats: line at exit
  --ad-failure MODE     none, load, play or silent: make the simulated ads fail
                        (silent: their loads never answer)
  --ad-seconds N        the simulated ad's length in seconds (1 to 300)
  -h, --help            print this help and exit
  --version             print the version and exit

In play: F1 shows or hides the log console, F11 or Alt+Enter toggles full screen,
Space, Enter or a click turns the page, 1-9 choose an option, Escape closes the
top-most panel or opens the settings.
)";
}

bool IsContentFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    return std::filesystem::is_directory(folder / "Data", ec) &&
           std::filesystem::is_directory(folder / "Scenes", ec);
}

std::filesystem::path ContentBesideExecutable() {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) return {};
    return self.parent_path().parent_path() / "share" / "lantern" / "content";
}

std::optional<int> HandleCommandLine(int argc, char** argv, const ProgramInfo& program,
                                     AppOptions& options) {
    std::string error;
    if (!ParseAppOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n",
                     program.name.c_str(), error.c_str(), program.name.c_str());
        return 2;
    }
    if (options.showHelp) {
        std::fputs(Usage(program.name).c_str(), stdout);
        return 0;
    }
    if (options.showVersion) {
        std::printf("%s %s\n", program.name.c_str(), program.version.c_str());
        return 0;
    }
    if (!options.contentDir.empty()) {
        // A wrong folder would start a game whose every table is missing.
        if (!IsContentFolder(options.contentDir)) {
            std::fprintf(stderr, "%s: --content %s is not a content folder (no Data/ or Scenes/)\n",
                         program.name.c_str(), options.contentDir.string().c_str());
            return 2;
        }
        return std::nullopt;
    }
    for (const std::filesystem::path& candidate :
         {ContentBesideExecutable(), program.builtInContent}) {
        if (!candidate.empty() && IsContentFolder(candidate)) {
            options.contentDir = candidate;
            return std::nullopt;
        }
    }
    std::fprintf(stderr,
                 "%s: no content folder found beside the program; give one with --content DIR\n",
                 program.name.c_str());
    return 2;
}

}  // namespace lantern
