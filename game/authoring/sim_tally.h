#pragma once
// SimTally: what a batch of simulated runs found, in counts only, so that tallies of
// runs played in different processes add up to exactly the tally of the same runs
// played in one (sums, element-wise sums, the smallest first-run index).  The tables'
// ids travel with it, so whoever reads it needs no game of its own.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/json_fields.h"

namespace lantern {

struct SimOptionRef {
    std::string eventId;
    int32_t index = 0;  // the option's 0-based position in the event's options
    std::string text;
};

// Runs whose first choice at a place was one option.
struct SimRouteTally {
    int64_t runs = 0;
    int64_t runsWithDeath = 0;
    int64_t gameOvers = 0;
};

struct SimStuckTally {
    int64_t runs = 0;
    int64_t firstRun = -1;  // the index of the first run that stuck here
};

struct SimPuzzleTally {
    int64_t started = 0;
    int64_t solved = 0;
    int64_t unsolved = 0;  // not solved within the budget
    int64_t tries = 0;     // codes judged, or pairs and answers tried, in all
};

// One invariant's breaks (sim_invariants.h), counted at every step it failed.
struct SimInvariantTally {
    int64_t breaks = 0;
    int64_t runs = 0;        // runs with at least one break
    int64_t firstRun = -1;   // the smallest index of such a run
    std::string firstFound;  // what the first break of that run found
};

// The heap in use (sampled after every step) in one process that played runs: the
// peak over the runs of the first window and over those of the last (SimMemoryWindow).
struct SimMemoryTally {
    std::string measure;                              // LiveHeapMeasure()
    int64_t firstWindowRuns = 0, lastWindowRuns = 0;  // runs of each window played here
    int64_t firstWindowPeak = 0, lastWindowPeak = 0;  // bytes
    int64_t peakResident = 0;                         // bytes, at the end
};

struct SimTally {
    // ---- The tables (the same in every worker)
    std::vector<std::string> events;  // ids, in table order, first row of an id only
    std::vector<SimOptionRef> options;
    std::vector<std::string> rewards;
    std::vector<std::string> endingIds;  // outcomes of the nature "End"

    // ---- What the runs did
    int64_t runs = 0;
    int64_t choices = 0;  // options chosen
    int64_t visits = 0;   // places tapped
    int64_t deaths = 0;
    int64_t revives = 0;
    int64_t resumes = 0;  // games killed mid-visit and resumed from slot 0
    int64_t runsWithDeath = 0;
    int64_t gameOvers = 0;                        // a death with no revive left
    int64_t stuckRuns = 0;                        // nothing new anywhere
    int64_t unfinished = 0;                       // the visit budget ran out first
    std::map<std::string, int64_t> endings;       // ending id → runs
    std::map<std::string, int64_t> deathSites;    // "event\toption" or "puzzle\tid" → deaths
    std::vector<int64_t> revivesNeeded;           // revives of a run → runs
    std::map<std::string, SimRouteTally> routes;  // "place\tevent\toption"
    std::vector<int64_t> eventRuns, optionRuns, rewardRuns;  // by table position
    std::map<std::string, SimStuckTally> stuckStates;
    std::map<std::string, SimPuzzleTally> puzzles;
    // Warnings and errors the story logged while it was played, by message.
    std::map<std::string, int64_t> problems;
    // Those logged while the scene was built: the same in every worker, kept once.
    std::map<std::string, int64_t> setupProblems;
    // Invariant name → its breaks, when invariants were checked.
    std::map<std::string, SimInvariantTally> invariants;
    // One entry per process, when memory was measured.
    std::vector<SimMemoryTally> memory;

    // Adds `other` (runs played elsewhere over the same tables).  False, changing
    // nothing, when its tables differ.
    bool Merge(const SimTally& other);
};

template <>
struct JsonFields<SimOptionRef> {
    static constexpr auto fields = std::tuple{
        Field("eventId", &SimOptionRef::eventId),
        Field("index", &SimOptionRef::index),
        Field("text", &SimOptionRef::text),
    };
};

template <>
struct JsonFields<SimRouteTally> {
    static constexpr auto fields = std::tuple{
        Field("runs", &SimRouteTally::runs),
        Field("runsWithDeath", &SimRouteTally::runsWithDeath),
        Field("gameOvers", &SimRouteTally::gameOvers),
    };
};

template <>
struct JsonFields<SimStuckTally> {
    static constexpr auto fields = std::tuple{
        Field("runs", &SimStuckTally::runs),
        Field("firstRun", &SimStuckTally::firstRun),
    };
};

template <>
struct JsonFields<SimPuzzleTally> {
    static constexpr auto fields = std::tuple{
        Field("started", &SimPuzzleTally::started),
        Field("solved", &SimPuzzleTally::solved),
        Field("unsolved", &SimPuzzleTally::unsolved),
        Field("tries", &SimPuzzleTally::tries),
    };
};

template <>
struct JsonFields<SimInvariantTally> {
    static constexpr auto fields = std::tuple{
        Field("breaks", &SimInvariantTally::breaks),
        Field("runs", &SimInvariantTally::runs),
        Field("firstRun", &SimInvariantTally::firstRun),
        Field("firstFound", &SimInvariantTally::firstFound),
    };
};

template <>
struct JsonFields<SimMemoryTally> {
    static constexpr auto fields = std::tuple{
        Field("measure", &SimMemoryTally::measure),
        Field("firstWindowRuns", &SimMemoryTally::firstWindowRuns),
        Field("lastWindowRuns", &SimMemoryTally::lastWindowRuns),
        Field("firstWindowPeak", &SimMemoryTally::firstWindowPeak),
        Field("lastWindowPeak", &SimMemoryTally::lastWindowPeak),
        Field("peakResident", &SimMemoryTally::peakResident),
    };
};

template <>
struct JsonFields<SimTally> {
    static constexpr auto fields = std::tuple{
        Field("events", &SimTally::events),
        Field("options", &SimTally::options),
        Field("rewards", &SimTally::rewards),
        Field("endingIds", &SimTally::endingIds),
        Field("runs", &SimTally::runs),
        Field("choices", &SimTally::choices),
        Field("visits", &SimTally::visits),
        Field("deaths", &SimTally::deaths),
        Field("revives", &SimTally::revives),
        Field("resumes", &SimTally::resumes),
        Field("runsWithDeath", &SimTally::runsWithDeath),
        Field("gameOvers", &SimTally::gameOvers),
        Field("stuckRuns", &SimTally::stuckRuns),
        Field("unfinished", &SimTally::unfinished),
        Field("endings", &SimTally::endings),
        Field("deathSites", &SimTally::deathSites),
        Field("revivesNeeded", &SimTally::revivesNeeded),
        Field("routes", &SimTally::routes),
        Field("eventRuns", &SimTally::eventRuns),
        Field("optionRuns", &SimTally::optionRuns),
        Field("rewardRuns", &SimTally::rewardRuns),
        Field("stuckStates", &SimTally::stuckStates),
        Field("puzzles", &SimTally::puzzles),
        Field("problems", &SimTally::problems),
        Field("setupProblems", &SimTally::setupProblems),
        Field("invariants", &SimTally::invariants),
        Field("memory", &SimTally::memory),
    };
};

}  // namespace lantern
