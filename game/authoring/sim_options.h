#pragma once
// What one story simulation is asked to do (lantern-sim's command line).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lantern {

// How the simulated players decide.
enum class SimPolicyKind {
    // Every place, option, member and tool on offer equally likely.
    Random,
    // No option whose failure would take the last HP while another is on offer; for
    // every roll the member and tool that give the best chance, paying the least.
    Cautious,
};

std::optional<SimPolicyKind> ParseSimPolicy(std::string_view name);
const char* SimPolicyName(SimPolicyKind kind);

struct SimOptions {
    int64_t runs = 100;
    uint64_t seed = 1;
    SimPolicyKind policy = SimPolicyKind::Random;
    // Worker processes; 1 plays every run in this process.
    int jobs = 1;
    // Deaths a run survives by a revive; the next one ends it as a game over.
    int maxRevives = 5;
    // Places tapped before a run that has neither ended nor stuck counts as unfinished.
    int maxVisits = 1000;
    // Visits in a row that change nothing of the story's state (team, tools,
    // information, unlocked places, used-up options, map, placed events, skills)
    // before a run counts as stuck; at least 8 per place that can be tapped.
    int stuckAfterVisits = 40;
    // Codes judged, or pairs and answers tried, before a puzzle counts as unsolved.
    int64_t puzzleBudget = 100000;
    // The chance, after every step of a visit, that the game is killed there (as a phone
    // ends an app) and resumed from what slot 0 last held; 0 never kills.
    double resumeChance = 0;
    // Checks the game's invariants (sim_invariants.h) after every step of every run.
    bool checkInvariants = false;
    // Measures the heap in use after every step, for the first and last window of runs.
    bool measureMemory = false;
    // Writes each step of this run to standard error; none when negative.
    int64_t traceRun = -1;
};

// The runs whose memory is compared: the first and the last thousand, or the first and
// last tenth (at least one run) of a simulation of fewer than 10,000 runs.
int64_t SimMemoryWindow(int64_t runs);

}  // namespace lantern
