// Typing a page against showing it whole: a 6-line page of 33 Chinese characters per
// line drawn by the SDL renderer (software, dummy video driver), one more character
// per frame versus the full page every frame (unchanged, so not drawn again) and the
// full page rasterised again every frame.  Counts heap allocations per frame once
// the page's glyphs are in the atlas, and reports the process's peak memory.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "engine/core/runtime.h"
#include "engine/platform/backend.h"
#include "engine/storage/storage.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"

#include "allocation_counter.h"

namespace lantern {
namespace {

std::string Page() {
    const char* pool =
        "夜色沉沉证据就藏在那扇门后风吹过空荡的街道灯笼在檐下轻轻摇晃你握紧手中旧钥匙";
    std::string text;
    std::string chars(pool);
    std::size_t at = 0;
    for (int line = 0; line < 6; ++line) {
        if (line) text += '\n';
        for (int i = 0; i < 33; ++i) {
            text += chars.substr(at, 3);
            at = (at + 3) % chars.size();
        }
    }
    return "<b><color=#844121>" + text.substr(0, 6) + "</color></b>" + text.substr(6);
}

struct Stage {
    Runtime runtime;
    std::unique_ptr<Backend> backend = CreateSdlBackend();
    Label* label = nullptr;
    bool ok = false;
    Stage() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_RENDER_DRIVER", "software", 0);
        // The bundled fonts, found from this file: bench/ sits beside content/.
        Storage::SetContentRoot(std::filesystem::path(__FILE__).parent_path().parent_path() /
                                "content");
        BackendOptions options;
        options.vsync = false;
        ok = backend->Init(options);
        Node* canvas = ui::CreateCanvas(runtime.SceneRoot(), "Canvas");
        label = ui::CreateLabel(canvas, "Page", Page(), 44);
        label->GetComponent<RectTransform>()->Place({0, 0}, {100, 300}, {1700, 500});
    }
    long updateAllocations = 0, drawAllocations = 0;
    void Frame() {
        long a = bench::AllocationCount();
        runtime.RunFrame(1.0f / 60);
        long b = bench::AllocationCount();
        backend->Draw();
        updateAllocations += b - a;
        drawAllocations += bench::AllocationCount() - b;
    }
};

void Report(benchmark::State& state, const Stage& stage, long allocationsInLoop, long frames) {
    state.counters["update_allocs"] = static_cast<double>(stage.updateAllocations);
    state.counters["draw_allocs"] = static_cast<double>(stage.drawAllocations);
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocationsInLoop) / static_cast<double>(frames) : 0;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = usage.ru_maxrss / 1024.0;
}

void BM_PageShownWhole(benchmark::State& state) {
    Stage stage;
    if (!stage.ok) return state.SkipWithError("no SDL video");
    stage.Frame();  // rasterises the page's glyphs
    stage.updateAllocations = stage.drawAllocations = 0;
    long before = bench::AllocationCount(), frames = 0;
    for (auto _ : state) {
        stage.Frame();
        ++frames;
    }
    Report(state, stage, bench::AllocationCount() - before, frames);
}

void BM_PageTypedOneCharPerFrame(benchmark::State& state) {
    Stage stage;
    if (!stage.ok) return state.SkipWithError("no SDL video");
    stage.Frame();
    stage.updateAllocations = stage.drawAllocations = 0;
    int total = stage.label->CharacterCount();
    long before = bench::AllocationCount(), frames = 0;
    int k = 0;
    for (auto _ : state) {
        stage.label->maxVisibleCharacters = k;
        k = k >= total ? 0 : k + 1;
        stage.Frame();
        ++frames;
    }
    Report(state, stage, bench::AllocationCount() - before, frames);
}

// The same still page rasterised again every frame: what a frame costs when the change
// check cannot skip it (a picture changed in place asks for this).
void BM_PageRedrawnWhole(benchmark::State& state) {
    Stage stage;
    if (!stage.ok) return state.SkipWithError("no SDL video");
    stage.Frame();
    stage.updateAllocations = stage.drawAllocations = 0;
    long before = bench::AllocationCount(), frames = 0;
    for (auto _ : state) {
        stage.runtime.RequestRedraw();
        stage.Frame();
        ++frames;
    }
    Report(state, stage, bench::AllocationCount() - before, frames);
}

BENCHMARK(BM_PageShownWhole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageTypedOneCharPerFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageRedrawnWhole)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lantern

BENCHMARK_MAIN();
