#pragma once
// Plays a whole simulation: options.runs runs over the content root set in Storage,
// spread over options.jobs threads of this process, each playing a game of its own
// (a runtime, a game scene and its session: the engine's frame state is per thread, the
// story's per session).  Run i is played the same wherever it is played (its draws come
// from the seed and i alone, and every run starts from a new game), and the tallies only
// add up counts, so the result does not depend on the number of jobs.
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
    int threads = 0;     // the threads of this process that played runs
};

// `progress` (may be empty) hears the number of runs finished so far, now and then.
SimRunResult RunSimulation(const SimOptions& options,
                           const std::function<void(int64_t runsDone)>& progress);

}  // namespace lantern
