#pragma once
// Plays a whole simulation: options.runs runs over the content root set in Storage,
// in this process or spread over options.jobs worker processes.  Run i is played the
// same wherever it is played (its draws come from the seed and i alone, and every run
// starts from a new game), and the tallies only add up counts, so the result does not
// depend on the number of jobs.
//
// Worker processes rather than threads: the engine's runtime, single instances,
// collaborator registry and random generator are process-wide, so a game needs a
// process of its own.  With jobs > 1 it must be called before this process has started
// any thread (the workers are forked).
#include <cstdint>
#include <functional>
#include <string>

#include "game/authoring/sim_options.h"
#include "game/authoring/sim_tally.h"

namespace lantern {

struct SimRunResult {
    bool ok = false;
    std::string error;
    SimTally tally;
    double seconds = 0;  // wall time of the runs, the scene builds included
};

// `progress` (may be empty) hears the number of runs finished so far, now and then.
SimRunResult RunSimulation(const SimOptions& options,
                           const std::function<void(int64_t runsDone)>& progress);

}  // namespace lantern
