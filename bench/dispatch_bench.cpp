// How many choices per second the story flow makes through its real dispatch, driven
// by the headless view (nothing typed, drawn or waited for): a player taps a place,
// takes a random option on offer each time, confirms every augment with the option's
// own chance, until the visit closes; then taps again.  Outcomes are applied for real
// (effects, unlocks, post events, the views of what was gained), and the headless view
// continues every outcome text the moment it is shown.
//
//   BundledChapter   the game scene built from content/, its event locations
//   Generated10k     a generated story of 10,000 events and 20,000 outcomes, every event
//                    with a condition branch, a roll on the base chance and an augment;
//                    every outcome has a text, and half of them jump on to another event
//
// The counter choices_per_second counts option choices.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/templates.h"
#include "engine/resources/resources.h"
#include "engine/storage/storage.h"
#include "game/presentation/headless_event_view.h"
#include "game/scenes/game_scene.h"
#include "game/story/event_manager.h"
#include "game/story/location.h"
#include "tests/support/scene_session.h"

namespace lantern {
namespace {

namespace fs = std::filesystem;

// One player: random options, every augment confirmed empty, at the option's base chance.
class Player {
public:
    explicit Player(HeadlessEventView& view) : view_(view) {}

    // Plays until the visit on screen is over; returns the options chosen.
    long PlayVisit() {
        long choices = 0;
        for (int step = 0; step < 64 && view_.IsOpen(); ++step) {
            switch (view_.Shows()) {
                case HeadlessEventView::Showing::Options:
                    if (!ChooseAny()) return choices;
                    ++choices;
                    break;
                case HeadlessEventView::Showing::Augment:
                    view_.ConfirmAugment();  // no member or tool: the base chance
                    break;
                case HeadlessEventView::Showing::ContinueText:
                    view_.Continue();
                    break;
                case HeadlessEventView::Showing::Nothing:
                    return choices;
            }
        }
        return choices;
    }
    size_t Pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(rng_); }

private:
    bool ChooseAny() {
        const size_t count = view_.Options().size();
        if (count == 0) return false;
        const size_t start = Pick(count);
        for (size_t i = 0; i < count; ++i) {
            if (view_.Choose((start + i) % count)) return true;
        }
        return false;
    }

    HeadlessEventView& view_;
    std::mt19937 rng_{20240611};
};

void Report(benchmark::State& state, long choices) {
    state.counters["choices_per_second"] =
        benchmark::Counter(static_cast<double>(choices), benchmark::Counter::kIsRate);
    state.counters["choices"] = static_cast<double>(choices);
}

// A folder of the benchmark's own, removed after the runtime (declared later) has ended
// and its save writer has finished.
struct ScratchDataDir {
    ScratchDataDir()
        : path(fs::temp_directory_path() /
               ("lantern_dispatch_bench_data_" + std::to_string(getpid()))) {
        fs::create_directories(path);
        Storage::SetDataDir(path);
    }
    ~ScratchDataDir() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

void BundledChapter(benchmark::State& state) {
    Log::SetStandardError(false);
    // The game scene autosaves after every event shown: never into the player's saves.
    const ScratchDataDir data;
    Runtime runtime;
    Storage::SetContentRoot(fs::path(__FILE__).parent_path().parent_path() / "content");
    Resources::ClearCache();
    Templates::Clear();
    RegisterGameScene();
    BuildGameScene(runtime.SceneRoot());
    runtime.RunFrame(1.0f / 60);  // every location takes its locked or unlocked look
    std::vector<Location*> all, places;
    runtime.SceneRoot()->GetComponentsInChildren<Location>(all, false);
    for (Location* location : all) {
        if (location->type == LocationObjectType::Event && location->IsTappable())
            places.push_back(location);
    }
    if (places.empty()) {
        state.SkipWithError("no event location to tap");
        return;
    }
    HeadlessEventView view(testing::SceneSession());
    view.ContinueTextsAtOnce(true);
    Player player(view);
    long choices = 0;
    for (auto _ : state) {
        places[player.Pick(places.size())]->ExecuteClickAction();
        choices += player.PlayVisit();
    }
    Report(state, choices);
    Templates::Clear();
}
BENCHMARK(BundledChapter);

constexpr int GENERATED_EVENTS = 10000;

std::string Id(char kind, int n) {
    return std::string(1, kind) + std::to_string(n % GENERATED_EVENTS);
}

// Events E0…E9999, each with a condition branch on an item nobody owns (to a later
// event), a roll on the base chance ("Must": success ends the visit, failure leads on)
// and an option that opens the augment area (success ends, failure leads on).
void WriteGeneratedStory(const fs::path& root) {
    fs::create_directories(root / "Data");
    std::ofstream events(root / "Data" / "events.json");
    events << "{\"主线\": [";
    for (int i = 0; i < GENERATED_EVENTS; ++i) {
        if (i) events << ",";
        events << "{\"事件ID\": \"" << Id('E', i) << "\", \"事件描述内容\": \"第" << i
               << "幕：雨还在下，墨川推开了一扇门。\","
               << "\"事件选项1\": {\"displayText\": \"翻看\", \"conditionType\": \"Info\", "
               << "\"conditionIds\": [\"InfNone\"], \"hasIdBranch\": \"" << Id('E', i + 1)
               << "\", \"noIdBranch\": \"" << Id('E', i + 7) << "\"},"
               << "\"事件选项2\": {\"displayText\": \"硬闯\", \"successId\": \"" << Id('M', i)
               << "\", \"successProbability\": 0.3, \"failId\": \"" << Id('E', i * 31 + 3) << "\"},"
               << "\"事件选项3\": {\"displayText\": \"细查\", \"attribute\": \"观察\", "
               << "\"successId\": \"" << Id('A', i) << "\", \"successProbability\": 0.3, "
               << "\"failId\": \"" << Id('E', i * 17 + 11) << "\"}}";
    }
    events << "]}";
    std::ofstream rewards(root / "Data" / "rewards.json");
    rewards << "[";
    for (int i = 0; i < GENERATED_EVENTS; ++i) {
        if (i) rewards << ",";
        rewards << "{\"奖励ID\": \"" << Id('M', i) << "\", \"性质\": \"Must\", "
                << "\"事件描述内容\": \"门开了，{CharacterName}先走了进去。\"},"
                << "{\"奖励ID\": \"" << Id('A', i) << "\", \"性质\": \"\", "
                << "\"事件描述内容\": \"灯下压着一张字条。\", \"跳转事件ID\": \""
                << (i % 2 ? Id('E', i * 13 + 5) : std::string()) << "\"}";
    }
    rewards << "]";
}

void Generated10k(benchmark::State& state) {
    Log::SetStandardError(false);
    const fs::path root =
        fs::temp_directory_path() / ("lantern_dispatch_bench_" + std::to_string(getpid()));
    WriteGeneratedStory(root);
    {
        Runtime runtime;
        Storage::SetContentRoot(root);
        Resources::ClearCache();
        Node* scene = runtime.SceneRoot();
        scene->AddComponent<GameSessionOwner>();
        Node* place = scene->AddChild("门");
        place->SetActive(false);
        auto* location = place->AddComponent<Location>();
        location->locationName = "门";
        location->eventID = Id('E', 0);
        place->SetActive(true);
        if (testing::SceneEvents()->CurrentSheetEvents().size() != GENERATED_EVENTS) {
            state.SkipWithError("the generated story did not load");
        } else {
            HeadlessEventView view(testing::SceneSession());
            view.ContinueTextsAtOnce(true);
            Player player(view);
            long choices = 0;
            for (auto _ : state) {
                location->SetEventID(Id('E', static_cast<int>(player.Pick(GENERATED_EVENTS))));
                location->ExecuteClickAction();
                choices += player.PlayVisit();
            }
            Report(state, choices);
        }
    }
    Resources::ClearCache();
    fs::remove_all(root);
}
BENCHMARK(Generated10k);

}  // namespace
}  // namespace lantern

BENCHMARK_MAIN();
