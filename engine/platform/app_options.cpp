/*
 * Turns the argument list into an AppOptions and refuses a run that could not work, before a
 * window or scene exists. HandleCommandLine drives it: ParseAppOptions reads the text first, then
 * help and version are answered, then the script, the content folder and the data folder are
 * checked in that order. Each check returns status 2 after one message, so the first problem found
 * is the one reported. The small helpers return an empty text or false rather than throwing, and
 * HandleCommandLine does the printing for them.
 */
#include "engine/platform/app_options.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/ads/simulated_ad_network.h"
#include "engine/harness/script_runner.h"
#include "engine/storage/storage.h"
#include "engine/text/utf.h"

namespace lantern {

namespace {
// A name as a message shows it: a path of a hundred thousand characters would bury the
// line, so a long one is cut, at a character's boundary, after its first 120.
std::string Shown(const std::filesystem::path& path) {
    constexpr std::size_t SHOWN_CHARACTERS = 120;
    const std::string text = path.string();
    const std::string_view head = Utf16Prefix(text, SHOWN_CHARACTERS);
    // A head shorter than the text means something was cut, and only then is the ellipsis added; a
    // short path comes back unchanged.
    return head.size() < text.size() ? std::string(head) + "…" : text;
}

// Why the data folder cannot hold the game's files: it cannot be made (a file in the way,
// a name too long), or nothing can be written in it.  Empty when it can.
std::string DataFolderProblem(const std::filesystem::path& folder) {
    // A folder that already exists is no error here, so the checks below have to cover one that
    // was there before the run.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return error.message();
    if (!std::filesystem::is_directory(folder, error)) return "not a folder";
    // Making a file in a folder takes both write and search permission, hence the two bits
    // together.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return std::strerror(errno);
    return {};
}

// Reads a size such as "1920x1080": the first strtol stops at the x, the second starts just behind
// it and must reach the end of the text, so "1920x1080p" is refused. Both sides must lie in 1 to
// 16384; a number too large for a long comes back as LONG_MAX and fails the same test. w and h are
// written only on success.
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

// Options are stored as they are read, so after a false return `o` may be partly filled. When an
// option is repeated the later one wins.
bool ParseAppOptions(int argc, char** argv, AppOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Moves i on to the value, so that the loop's own step then passes it; null when the
        // option is the last argument.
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
        // Checked before a value is taken, so a misspelt option at the end is called unknown
        // rather than short of a value. A new option with a value must be added both here and to
        // the chain below.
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
        // An empty name would quietly mean the default (the player's own data folder).
        if (*v == '\0') {
            error = arg + " needs a value, not an empty one";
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
            // end == v means no digit was read, and a character left at end means trailing text,
            // as in "12a". The comma sets the message and then yields the false that is returned.
            if (end == v || *end != '\0') return error = "--seed wants a number", false;
        } else if (arg == "--script") {
            o.script = v;
        } else if (arg == "--screenshot-dir") {
            o.screenshotDir = v;
        } else if (arg == "--frames") {
            // strtol sets errno on overflow but does not clear it on success, so an older ERANGE
            // would otherwise refuse a good count.
            errno = 0;
            o.frames = std::strtol(v, &end, 10);
            if (end == v || *end != '\0' || errno == ERANGE || o.frames < 0 ||
                o.frames > AppOptions::MAX_FRAMES)
                return error = "--frames wants a count from 0 to " +
                               std::to_string(AppOptions::MAX_FRAMES),
                       false;
        } else if (arg == "--ad-failure") {
            // Parsed only to check the word; the text itself is kept, and RunApp parses it again
            // for the ad network.
            SimulatedAdFailure failure;
            if (!ParseSimulatedAdFailure(v, failure))
                return error = "--ad-failure wants none, load, play or silent", false;
            o.adFailure = v;
        } else if (arg == "--ad-seconds") {
            float seconds = std::strtof(v, &end);
            // Written as a negated range so that "nan", which fails every comparison, is refused
            // too. Text with no number leaves end at v, whose first character is not the
            // terminator because empty values were refused above.
            if (*end != '\0' || !(seconds >= 1 && seconds <= 300))
                return error = "--ad-seconds wants a number of seconds from 1 to 300", false;
            o.adSeconds = seconds;
        }
    }
    return true;
}

// The limits and defaults in this text are typed by hand: a change to MAX_FRAMES, the window's
// default size or the range of --ad-seconds must be repeated here.
std::string Usage(const std::string& name) {
    return "Usage: " + name + R"( [OPTION]...
Plays the story of the content folder in a window (or headless).

  --content DIR         the content folder (Data/, Scenes/, Arts/ ...); by default
                        the one installed beside the program
  --data-dir DIR        the private writable folder: saves, settings, videos
                        (made when missing; logs go to Logs/ beside it)
  --scene NAME          the scene to open (GameScene, Showcase, ...)
  --size WxH            the window's size in pixels (default 1920x1080)
  --headless            no window and no sound
  --seed N              seed the random generator (repeatable runs)
  --script FILE         run the commands of FILE (a file of at most 16 MB), then exit
  --screenshot-dir DIR  where a script's screenshots go (default .)
  --frames N            run N frames (at most 10000000) and exit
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
    // With an error code, is_directory answers false for a missing or unreadable path instead of
    // throwing.
    std::error_code ec;
    return std::filesystem::is_directory(folder / "Data", ec) &&
           std::filesystem::is_directory(folder / "Scenes", ec);
}

std::filesystem::path ContentBesideExecutable() {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) return {};
    // The first parent_path drops the program's name and the second its folder: /usr/bin/lantern
    // gives /usr/share/lantern/content.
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
    // Answered before the folders are checked, so help and version work where no content is
    // installed. A bad argument elsewhere on the line still wins, since parsing has already
    // failed.
    if (options.showHelp) {
        std::fputs(Usage(program.name).c_str(), stdout);
        return 0;
    }
    if (options.showVersion) {
        std::printf("%s %s\n", program.name.c_str(), program.version.c_str());
        return 0;
    }
    const char* name = program.name.c_str();
    if (options.script) {
        // Read whole before the first frame: a device or a pipe would never end.
        if (const std::string problem = ScriptRunner::FileProblem(*options.script);
            !problem.empty()) {
            std::fprintf(stderr, "%s: --script %s %s\n", name, Shown(*options.script).c_str(),
                         problem.c_str());
            return 2;
        }
    }
    if (!options.contentDir.empty()) {
        // A wrong folder would start a game whose every table is missing.
        if (!IsContentFolder(options.contentDir)) {
            std::fprintf(stderr, "%s: --content %s is not a content folder (no Data/ or Scenes/)\n",
                         name, Shown(options.contentDir).c_str());
            return 2;
        }
    } else {
        // The first candidate that passes is taken, so installed content goes before the build's
        // own; an empty path, from an unknown program location, is skipped.
        for (const std::filesystem::path& candidate :
             {ContentBesideExecutable(), program.builtInContent}) {
            if (!candidate.empty() && IsContentFolder(candidate)) {
                options.contentDir = candidate;
                break;
            }
        }
        if (options.contentDir.empty()) {
            std::fprintf(
                stderr,
                "%s: no content folder found beside the program; give one with --content DIR\n",
                name);
            return 2;
        }
    }
    // A game that cannot write its data folder would save nothing, and say so only in a
    // log it cannot write either.
    const std::filesystem::path dataDir =
        options.dataDir ? *options.dataDir : Storage::DataDirPath();
    // This check may create the folder, so it comes last: a run refused for its script or content
    // leaves no new folder behind.
    if (const std::string problem = DataFolderProblem(dataDir); !problem.empty()) {
        std::fprintf(stderr, "%s: the data folder %s cannot be used: %s\n", name,
                     Shown(dataDir).c_str(), problem.c_str());
        return 2;
    }
    return std::nullopt;
}

}  // namespace lantern
