// Cost of one Tweens::Tick with many running tweens and sequences, and the heap
// allocations it makes in steady state (expected: none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/tween/tween.h"
#include "engine/tween/tweens.h"

#include "allocation_counter.h"

namespace lantern {
namespace {

void BM_TickEndlessTweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<float> values(static_cast<std::size_t>(count) * 2);
    for (int i = 0; i < count; ++i) {
        float* a = &values[static_cast<std::size_t>(i) * 2];
        float* b = a + 1;
        Tween::FromTo(0.0f, 1.0f, 0.5f, [a](float v) { *a = v; })
            .SetEase(Ease::OutBack)
            .SetLoops(-1, LoopType::Yoyo);
        Sequence::Create()
            .Append(Tween::FromTo(0.0f, 30.0f, 0.3f, [b](float v) { *b = v; }))
            .Join(Tween::FromTo(0.0f, 1.0f, 0.3f, [b](float v) { *b += v; }))
            .AppendInterval(0.2f)
            .SetLoops(-1);
    }
    Tweens::Tick(1 / 60.0f, 1 / 60.0f);  // drops the steps from the run list
    const long before = bench::AllocationCount();
    for (auto _ : state)
        Tweens::Tick(1 / 60.0f, 1 / 60.0f);
    state.counters["allocs_per_tick"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    benchmark::DoNotOptimize(values.data());
    Tweens::KillAll();
    Tweens::Tick(0, 0);
}
BENCHMARK(BM_TickEndlessTweens)->Arg(100)->Arg(1000);

}  // namespace
}  // namespace lantern

BENCHMARK_MAIN();
