// Cutting descriptions into lines and pages.  A plain chapter-sized description, and the
// shape that once made paging quadratic: a stray "<" early in a line followed by
// thousands of tags, at the size of a long fuzzed description (400 KB).
#include <benchmark/benchmark.h>

#include <string>

#include "game/presentation/text_paging.h"

namespace lantern {
namespace {

std::string Repeat(std::string_view unit, std::size_t count) {
    std::string s;
    s.reserve(unit.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        s += unit;
    return s;
}

std::string PlainDescription() {
    std::string text;
    for (int paragraph = 0; paragraph < 40; ++paragraph) {
        if (paragraph) text += '\n';
        text += "<color=#844121>雨</color>" +
                Repeat("夜色沉沉，证据就藏在那扇门后，风吹过空荡的街道。", 6);
    }
    return text;
}

std::string StrayBracketDescription() {
    return Repeat("夜", 20) + "<" + Repeat("c", 200'000) + "<>" + Repeat("夜", 13) +
           Repeat("b>", 100'000);
}

void Paginate(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        auto pages = SplitTextIntoPages(text, MAX_LINES_NO_OPTIONS, false);
        benchmark::DoNotOptimize(pages);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["KB"] = static_cast<double>(text.size()) / 1024;
}

void BM_PlainDescription(benchmark::State& state) {
    Paginate(state, PlainDescription());
}
void BM_StrayBracket400KB(benchmark::State& state) {
    Paginate(state, StrayBracketDescription());
}
BENCHMARK(BM_PlainDescription)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StrayBracket400KB)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lantern

BENCHMARK_MAIN();
