// How many option choices per second the story simulator makes over the bundled story:
// whole runs from a new game to an ending (or a game over, or stuck), through the real
// game scene and the headless view, with the random and the cautious player.
//
//   SimSingle/<policy>   one process; the scene is built once, outside the timing
//   SimJobs/<policy>     lantern-sim's --jobs over every core: worker processes, each
//                        building its own scene (inside the timing, as the tool does)
//
// The counter choices_per_second counts option choices.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/platform/worker_processes.h"
#include "engine/storage/storage.h"
#include "game/authoring/sim_game.h"
#include "game/authoring/sim_runner.h"

namespace lantern {
namespace {

namespace fs = std::filesystem;

constexpr int64_t RUNS_PER_ITERATION = 200;

SimOptions Options(const benchmark::State& state) {
    SimOptions options;
    options.policy = state.range(0) == 0 ? SimPolicyKind::Random : SimPolicyKind::Cautious;
    options.seed = 7;
    return options;
}

void Report(benchmark::State& state, int64_t choices) {
    state.counters["choices_per_second"] =
        benchmark::Counter(static_cast<double>(choices), benchmark::Counter::kIsRate);
    state.counters["choices"] = static_cast<double>(choices);
    state.SetLabel(state.range(0) == 0 ? "random" : "cautious");
}

// Forks its workers, so it runs before anything in this process has started a thread
// (a fork copies only the calling thread; a lock another thread held would stay held
// in the child): it is registered first, and its own process builds no game.
void SimJobs(benchmark::State& state) {
    Storage::SetContentRoot(fs::path(LANTERN_CONTENT_DIR));
    SimOptions options = Options(state);
    options.jobs = AvailableCores();
    options.runs = RUNS_PER_ITERATION * options.jobs * 10;
    int64_t choices = 0;
    for (auto _ : state) {
        const SimRunResult result = RunSimulation(options, nullptr);
        if (!result.ok) {
            state.SkipWithError(result.error.c_str());
            return;
        }
        choices += result.tally.choices;
    }
    Report(state, choices);
    state.counters["jobs"] = options.jobs;
}
BENCHMARK(SimJobs)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void SimSingle(benchmark::State& state) {
    Storage::SetContentRoot(fs::path(LANTERN_CONTENT_DIR));
    const fs::path data = fs::temp_directory_path() / "lantern_sim_bench";
    fs::create_directories(data);
    Storage::SetDataDir(data);
    const SimOptions options = Options(state);
    SimGame game(options);
    if (!game.Ready()) {
        state.SkipWithError(game.Error().c_str());
        return;
    }
    SimTally tally = game.NewTally();
    int64_t run = 0;
    for (auto _ : state) {
        for (int64_t i = 0; i < RUNS_PER_ITERATION; ++i)
            game.PlayRun(run++, tally);
    }
    Report(state, tally.choices);
    Storage::WaitForPendingReads();
    fs::remove_all(data);
}
BENCHMARK(SimSingle)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lantern

BENCHMARK_MAIN();
