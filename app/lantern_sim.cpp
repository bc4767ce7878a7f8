// lantern-sim: plays the story headless many times and reports what players meet —
// endings and how often, deaths and where, revives, the chance of dying by route, what
// is never reached and where runs get stuck (game/authoring/sim_*).
//   lantern-sim [--content DIR] --runs N [--seed S] [--policy random|cautious]
//               [--json FILE] [--jobs J] [--max-revives R] [--max-visits V]
//               [--puzzle-budget B] [--invariants] [--memory] [--trace-run N]
// The table goes to standard output, the JSON to FILE.  0 on success, 1 when the story
// cannot be played, the file not written or (with --invariants) an invariant broke, 2
// for a wrong command line.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/platform/app_options.h"
#include "engine/platform/worker_processes.h"
#include "engine/storage/atomic_write.h"
#include "engine/storage/storage.h"
#include "game/authoring/sim_report.h"
#include "game/authoring/sim_runner.h"

namespace {

constexpr const char* kUsage =
    "usage: lantern-sim [--content DIR] --runs N [--seed S] [--policy random|cautious]\n"
    "                   [--json FILE] [--jobs J] [--max-revives R] [--max-visits V]\n"
    "                   [--puzzle-budget B] [--invariants] [--memory] [--trace-run N]\n"
    "  --content DIR      the story to play (default: the bundled one)\n"
    "  --runs N           playthroughs, each from a new game\n"
    "  --seed S           the same seed gives the same report (default 1)\n"
    "  --policy P         random: any option, member and tool; cautious: avoids options\n"
    "                     whose failure would kill, picks the best help for every roll\n"
    "  --json FILE        also writes the report as JSON\n"
    "  --jobs J           threads, each playing its own game (0: one per core;\n"
    "                     default 1); the same report for any J\n"
    "  --max-revives R    revives a run may use before a death is a game over (default 5)\n"
    "  --max-visits V     places a run may tap before it counts as unfinished (default 1000)\n"
    "  --puzzle-budget B  codes or moves tried before a puzzle counts as unsolved\n"
    "  --invariants       after every step checks HP >= 0, durability within [0, max],\n"
    "                     owned ids known and no dangling references; counts each break\n"
    "  --memory           peak heap in use over the first and the last 1000 runs (tenth,\n"
    "                     below 10000 runs) and peak RSS; prints FLAT or GROWING\n"
    "  --trace-run N      writes each step of run N to standard error\n"
    "exit status: 0 when done, 1 when the story cannot be played, the JSON not written\n"
    "or an invariant broke (with --invariants), 2 for a wrong command line\n";

int Usage(const std::string& problem) {
    std::fprintf(stderr, "lantern-sim: %s\n%s", problem.c_str(), kUsage);
    return 2;
}

bool ParseCount(std::string_view text, long long minimum, long long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const std::string copy(text);
    const long long value = std::strtoll(copy.c_str(), &end, 10);
    if (!end || *end != '\0' || value < minimum) return false;
    out = value;
    return true;
}

// A bar on the terminal, redrawn at most ten times a second.
class ProgressBar {
public:
    explicit ProgressBar(long long total) : total_(total), shown_(::isatty(STDOUT_FILENO) == 1) {}
    void Update(long long done) {
        if (!shown_) return;
        const auto now = std::chrono::steady_clock::now();
        if (done < total_ && now - last_ < std::chrono::milliseconds(100)) return;
        last_ = now;
        constexpr int kWidth = 40;
        const int filled = total_ > 0 ? static_cast<int>(kWidth * done / total_) : kWidth;
        std::printf("\r[%s%s] %lld/%lld runs", std::string(filled, '#').c_str(),
                    std::string(kWidth - filled, '.').c_str(), done, total_);
        std::fflush(stdout);
        drawn_ = true;
    }
    void Clear() {
        if (!drawn_) return;
        std::printf("\r\033[K");
        std::fflush(stdout);
    }

private:
    long long total_;
    bool shown_;
    bool drawn_ = false;
    std::chrono::steady_clock::time_point last_{};
};

}  // namespace

int main(int argc, char** argv) {
    lantern::SimOptions options;
    std::string contentDir;
    std::string jsonPath;
    bool runsGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--invariants") {
            options.checkInvariants = true;
            continue;
        }
        if (arg == "--memory") {
            options.measureMemory = true;
            continue;
        }
        if (i + 1 >= argc) return Usage("missing value after " + std::string(arg));
        const std::string_view value = argv[++i];
        long long number = 0;
        if (arg == "--content") {
            contentDir = value;
        } else if (arg == "--json") {
            jsonPath = value;
        } else if (arg == "--policy") {
            const auto policy = lantern::ParseSimPolicy(value);
            if (!policy) return Usage("unknown policy " + std::string(value));
            options.policy = *policy;
        } else if (arg == "--runs") {
            if (!ParseCount(value, 1, number)) return Usage("--runs needs a number of at least 1");
            options.runs = number;
            runsGiven = true;
        } else if (arg == "--seed") {
            if (!ParseCount(value, 0, number)) return Usage("--seed needs a number of at least 0");
            options.seed = static_cast<uint64_t>(number);
        } else if (arg == "--jobs") {
            if (!ParseCount(value, 0, number)) return Usage("--jobs needs a number of at least 0");
            options.jobs = number == 0 ? lantern::AvailableCores() : static_cast<int>(number);
        } else if (arg == "--max-revives") {
            if (!ParseCount(value, 0, number)) return Usage("--max-revives needs a number");
            options.maxRevives = static_cast<int>(number);
        } else if (arg == "--max-visits") {
            if (!ParseCount(value, 1, number)) return Usage("--max-visits needs a number");
            options.maxVisits = static_cast<int>(number);
        } else if (arg == "--trace-run") {
            if (!ParseCount(value, 0, number)) return Usage("--trace-run needs a run index");
            options.traceRun = number;
        } else if (arg == "--puzzle-budget") {
            if (!ParseCount(value, 1, number)) return Usage("--puzzle-budget needs a number");
            options.puzzleBudget = number;
        } else {
            return Usage("unknown argument " + std::string(arg));
        }
    }
    if (!runsGiven) return Usage("--runs is required");
    // As the game finds its story: the given folder, else the installed one beside the
    // program, else the source tree's.
    if (contentDir.empty()) {
        for (const std::filesystem::path& candidate :
             {lantern::ContentBesideExecutable(), std::filesystem::path(LANTERN_CONTENT_DIR)}) {
            if (!candidate.empty() && lantern::IsContentFolder(candidate)) {
                contentDir = candidate.string();
                break;
            }
        }
    }
    if (contentDir.empty() || !lantern::IsContentFolder(contentDir))
        return Usage("no content folder (no Data/ or Scenes/): give one with --content DIR");
    lantern::Storage::SetContentRoot(contentDir);

    ProgressBar bar(options.runs);
    const lantern::SimRunResult result =
        lantern::RunSimulation(options, [&bar](int64_t done) { bar.Update(done); });
    bar.Clear();
    if (!result.ok) {
        std::fprintf(stderr, "lantern-sim: %s\n", result.error.c_str());
        return 1;
    }
    const lantern::SimReport report = lantern::BuildSimReport(result.tally, options);
    const std::string table = lantern::SimReportTable(report, result.seconds);
    std::fwrite(table.data(), 1, table.size(), stdout);
    std::printf("Played on %d thread%s of one process\n", result.threads,
                result.threads == 1 ? "" : "s");
    if (!jsonPath.empty()) {
        const lantern::WriteResult written =
            lantern::AtomicWrite(jsonPath, lantern::SimReportJson(report));
        if (!written.ok) {
            std::fprintf(stderr, "lantern-sim: %s\n", written.error.c_str());
            return 1;
        }
    }
    if (report.invariantBreaks > 0) {
        std::fprintf(stderr, "lantern-sim: %lld invariant breaks\n",
                     static_cast<long long>(report.invariantBreaks));
        return 1;
    }
    return 0;
}
