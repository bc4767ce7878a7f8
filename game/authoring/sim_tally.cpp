/*
 * Adds the tally of one share of a simulation into another, so that shares played apart can be
 * joined one after the other into one result. Merge first makes sure both tallies count over the
 * same tables, since the per-table vectors are matched by position alone. Plain counts are then
 * summed, keyed ones are summed by key, and the first run to show something is the smallest index
 * either side saw.
 */
#include "game/authoring/sim_tally.h"

#include <algorithm>

namespace lantern {
namespace {

// The shorter side counts as zeros: {5, 1} plus {2, 0, 3} gives {7, 1, 3}. A fresh tally starts
// with empty vectors, and revivesNeeded may differ in length between shares.
void AddCounts(std::vector<int64_t>& into, const std::vector<int64_t>& from) {
    if (into.size() < from.size()) into.resize(from.size(), 0);
    for (size_t i = 0; i < from.size(); ++i)
        into[i] += from[i];
}

void AddCounts(std::map<std::string, int64_t>& into, const std::map<std::string, int64_t>& from) {
    for (const auto& [key, count] : from)
        into[key] += count;
}

// Order matters as well as content, because eventRuns, optionRuns and rewardRuns have no ids of
// their own. An option is identified by event and index; its text is not compared.
bool SameTables(const SimTally& a, const SimTally& b) {
    if (a.events != b.events || a.rewards != b.rewards || a.endingIds != b.endingIds ||
        a.options.size() != b.options.size())
        return false;
    for (size_t i = 0; i < a.options.size(); ++i) {
        if (a.options[i].eventId != b.options[i].eventId ||
            a.options[i].index != b.options[i].index)
            return false;
    }
    return true;
}

}  // namespace

bool SimTally::Merge(const SimTally& other) {
    // A tally with no runs and no tables takes over the other's tables, so a default-constructed
    // result can be the target of the first merge.
    if (runs == 0 && events.empty() && options.empty() && rewards.empty()) {
        events = other.events;
        options = other.options;
        rewards = other.rewards;
        endingIds = other.endingIds;
    } else if (!SameTables(*this, other)) {
        return false;
    }
    runs += other.runs;
    choices += other.choices;
    visits += other.visits;
    deaths += other.deaths;
    revives += other.revives;
    resumes += other.resumes;
    runsWithDeath += other.runsWithDeath;
    gameOvers += other.gameOvers;
    stuckRuns += other.stuckRuns;
    unfinished += other.unfinished;
    AddCounts(endings, other.endings);
    AddCounts(deathSites, other.deathSites);
    AddCounts(revivesNeeded, other.revivesNeeded);
    for (const auto& [key, route] : other.routes) {
        SimRouteTally& into = routes[key];
        into.runs += route.runs;
        into.runsWithDeath += route.runsWithDeath;
        into.gameOvers += route.gameOvers;
    }
    AddCounts(eventRuns, other.eventRuns);
    AddCounts(optionRuns, other.optionRuns);
    AddCounts(rewardRuns, other.rewardRuns);
    for (const auto& [key, stuck] : other.stuckStates) {
        SimStuckTally& into = stuckStates[key];
        into.runs += stuck.runs;
        // -1 means no run yet, so it must not win the minimum: from -1, merging 7 gives 7, then 3
        // gives 3, and a later 5 changes nothing.
        if (stuck.firstRun >= 0 && (into.firstRun < 0 || stuck.firstRun < into.firstRun))
            into.firstRun = stuck.firstRun;
    }
    for (const auto& [key, puzzle] : other.puzzles) {
        SimPuzzleTally& into = puzzles[key];
        into.started += puzzle.started;
        into.solved += puzzle.solved;
        into.unsolved += puzzle.unsolved;
        into.tries += puzzle.tries;
    }
    AddCounts(problems, other.problems);
    for (const auto& [name, broken] : other.invariants) {
        SimInvariantTally& into = invariants[name];
        into.breaks += broken.breaks;
        into.runs += broken.runs;
        // The finding moves together with the index, so firstFound describes the run that firstRun
        // names.
        if (broken.firstRun >= 0 && (into.firstRun < 0 || broken.firstRun < into.firstRun)) {
            into.firstRun = broken.firstRun;
            into.firstFound = broken.firstFound;
        }
    }
    // Entries are kept side by side, not summed: each holds the peaks of its own measurement.
    memory.insert(memory.end(), other.memory.begin(), other.memory.end());
    // Every worker builds the same scene and logs the same lines while it does.
    for (const auto& [message, count] : other.setupProblems)
        setupProblems[message] = std::max(setupProblems[message], count);
    return true;
}

}  // namespace lantern
