// lantern-sim: plays the story headless many times and reports what players meet —
// endings and how often, deaths and where, revives, the chance of dying by route, what
// is never reached and where runs get stuck (game/authoring/sim_*).
//   lantern-sim [--content DIR] --runs N [--seed S] [--policy random|cautious]
//               [--json FILE] [--jobs J] [--max-revives R] [--max-visits V]
//               [--puzzle-budget B] [--resume P] [--invariants] [--memory]
//               [--trace-run N]
// The table goes to standard output, the JSON to FILE.  0 on success, 1 when the story
// cannot be played, the file not written or (with --invariants) an invariant broke, 2
// for a wrong command line.
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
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

// Printed to standard output by --help and to standard error by Usage. The limits quoted in the
// text are typed by hand, so a change to COUNT_OPTIONS has to be repeated here: 1 to 10000000 for
// --runs, at most 256 for --jobs.
constexpr const char* kUsage =
    "usage: lantern-sim [--content DIR] --runs N [--seed S] [--policy random|cautious]\n"
    "                   [--json FILE] [--jobs J] [--max-revives R] [--max-visits V]\n"
    "                   [--puzzle-budget B] [--resume P] [--invariants] [--memory]\n"
    "                   [--trace-run N]\n"
    "  --content DIR      the story to play (default: the bundled one)\n"
    "  --runs N           playthroughs, each from a new game (1 to 10000000)\n"
    "  --seed S           the same seed gives the same report (default 1)\n"
    "  --policy P         random: any option, member and tool; cautious: avoids options\n"
    "                     whose failure would kill, picks the best help for every roll\n"
    "  --json FILE        also writes the report as JSON\n"
    "  --jobs J           threads, each playing its own game (0: one per core;\n"
    "                     default 1; at most 256); the same report for any J\n"
    "  --max-revives R    revives a run may use before a death is a game over (default 5)\n"
    "  --max-visits V     places a run may tap before it counts as unfinished (default 1000)\n"
    "  --puzzle-budget B  codes or moves tried before a puzzle counts as unsolved\n"
    "  --resume P         after every step of a visit, the game is killed with chance P\n"
    "                     (0 to 1) and resumed from what slot 0 last held\n"
    "  --invariants       after every step checks HP >= 0, durability within [0, max],\n"
    "                     owned ids known and no dangling references; counts each break\n"
    "  --memory           peak heap in use over the first and the last 1000 runs (tenth,\n"
    "                     below 10000 runs) and peak RSS; prints FLAT or GROWING\n"
    "  --trace-run N      writes each step of run N to standard error\n"
    "every number has a sane range; one outside it is refused like a wrong one\n"
    "exit status: 0 when done, 1 when the story cannot be played, the JSON not written\n"
    "or an invariant broke (with --invariants), 2 for a wrong command line\n";

// Returns the exit status for a wrong command line, so main can report the problem and leave in
// one statement.
int Usage(const std::string& problem) {
    std::fprintf(stderr, "lantern-sim: %s\n%s", problem.c_str(), kUsage);
    return 2;
}

// Writes out only on success, so a refused text leaves the caller's value as it was. "0.25" is
// read to its end and accepted; "0.5x" stops at the x and is refused.
bool ParseChance(std::string_view text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtod needs a terminating zero, which a string_view does not promise.
    const std::string copy(text);
    const double value = std::strtod(copy.c_str(), &end);
    // The range is tested as a negated "inside" because strtod also reads "nan": every comparison
    // with NaN is false, so asking for value < 0 or value > 1 would let it through.
    if (!end || *end != '\0' || !(value >= 0 && value <= 1)) return false;
    out = value;
    return true;
}

// The numbers of the command line and their sane ranges: beyond them a count is a typing
// slip (ten billion runs, a hundred thousand worker processes), not a wish.
struct CountOption {
    std::string_view name;
    // Both ends are allowed values.
    long long minimum, maximum;
};
// main relies on this table for more than messages: the maxima of --jobs, --max-revives and
// --max-visits fit an int, which keeps its casts lossless. A numeric option left out of the table
// would skip ParseCount and arrive as 0.
constexpr CountOption COUNT_OPTIONS[] = {
    {"--runs", 1, 10'000'000},
    {"--seed", 0, LLONG_MAX},
    {"--jobs", 0, 256},
    {"--max-revives", 0, 10'000},
    {"--max-visits", 1, 1'000'000},
    {"--trace-run", 0, 10'000'000 - 1},
    {"--puzzle-budget", 1, 1'000'000'000},
};

// Null means the option takes no ranged whole number, as with --json, --policy and --resume, or is
// unknown. The pointer leads into the constant table, so it stays valid for the whole program.
const CountOption* FindCountOption(std::string_view name) {
    for (const CountOption& option : COUNT_OPTIONS)
        if (option.name == name) return &option;
    return nullptr;
}

// A whole number within the option's range, or false (too large for any type included).
bool ParseCount(std::string_view text, const CountOption& option, long long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const std::string copy(text);
    // strtoll sets errno on overflow but does not reset it on success, so a leftover ERANGE would
    // refuse a good number.
    errno = 0;
    const long long value = std::strtoll(copy.c_str(), &end, 10);
    // The ERANGE test is needed beside the limits: 9223372036854775808 overflows and comes back as
    // LLONG_MAX, which is the allowed maximum of --seed. A text such as "1e6" stops at the e and
    // is refused.
    if (!end || *end != '\0' || errno == ERANGE || value < option.minimum || value > option.maximum)
        return false;
    out = value;
    return true;
}

// The same sentence serves malformed and out-of-range values, for example "--jobs needs a number
// from 0 to 256".
std::string RangeProblem(const CountOption& option) {
    return std::string(option.name) + " needs a number from " + std::to_string(option.minimum) +
           " to " + std::to_string(option.maximum);
}

// A bar on the terminal, redrawn at most ten times a second.
class ProgressBar {
public:
    // With standard output redirected the bar stays off, so its carriage returns do not end up in
    // the file with the table.
    explicit ProgressBar(long long total) : total_(total), shown_(::isatty(STDOUT_FILENO) == 1) {}
    void Update(long long done) {
        if (!shown_) return;
        const auto now = std::chrono::steady_clock::now();
        // The last update skips the time limit, so the bar can reach its full width however soon
        // it follows the one before.
        if (done < total_ && now - last_ < std::chrono::milliseconds(100)) return;
        last_ = now;
        constexpr int kWidth = 40;
        // Multiplies before dividing, as done / total_ alone would be 0 until the end: 250 of 1000
        // runs gives 40 * 250 / 1000 = 10 marks and 30 dots. A total of 0 counts as full and
        // avoids the division. done must not exceed total_, or the count of dots turns negative.
        const int filled = total_ > 0 ? static_cast<int>(kWidth * done / total_) : kWidth;
        std::printf("\r[%s%s] %lld/%lld runs", std::string(filled, '#').c_str(),
                    std::string(kWidth - filled, '.').c_str(), done, total_);
        // The bar has no newline, so a line-buffered terminal would hold it back without the
        // flush.
        std::fflush(stdout);
        drawn_ = true;
    }
    // Wipes the bar so that the next output starts on an empty line. If nothing was drawn it
    // writes nothing, which keeps the escape sequence out of redirected output.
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
    // A flag of its own, so that leaving --runs out is told apart from whatever count SimOptions
    // starts with.
    bool runsGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        // Options without a value must be handled above the line that takes the next argument, or
        // they would swallow the option after them.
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
        // Ranges are checked once here, before the branches below store or cast the number.
        if (const CountOption* count = FindCountOption(arg);
            count && !ParseCount(value, *count, number))
            return Usage(RangeProblem(*count));
        if (arg == "--content") {
            contentDir = value;
        } else if (arg == "--json") {
            jsonPath = value;
        } else if (arg == "--policy") {
            const auto policy = lantern::ParseSimPolicy(value);
            if (!policy) return Usage("unknown policy " + std::string(value));
            options.policy = *policy;
        } else if (arg == "--runs") {
            options.runs = number;
            runsGiven = true;
        } else if (arg == "--seed") {
            options.seed = static_cast<uint64_t>(number);
        } else if (arg == "--jobs") {
            // 0 is resolved to the core count here, so the simulation receives a number of
            // threads.
            options.jobs = number == 0 ? lantern::AvailableCores() : static_cast<int>(number);
        } else if (arg == "--max-revives") {
            options.maxRevives = static_cast<int>(number);
        } else if (arg == "--max-visits") {
            options.maxVisits = static_cast<int>(number);
        } else if (arg == "--trace-run") {
            options.traceRun = number;
        } else if (arg == "--resume") {
            // A fraction, so it is parsed apart from COUNT_OPTIONS.
            if (!ParseChance(value, options.resumeChance))
                return Usage("--resume needs a chance from 0 to 1");
        } else if (arg == "--puzzle-budget") {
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
    // Also covers a folder given with --content: a wrong one is an error and does not fall back to
    // the bundled story.
    if (contentDir.empty() || !lantern::IsContentFolder(contentDir))
        return Usage("no content folder (no Data/ or Scenes/): give one with --content DIR");
    // Has to precede RunSimulation, which is handed the options and a callback but no folder.
    lantern::Storage::SetContentRoot(contentDir);

    ProgressBar bar(options.runs);
    const lantern::SimRunResult result =
        lantern::RunSimulation(options, [&bar](int64_t done) { bar.Update(done); });
    // Comes before the result is looked at, so that neither the error nor the table lands on the
    // bar's line.
    bar.Clear();
    if (!result.ok) {
        std::fprintf(stderr, "lantern-sim: %s\n", result.error.c_str());
        return 1;
    }
    const lantern::SimReport report = lantern::BuildSimReport(result.tally, options);
    // The elapsed time goes to the table alone; the report, and so the JSON made from it, is built
    // without being given it.
    const std::string table = lantern::SimReportTable(report, result.seconds);
    std::fwrite(table.data(), 1, table.size(), stdout);
    std::printf("Played on %d thread%s of one process\n", result.threads,
                result.threads == 1 ? "" : "s");
    if (!jsonPath.empty()) {
        // Written before the invariant verdict, so a run with breaks still leaves its JSON behind
        // for study.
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
