/*
 * Turns the summed counts of a simulation into a report, and the report into JSON or a page of
 * text. BuildSimReport derives the shares, splits the tally's tab-joined keys, sorts the lists,
 * separates what was never reached and judges memory growth. The two writers read only that
 * finished report, so they show the same figures; the elapsed time is handed to the text page
 * alone. That page is put together section by section from padded tables and formatted lines, and
 * wrapped once at the very end.
 */
#include "game/authoring/sim_report.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "engine/json/json_writer.h"
#include "engine/text/utf.h"
#include "game/authoring/sim_invariants.h"

namespace lantern {
namespace {

// A whole of 0 gives 0.0, so a tally without runs yields no NaN, which JSON could not express.
double Ratio(int64_t part, int64_t whole) {
    return whole > 0 ? static_cast<double>(part) / static_cast<double>(whole) : 0.0;
}

// "a\tb\tc" → its parts.
std::vector<std::string> SplitTabs(const std::string& key) {
    // There is at least one part, even for an empty key, which is why callers read parts[0]
    // unchecked but test the size before reading further. Neighbouring tabs give an empty part
    // between them.
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t tab = key.find('\t', start);
        parts.push_back(key.substr(start, tab == std::string::npos ? tab : tab - start));
        if (tab == std::string::npos) return parts;
        start = tab + 1;
    }
}

// Columns on a terminal: a CJK character takes two.
size_t CharacterWidth(char32_t c) {
    // The first comparison settles ASCII and anything else below 0x1100 as one column. '「'
    // (0x300C) lies between 0x2E80 and 0xA4CF and takes two; '×' (0xD7) takes one.
    return (c >= 0x1100 &&
            (c <= 0x115F || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
             (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
             (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6)))
               ? 2
               : 1;
}

// DecodeUtf8 moves `pos` past the character it reads, which is what advances the loop. "ab「" is 5
// bytes long but 4 columns wide.
size_t DisplayWidth(std::string_view text) {
    size_t width = 0, pos = 0;
    while (pos < text.size())
        width += CharacterWidth(DecodeUtf8(text, pos));
    return width;
}

// Where to end a line of `line` no wider than `room` columns: at its last space within
// them when there is text before it, else between the last two characters that fit;
// line.size() when all of it fits.
size_t LineBreakWithin(std::string_view line, size_t room) {
    // Spaces before the first text are indentation and must not become a break, or the line would
    // be cut into a blank one and its text.
    const size_t text = line.find_first_not_of(' ');
    size_t pos = 0, columns = 0, lastSpace = std::string_view::npos;
    while (pos < line.size()) {
        size_t next = pos;
        const char32_t c = DecodeUtf8(line, next);
        columns += CharacterWidth(c);
        // `pos` still points at the character that did not fit. For "  abc def" in 7 columns the
        // 'e' overflows and the last space is at 5, so the line ends after "  abc".
        if (columns > room) break;
        if (c == ' ' && text != std::string_view::npos && pos > text) lastSpace = pos;
        pos = next;
    }
    if (pos >= line.size()) return line.size();
    // A cut of at least one byte keeps WrapLongLines moving when not even the first character
    // fits; a cut of 0 would repeat for ever.
    return lastSpace != std::string_view::npos ? lastSpace : std::max<size_t>(pos, 1);
}

// Every line no wider than `width` columns, a longer one going on indented below.  A list
// of everything a story never reached, or a logged line quoting a long text, runs to
// thousands of bytes on one line, and terminals and readers that take a pipe a line at a
// time into a buffer (4 KB in many) cut such a line where the buffer ends, inside a
// character as often as not; broken here, each line is whole characters.
std::string WrapLongLines(std::string_view text, size_t width) {
    constexpr std::string_view CONTINUATION = "      ";
    std::string out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        // An empty line passes through the loop once with a cut of 0 and comes out as a bare
        // newline, so blank lines between sections survive. Text that lacks a final newline gains
        // one.
        std::string_view line = text.substr(start, end - start);
        std::string_view indent;
        for (;;) {
            // The indent uses up part of the width: at 80 columns a continued line has 74 left for
            // text. `width` must be greater than the 6 columns of the indent, since the
            // subtraction is unsigned.
            const size_t cut = LineBreakWithin(line, width - indent.size());
            out.append(indent).append(line.substr(0, cut)).append("\n");
            line.remove_prefix(cut);
            // Drops the space the line was broken at, so that the continuation starts with a word
            // under the indent. If only spaces were left, no further line is written.
            while (line.starts_with(' '))
                line.remove_prefix(1);
            if (line.empty()) break;
            indent = CONTINUATION;
        }
        start = end + 1;
    }
    return out;
}

// A table with its columns padded to their widest cell.
class TextTable {
public:
    // The header is stored as the first row, so its titles widen the columns just as cells do.
    explicit TextTable(std::vector<std::string> header) { rows_.push_back(std::move(header)); }
    void Add(std::vector<std::string> row) { rows_.push_back(std::move(row)); }
    // Works in two passes, because the padding of the first row depends on the widest cell of the
    // last. Rows may differ in length; a short one simply ends early.
    std::string Render() const {
        std::vector<size_t> widths;
        for (const auto& row : rows_) {
            if (widths.size() < row.size()) widths.resize(row.size(), 0);
            for (size_t i = 0; i < row.size(); ++i)
                widths[i] = std::max(widths[i], DisplayWidth(row[i]));
        }
        std::string out;
        for (const auto& row : rows_) {
            std::string line = "  ";
            for (size_t i = 0; i < row.size(); ++i) {
                line += row[i];
                // Padding goes by display columns, not bytes, so CJK cells line up. A 4-column
                // cell under "frequency" (9) gets 9 - 4 + 2 = 7 spaces. The last cell gets none,
                // which leaves no trailing blanks.
                if (i + 1 < row.size())
                    line += std::string(widths[i] - DisplayWidth(row[i]) + 2, ' ');
            }
            out += line + "\n";
        }
        return out;
    }

private:
    std::vector<std::vector<std::string>> rows_;
};

// Takes a share, not a percentage: 0.1234 gives "12.3%".
std::string Percent(double ratio) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", ratio * 100);
    return text;
}

// Divides by 1024 twice: 1,572,864 bytes give "1.5 MiB".
std::string Mebibytes(int64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MiB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return text;
}

void AddInvariants(const SimTally& tally, SimReport& report) {
    report.invariantsChecked = true;
    // Every invariant is listed, broken or not, then any other name the tally carries.
    std::set<std::string> listed;
    auto add = [&](const std::string& name) {
        // The second loop below meets the fixed names again whenever they were broken; this test
        // keeps them from being listed, and their breaks from being added to the total, twice.
        if (!listed.insert(name).second) return;
        SimInvariantLine line;
        line.invariant = name;
        if (const auto it = tally.invariants.find(name); it != tally.invariants.end()) {
            line.breaks = it->second.breaks;
            line.runs = it->second.runs;
            line.firstRun = it->second.firstRun;
            line.found = it->second.firstFound;
        }
        report.invariantBreaks += line.breaks;
        report.invariants.push_back(std::move(line));
    };
    for (const char* name :
         {HP_INVARIANT, DURABILITY_INVARIANT, KNOWN_IDS_INVARIANT, REFERENCES_INVARIANT})
        add(name);
    for (const auto& [name, broken] : tally.invariants)
        add(name);
}

// Boils the processes down to the one that grew most, so a leak in a single process is not
// averaged away. The resident peak is taken separately, as the highest of all processes, and may
// come from a different one.
SimMemoryLine MemoryLine(const std::vector<SimMemoryTally>& processes, int64_t runs) {
    SimMemoryLine line;
    line.windowRuns = SimMemoryWindow(runs);
    line.processes = static_cast<int32_t>(processes.size());
    bool first = true;
    for (const SimMemoryTally& process : processes) {
        line.peakResident = std::max(line.peakResident, process.peakResident);
        // A process that played none of one window's runs has nothing to compare.
        if (process.firstWindowRuns == 0 || process.lastWindowRuns == 0) continue;
        const int64_t growth = process.lastWindowPeak - process.firstWindowPeak;
        // Growth can be negative, so the first comparable process is accepted whatever its figure
        // instead of being weighed against the line's starting value. On a tie the earlier process
        // stays.
        if (!first && growth <= line.growth) continue;
        first = false;
        line.measure = process.measure;
        line.firstWindowPeak = process.firstWindowPeak;
        line.lastWindowPeak = process.lastWindowPeak;
        line.growth = growth;
    }
    // Has to follow the loop, as the tolerance depends on the chosen process's first window. A
    // first peak of 100 MiB tolerates 5 MiB, so growth of 6 MiB is not flat.
    line.tolerance = SimMemoryTolerance(line.firstWindowPeak);
    line.flat = line.growth <= line.tolerance;
    return line;
}

}  // namespace

int64_t SimMemoryTolerance(int64_t firstWindowPeak) {
    // The heap of a run differs by tens of KiB with the route it takes; a leak of a
    // few dozen bytes a run adds more than the floor over 9,000 runs.
    constexpr int64_t FLOOR = 256 * 1024;
    // A twentieth is 5%. The two limits meet at a first peak of 5 MiB, where 5% is exactly 256
    // KiB; below that the floor decides.
    return std::max<int64_t>(firstWindowPeak / 20, FLOOR);
}

SimReport BuildSimReport(const SimTally& tally, const SimOptions& options) {
    SimReport report;
    report.policy = SimPolicyName(options.policy);
    report.seed = options.seed;
    report.runs = tally.runs;
    report.maxRevives = options.maxRevives;
    report.choices = tally.choices;
    report.visits = tally.visits;

    // Every ending of the table, reached or not, then any other the runs reached.
    std::set<std::string> listed;
    for (const std::string& id : tally.endingIds) {
        // An id that the table repeats is listed only once, at its first place.
        if (!listed.insert(id).second) continue;
        const auto it = tally.endings.find(id);
        const int64_t runs = it == tally.endings.end() ? 0 : it->second;
        report.endings.push_back({id, runs, Ratio(runs, tally.runs)});
        if (runs == 0) report.unreached.endings.push_back(id);
    }
    // These endings have runs by definition, so none of them is added to the unreached list.
    for (const auto& [id, runs] : tally.endings)
        if (listed.insert(id).second) report.endings.push_back({id, runs, Ratio(runs, tally.runs)});
    report.gameOvers = tally.gameOvers;
    report.stuckRuns = tally.stuckRuns;
    report.unfinished = tally.unfinished;

    report.deaths = tally.deaths;
    report.runsWithDeath = tally.runsWithDeath;
    // Counts runs, not deaths: 30 deaths spread over 12 of 100 runs give 0.12.
    report.deathChance = Ratio(tally.runsWithDeath, tally.runs);
    // The key is the event and the option joined by a tab; a site without an option gets an empty
    // one.
    for (const auto& [site, deaths] : tally.deathSites) {
        const std::vector<std::string> parts = SplitTabs(site);
        report.deathSites.push_back({parts[0], parts.size() > 1 ? parts[1] : "", deaths});
    }
    // Stable, so sites with equal deaths keep the tally's order.
    std::stable_sort(
        report.deathSites.begin(), report.deathSites.end(),
        [](const SimDeathLine& a, const SimDeathLine& b) { return a.deaths > b.deaths; });
    report.revives = tally.revives;
    // An average rather than a share, so it may be above 1.
    report.meanRevives = Ratio(tally.revives, tally.runs);
    report.revivesNeeded = tally.revivesNeeded;
    report.resumeChance = options.resumeChance;
    report.resumes = tally.resumes;

    // The key holds place, event and option in that order, with missing ones left empty. The
    // chance is relative to the runs that took this route, not to all runs.
    for (const auto& [key, route] : tally.routes) {
        const std::vector<std::string> parts = SplitTabs(key);
        SimRouteLine line;
        line.place = parts[0];
        line.event = parts.size() > 1 ? parts[1] : "";
        line.option = parts.size() > 2 ? parts[2] : "";
        line.runs = route.runs;
        line.runsWithDeath = route.runsWithDeath;
        line.gameOvers = route.gameOvers;
        line.deathChance = Ratio(route.runsWithDeath, route.runs);
        report.routes.push_back(std::move(line));
    }

    // Names and counts are parallel lists matched by position, and the shorter one sets the end. A
    // name without a count therefore appears neither as reached nor as unreached. An entry with 0
    // runs goes into both lists: `reached` carries the count of everything.
    for (size_t i = 0; i < tally.events.size() && i < tally.eventRuns.size(); ++i) {
        if (tally.eventRuns[i] == 0) report.unreached.events.push_back(tally.events[i]);
        report.reached.events.push_back({tally.events[i], tally.eventRuns[i]});
    }
    // Event and index go along with the text, so that two options worded alike remain distinct.
    for (size_t i = 0; i < tally.options.size() && i < tally.optionRuns.size(); ++i) {
        const SimOptionRef& option = tally.options[i];
        if (tally.optionRuns[i] == 0) report.unreached.options.push_back(option);
        report.reached.options.push_back(
            {option.eventId, option.index, option.text, tally.optionRuns[i]});
    }
    for (size_t i = 0; i < tally.rewards.size() && i < tally.rewardRuns.size(); ++i) {
        if (tally.rewardRuns[i] == 0) report.unreached.rewards.push_back(tally.rewards[i]);
        report.reached.rewards.push_back({tally.rewards[i], tally.rewardRuns[i]});
    }

    for (const auto& [state, stuck] : tally.stuckStates)
        report.stuckStates.push_back({state, stuck.runs, stuck.firstRun});
    std::stable_sort(report.stuckStates.begin(), report.stuckStates.end(),
                     [](const SimStuckLine& a, const SimStuckLine& b) { return a.runs > b.runs; });
    for (const auto& [id, puzzle] : tally.puzzles)
        report.puzzles.push_back(
            {id, puzzle.started, puzzle.solved, puzzle.unsolved, puzzle.tries});

    // Merged in a copy because the tally is read-only. A message logged 3 times while playing and
    // twice in setup becomes one line with 5. The map's order by message then settles ties in the
    // stable sort.
    std::map<std::string, int64_t> problems = tally.problems;
    for (const auto& [message, count] : tally.setupProblems)
        problems[message] += count;
    for (const auto& [message, count] : problems)
        report.problems.push_back({message, count});
    std::stable_sort(
        report.problems.begin(), report.problems.end(),
        [](const SimProblemLine& a, const SimProblemLine& b) { return a.count > b.count; });
    if (options.checkInvariants) AddInvariants(tally, report);
    // Without measurements `report.memory` stays unset, and the text page leaves its section out.
    if (options.measureMemory && !tally.memory.empty())
        report.memory = MemoryLine(tally.memory, tally.runs);
    return report;
}

std::string SimReportJson(const SimReport& report) {
    return WriteJson(report) + "\n";
}

std::string SimReportTable(const SimReport& report, double seconds) {
    std::string out;
    // snprintf cuts off what exceeds these 256 bytes. Texts that may run long, such as ids, states
    // and messages, are therefore appended to `out` as strings instead of being formatted here.
    char line[256];
    std::snprintf(line, sizeof line, "lantern-sim: %lld runs, policy %s, seed %llu\n",
                  static_cast<long long>(report.runs), report.policy.c_str(),
                  static_cast<unsigned long long>(report.seed));
    out += line;
    std::snprintf(line, sizeof line, "  %lld places tapped, %lld options chosen",
                  static_cast<long long>(report.visits), static_cast<long long>(report.choices));
    out += line;
    // A time of 0 or less leaves the speed out, which also avoids dividing by zero. The text
    // continues the line begun above.
    if (seconds > 0) {
        std::snprintf(line, sizeof line, " in %.2f s (%.0f choices/s)", seconds,
                      static_cast<double>(report.choices) / seconds);
        out += line;
    }
    out += "\n\nEndings\n";
    TextTable endings({"ending", "runs", "frequency"});
    for (const SimEndingLine& ending : report.endings)
        endings.Add({ending.id, std::to_string(ending.runs), Percent(ending.frequency)});
    // At least 1, so the three shares below come out as 0.0% when there were no runs. The endings'
    // own shares were already worked out in the report.
    const double runs = static_cast<double>(std::max<int64_t>(report.runs, 1));
    endings.Add(
        {"(game over)", std::to_string(report.gameOvers), Percent(report.gameOvers / runs)});
    endings.Add({"(stuck)", std::to_string(report.stuckRuns), Percent(report.stuckRuns / runs)});
    endings.Add(
        {"(unfinished)", std::to_string(report.unfinished), Percent(report.unfinished / runs)});
    out += endings.Render();

    // The strings returned by Percent live until the end of this whole call, so the pointers from
    // c_str() stay valid while it formats.
    std::snprintf(line, sizeof line,
                  "\nDeaths: %lld in all; %lld runs died at least once (%s); %lld revives, %.2f "
                  "a run (at most %d)\n",
                  static_cast<long long>(report.deaths),
                  static_cast<long long>(report.runsWithDeath), Percent(report.deathChance).c_str(),
                  static_cast<long long>(report.revives), report.meanRevives, report.maxRevives);
    out += line;
    if (!report.deathSites.empty()) {
        TextTable sites({"event", "option", "deaths"});
        for (const SimDeathLine& site : report.deathSites)
            sites.Add({site.event, site.option, std::to_string(site.deaths)});
        out += sites.Render();
    }
    if (!report.revivesNeeded.empty()) {
        out += "  revives needed:";
        // The position is the number of revives and the value the number of runs: {90, 8, 2}
        // prints "0×90 1×8 2×2".
        for (size_t i = 0; i < report.revivesNeeded.size(); ++i)
            out += " " + std::to_string(i) + "×" + std::to_string(report.revivesNeeded[i]);
        out += " (revives × runs)\n";
    }
    if (report.resumeChance > 0) {
        std::snprintf(line, sizeof line,
                      "\nKilled mid-visit and resumed from slot 0: %lld times (a chance of %g "
                      "after every step)\n",
                      static_cast<long long>(report.resumes), report.resumeChance);
        out += line;
    }

    out += "\nChance of dying by route (the first option chosen at each place)\n";
    TextTable routes({"place", "event", "option", "runs", "died", "chance"});
    for (const SimRouteLine& route : report.routes)
        routes.Add({route.place, route.event, route.option, std::to_string(route.runs),
                    std::to_string(route.runsWithDeath), Percent(route.deathChance)});
    // Printed even without routes, as the header alone. A route's game overs are not among these
    // columns.
    out += routes.Render();

    if (!report.puzzles.empty()) {
        out += "\nPuzzles\n";
        TextTable puzzles({"puzzle", "started", "solved", "unsolved", "tries"});
        for (const SimPuzzleLine& puzzle : report.puzzles)
            puzzles.Add({puzzle.id, std::to_string(puzzle.started), std::to_string(puzzle.solved),
                         std::to_string(puzzle.unsolved), std::to_string(puzzle.tries)});
        out += puzzles.Render();
    }

    const SimUnreached& never = report.unreached;
    out += "\nNever reached\n";
    // Writes the count first and then all ids on a single line, which may grow very long; the
    // wrapping at the end breaks it up. An empty list still shows its "(0)".
    auto list = [&out](const char* what, const std::vector<std::string>& ids) {
        out += std::string("  ") + what + " (" + std::to_string(ids.size()) + ")";
        for (const std::string& id : ids)
            out += " " + id;
        out += "\n";
    };
    list("endings", never.endings);
    list("events", never.events);
    // Each option is flattened into one string so that it can share `list`, for example
    // "inn#2「Leave」".
    std::vector<std::string> options;
    for (const SimOptionRef& option : never.options)
        options.push_back(option.eventId + "#" + std::to_string(option.index) + "「" + option.text +
                          "」");
    list("options", options);
    list("rewards", never.rewards);

    out += "\nStuck states\n";
    if (report.stuckStates.empty()) out += "  none\n";
    for (const SimStuckLine& stuck : report.stuckStates) {
        std::snprintf(line, sizeof line,
                      "  %lld runs (first: run %lld): ", static_cast<long long>(stuck.runs),
                      static_cast<long long>(stuck.firstRun));
        // The state is joined on outside the buffer, so its length is not limited by it.
        out += line + stuck.state + "\n";
    }
    if (!report.problems.empty()) {
        out += "\nLogged while playing\n";
        for (const SimProblemLine& problem : report.problems)
            out += "  " + std::to_string(problem.count) + "× " + problem.message + "\n";
    }
    if (report.invariantsChecked) {
        std::snprintf(line, sizeof line,
                      "\nInvariants (checked after every step): %lld breaks in %lld runs\n",
                      static_cast<long long>(report.invariantBreaks),
                      static_cast<long long>(report.runs));
        out += line;
        TextTable invariants({"invariant", "breaks", "runs", "first run", "found"});
        // A negative first run means that no run broke the invariant and is shown as "-".
        for (const SimInvariantLine& invariant : report.invariants)
            invariants.Add({invariant.invariant, std::to_string(invariant.breaks),
                            std::to_string(invariant.runs),
                            invariant.firstRun < 0 ? "-" : std::to_string(invariant.firstRun),
                            invariant.found});
        out += invariants.Render();
    }
    if (report.memory) {
        const SimMemoryLine& memory = *report.memory;
        std::snprintf(line, sizeof line, "\nMemory: %s (%s, peak heap in use; %d process%s)\n",
                      memory.flat ? "FLAT" : "GROWING", memory.measure.c_str(),
                      static_cast<int>(memory.processes), memory.processes == 1 ? "" : "es");
        out += line;
        const std::string window = std::to_string(memory.windowRuns);
        // The outer columns have no title: they hold the row's name, and its size in MiB or the
        // tolerance.
        TextTable figures({"", "bytes", ""});
        figures.Add({"first " + window + " runs", std::to_string(memory.firstWindowPeak),
                     Mebibytes(memory.firstWindowPeak)});
        figures.Add({"last " + window + " runs", std::to_string(memory.lastWindowPeak),
                     Mebibytes(memory.lastWindowPeak)});
        figures.Add(
            {"growth", std::to_string(memory.growth),
             "tolerance " + Mebibytes(memory.tolerance) + " (5% of the first, at least 256 KiB)"});
        figures.Add(
            {"peak RSS", std::to_string(memory.peakResident), Mebibytes(memory.peakResident)});
        out += figures.Render();
    }
    // Wrapping comes last because the tables are padded to their full width first. It covers the
    // entire page, so a table row wider than the limit is continued on an indented line too.
    return WrapLongLines(out, SIM_REPORT_WIDTH);
}

}  // namespace lantern
