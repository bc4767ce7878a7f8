// The main thread's cost of an autosave (SaveManager::SaveToSlot(0): capture the game,
// copy the record and hand it to the writer thread) for the bundled story's game scene
// and for a large record (10,000 events with used-up options).  The writer's own time is
// measured apart (write_*: serialise, scramble, write with fsync).  Reports p50 and p99.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/templates.h"
#include "engine/resources/resources.h"
#include "engine/storage/atomic_write.h"
#include "engine/storage/storage.h"
#include "game/flow/save_manager.h"
#include "game/save/save_codec.h"
#include "game/scenes/game_scene.h"

namespace lantern {
namespace {

// Carries `record` in memory the way a loaded game does: from a slot file.
void LoadLarge(SaveManager* saves, SaveData record, int consumedEvents) {
    for (int i = 0; i < consumedEvents; ++i)
        record.eventConsumedOptions.push_back({"E" + std::to_string(i), {0, 2}});
    const std::string text =
        EncodeSlotText(SerializeSaveData(record), saves->useEncryption, saves->encryptionKey);
    AtomicWrite(saves->GetSaveFilePath(3), text);
    saves->LoadFromSlot(3);
}

struct Scene {
    Scene() {
        dir = std::filesystem::temp_directory_path() / "lantern-save-bench";
        std::filesystem::remove_all(dir);
        Storage::SetDataDir(dir);
        Storage::SetContentRoot(LANTERN_CONTENT_DIR);
        runtime = std::make_unique<Runtime>();
        RegisterGameScene();
        BuildGameScene(runtime->SceneRoot());
        for (int i = 0; i < 3; ++i)
            runtime->RunFrame(1.0f / 60);
    }
    ~Scene() {
        runtime.reset();
        Templates::Clear();
        Resources::ClearCache();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::unique_ptr<Runtime> runtime;
};

void Report(benchmark::State& state, std::vector<double>& micros) {
    std::sort(micros.begin(), micros.end());
    if (micros.empty()) return;
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}

void AutosaveMainThread(benchmark::State& state, int consumedEvents) {
    Scene scene;
    SaveManager* saves = SaveManager::Instance();
    saves->SaveToSlot(0);
    saves->FlushPendingWrites();
    LoadLarge(saves, *saves->CurrentSaveData(), consumedEvents);
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        saves->SaveToSlot(0);
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
        state.PauseTiming();
        saves->FlushPendingWrites();  // one save a frame at most: the writer keeps up
        state.ResumeTiming();
    }
    Report(state, micros);
}

void WriterTime(benchmark::State& state, int consumedEvents) {
    Scene scene;
    SaveManager* saves = SaveManager::Instance();
    saves->SaveToSlot(0);
    saves->FlushPendingWrites();
    LoadLarge(saves, *saves->CurrentSaveData(), consumedEvents);
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        saves->SaveToSlot(0);
        saves->FlushPendingWrites();
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    Report(state, micros);
}

void BM_autosave_bundled(benchmark::State& s) {
    AutosaveMainThread(s, 0);
}
void BM_autosave_10000_consumed(benchmark::State& s) {
    AutosaveMainThread(s, 10000);
}
void BM_write_bundled(benchmark::State& s) {
    WriterTime(s, 0);
}
void BM_write_10000_consumed(benchmark::State& s) {
    WriterTime(s, 10000);
}
BENCHMARK(BM_autosave_bundled)->Iterations(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_autosave_10000_consumed)->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_write_bundled)->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_write_10000_consumed)->Iterations(50)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lantern

BENCHMARK_MAIN();
