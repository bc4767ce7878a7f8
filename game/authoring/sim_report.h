#pragma once
// The simulator's findings for an author, from a tally: as JSON (a record written by
// the engine's JSON writer, so the same tally always gives the same text) and as a
// table for the terminal.
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/json_fields.h"
#include "game/authoring/sim_options.h"
#include "game/authoring/sim_tally.h"

namespace lantern {

struct SimEndingLine {
    std::string id;
    int64_t runs = 0;
    double frequency = 0;  // of all runs
};

struct SimDeathLine {
    std::string event;   // the event whose option killed, or "puzzle"
    std::string option;  // its label, or the puzzle's id
    int64_t deaths = 0;
};

// Runs whose first choice at `place` was `option` of `event`.
struct SimRouteLine {
    std::string place;
    std::string event;
    std::string option;
    int64_t runs = 0;
    int64_t runsWithDeath = 0;
    int64_t gameOvers = 0;
    double deathChance = 0;  // runsWithDeath / runs
};

struct SimStuckLine {
    std::string state;
    int64_t runs = 0;
    int64_t firstRun = -1;  // replay it with the same seed: run indices count from 0
};

struct SimPuzzleLine {
    std::string id;
    int64_t started = 0;
    int64_t solved = 0;
    int64_t unsolved = 0;
    int64_t tries = 0;
};

struct SimProblemLine {
    std::string message;
    int64_t count = 0;
};

struct SimInvariantLine {
    std::string invariant;
    int64_t breaks = 0;     // steps at which it failed (each thing found counted)
    int64_t runs = 0;       // runs with at least one break
    int64_t firstRun = -1;  // replay it with the same seed and --trace-run
    std::string found;      // what the first break of that run found, and after which step
};

// The heap in use over the first and the last window of runs (SimMemoryWindow), in
// the process whose heap grew the most when several played.  Flat: the last window's
// peak is at most the tolerance above the first's.
struct SimMemoryLine {
    std::string measure;
    int64_t windowRuns = 0;
    int32_t processes = 0;
    int64_t firstWindowPeak = 0;
    int64_t lastWindowPeak = 0;
    int64_t growth = 0;     // last − first
    int64_t tolerance = 0;  // the larger of 5% of the first window's peak and 256 KiB
    bool flat = true;
    int64_t peakResident = 0;  // the largest of the processes'
};

// The tolerance of the flat-memory check for a first window's peak.
int64_t SimMemoryTolerance(int64_t firstWindowPeak);

struct SimUnreached {
    std::vector<std::string> endings;
    std::vector<std::string> events;
    std::vector<SimOptionRef> options;
    std::vector<std::string> rewards;
};

// How many runs reached each row of the tables (a row no run reached has 0), for a
// picture of the story that shows where the players go (lantern-lint --coverage).
struct SimReachLine {
    std::string id;
    int64_t runs = 0;
};
struct SimReachedOptionLine {
    std::string eventId;
    int32_t index = 0;
    std::string text;
    int64_t runs = 0;
};
struct SimReached {
    std::vector<SimReachLine> events;
    std::vector<SimReachedOptionLine> options;
    std::vector<SimReachLine> rewards;
};

struct SimReport {
    std::string policy;
    uint64_t seed = 0;
    int64_t runs = 0;
    int32_t maxRevives = 0;
    int64_t choices = 0;
    int64_t visits = 0;
    std::vector<SimEndingLine> endings;
    int64_t gameOvers = 0;
    int64_t stuckRuns = 0;
    int64_t unfinished = 0;
    int64_t deaths = 0;
    int64_t runsWithDeath = 0;
    double deathChance = 0;
    std::vector<SimDeathLine> deathSites;
    int64_t revives = 0;
    double meanRevives = 0;
    double resumeChance = 0;  // as asked (SimOptions::resumeChance)
    int64_t resumes = 0;
    std::vector<int64_t> revivesNeeded;  // runs needing 0, 1, 2 … revives
    std::vector<SimRouteLine> routes;
    SimUnreached unreached;
    SimReached reached;
    std::vector<SimStuckLine> stuckStates;
    std::vector<SimPuzzleLine> puzzles;
    std::vector<SimProblemLine> problems;
    bool invariantsChecked = false;
    int64_t invariantBreaks = 0;  // in all
    std::vector<SimInvariantLine> invariants;
    std::optional<SimMemoryLine> memory;
};

SimReport BuildSimReport(const SimTally& tally, const SimOptions& options);
std::string SimReportJson(const SimReport& report);
// The table; `seconds` (0 for none) adds the throughput line.  No line is wider than
// SIM_REPORT_WIDTH columns: a longer one is broken between whole characters (at a space
// where there is one) and goes on indented on the next.
inline constexpr std::size_t SIM_REPORT_WIDTH = 160;
std::string SimReportTable(const SimReport& report, double seconds);

template <>
struct JsonFields<SimEndingLine> {
    static constexpr auto fields = std::tuple{
        Field("id", &SimEndingLine::id),
        Field("runs", &SimEndingLine::runs),
        Field("frequency", &SimEndingLine::frequency),
    };
};
template <>
struct JsonFields<SimDeathLine> {
    static constexpr auto fields = std::tuple{
        Field("event", &SimDeathLine::event),
        Field("option", &SimDeathLine::option),
        Field("deaths", &SimDeathLine::deaths),
    };
};
template <>
struct JsonFields<SimRouteLine> {
    static constexpr auto fields = std::tuple{
        Field("place", &SimRouteLine::place),
        Field("event", &SimRouteLine::event),
        Field("option", &SimRouteLine::option),
        Field("runs", &SimRouteLine::runs),
        Field("runsWithDeath", &SimRouteLine::runsWithDeath),
        Field("gameOvers", &SimRouteLine::gameOvers),
        Field("deathChance", &SimRouteLine::deathChance),
    };
};
template <>
struct JsonFields<SimStuckLine> {
    static constexpr auto fields = std::tuple{
        Field("state", &SimStuckLine::state),
        Field("runs", &SimStuckLine::runs),
        Field("firstRun", &SimStuckLine::firstRun),
    };
};
template <>
struct JsonFields<SimPuzzleLine> {
    static constexpr auto fields = std::tuple{
        Field("id", &SimPuzzleLine::id),         Field("started", &SimPuzzleLine::started),
        Field("solved", &SimPuzzleLine::solved), Field("unsolved", &SimPuzzleLine::unsolved),
        Field("tries", &SimPuzzleLine::tries),
    };
};
template <>
struct JsonFields<SimProblemLine> {
    static constexpr auto fields = std::tuple{
        Field("message", &SimProblemLine::message),
        Field("count", &SimProblemLine::count),
    };
};
template <>
struct JsonFields<SimInvariantLine> {
    static constexpr auto fields = std::tuple{
        Field("invariant", &SimInvariantLine::invariant),
        Field("breaks", &SimInvariantLine::breaks),
        Field("runs", &SimInvariantLine::runs),
        Field("firstRun", &SimInvariantLine::firstRun),
        Field("found", &SimInvariantLine::found),
    };
};
template <>
struct JsonFields<SimMemoryLine> {
    static constexpr auto fields = std::tuple{
        Field("measure", &SimMemoryLine::measure),
        Field("windowRuns", &SimMemoryLine::windowRuns),
        Field("processes", &SimMemoryLine::processes),
        Field("firstWindowPeak", &SimMemoryLine::firstWindowPeak),
        Field("lastWindowPeak", &SimMemoryLine::lastWindowPeak),
        Field("growth", &SimMemoryLine::growth),
        Field("tolerance", &SimMemoryLine::tolerance),
        Field("flat", &SimMemoryLine::flat),
        Field("peakResident", &SimMemoryLine::peakResident),
    };
};
template <>
struct JsonFields<SimUnreached> {
    static constexpr auto fields = std::tuple{
        Field("endings", &SimUnreached::endings),
        Field("events", &SimUnreached::events),
        Field("options", &SimUnreached::options),
        Field("rewards", &SimUnreached::rewards),
    };
};
template <>
struct JsonFields<SimReachLine> {
    static constexpr auto fields = std::tuple{
        Field("id", &SimReachLine::id),
        Field("runs", &SimReachLine::runs),
    };
};
template <>
struct JsonFields<SimReachedOptionLine> {
    static constexpr auto fields = std::tuple{
        Field("eventId", &SimReachedOptionLine::eventId),
        Field("index", &SimReachedOptionLine::index),
        Field("text", &SimReachedOptionLine::text),
        Field("runs", &SimReachedOptionLine::runs),
    };
};
template <>
struct JsonFields<SimReached> {
    static constexpr auto fields = std::tuple{
        Field("events", &SimReached::events),
        Field("options", &SimReached::options),
        Field("rewards", &SimReached::rewards),
    };
};
template <>
struct JsonFields<SimReport> {
    static constexpr auto fields = std::tuple{
        Field("policy", &SimReport::policy),
        Field("seed", &SimReport::seed),
        Field("runs", &SimReport::runs),
        Field("maxRevives", &SimReport::maxRevives),
        Field("choices", &SimReport::choices),
        Field("visits", &SimReport::visits),
        Field("endings", &SimReport::endings),
        Field("gameOvers", &SimReport::gameOvers),
        Field("stuckRuns", &SimReport::stuckRuns),
        Field("unfinished", &SimReport::unfinished),
        Field("deaths", &SimReport::deaths),
        Field("runsWithDeath", &SimReport::runsWithDeath),
        Field("deathChance", &SimReport::deathChance),
        Field("deathSites", &SimReport::deathSites),
        Field("revives", &SimReport::revives),
        Field("meanRevives", &SimReport::meanRevives),
        Field("resumeChance", &SimReport::resumeChance),
        Field("resumes", &SimReport::resumes),
        Field("revivesNeeded", &SimReport::revivesNeeded),
        Field("routes", &SimReport::routes),
        Field("unreached", &SimReport::unreached),
        Field("reached", &SimReport::reached),
        Field("stuckStates", &SimReport::stuckStates),
        Field("puzzles", &SimReport::puzzles),
        Field("problems", &SimReport::problems),
        Field("invariantsChecked", &SimReport::invariantsChecked),
        Field("invariantBreaks", &SimReport::invariantBreaks),
        Field("invariants", &SimReport::invariants),
        Field("memory", &SimReport::memory),
    };
};

}  // namespace lantern
