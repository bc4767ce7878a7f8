// The script runner's random-input: unattended play for a stretch of game time, driven
// frame by frame here with the fixed step, on a small screen of known elements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/play_milestones.h"
#include "engine/core/scene_manager.h"
#include "engine/harness/memory_trend.h"
#include "engine/harness/script_runner.h"
#include "engine/platform/backend.h"
#include "engine/ui/box_tap_area.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ortho_camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "support/headless_fixture.h"

namespace lantern {
namespace {

using testing::HeadlessTest;

constexpr int64_t MB = int64_t{1} << 20;

// A screen with a counting button, a quit button, a button that cannot be pressed, a
// button under a panel that covers it, and a spot of the world that takes taps.
class RandomInputTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        Application::ClearQuitRequest();
        backend = CreateHeadlessBackend();
        ASSERT_TRUE(backend->Init({}));
        Node* cameraNode = MakeNode("Camera");
        cameraNode->AddComponent<OrthoCamera>()->orthographicSize = 5.4f;  // 100 px a unit
        Node* spot = MakeNode("Spot");
        auto* area = spot->AddComponent<BoxTapArea>();
        area->size = {2, 2};
        spotTaps = area->onTap.Subscribe([this] { ++taps; });

        Node* canvas = ui::CreateCanvas(SceneRoot(), "Canvas");
        Place(count = ui::CreateButton(canvas, "Count", "数"), {-600, 300});
        count->AddListener([this] { ++clicks; });
        Place(quit = ui::CreateButton(canvas, "Quit", "退出"), {600, 300});
        quit->AddListener([] { Application::Quit(); });
        Button* disabled = ui::CreateButton(canvas, "Disabled", "不可用");
        Place(disabled, {-600, -300});
        disabled->SetInteractable(false);
        Place(ui::CreateButton(canvas, "Covered", "被盖住"), {600, -300});
        Image* cover = ui::CreateImage(canvas, "Cover", {0, 0, 0, 1});
        cover->GetComponent<RectTransform>()->anchoredPosition = {600, -300};
        cover->GetComponent<RectTransform>()->sizeDelta = {400, 200};
        Frames(1);
    }
    void TearDown() override {
        Application::ClearQuitRequest();
        backend.reset();
        HeadlessTest::TearDown();
    }
    static void Place(Button* button, Vec2 at) {
        auto* rect = button->GetComponent<RectTransform>();
        rect->anchoredPosition = at;
        rect->sizeDelta = {300, 150};
    }

    // Plays a script to its end as the frame loop would; the frames it let run.
    long Play(
        const std::string& script, std::function<int64_t()> memory = [] { return 100 * MB; }) {
        ScriptRunner runner(*backend, DataDir());
        runner.SetMemoryProbe(std::move(memory));
        EXPECT_TRUE(runner.LoadText(script, "soak.script"));
        long frames = 0;
        for (;;) {
            status = runner.Step();
            if (status != ScriptRunner::Status::RunFrame) break;
            Frames(1);
            ++frames;
        }
        return frames;
    }
    // The inputs the last runs made, one line each, as they were logged.
    std::vector<std::string> Inputs() const {
        std::vector<std::string> lines;
        for (const LogLine& line : Logs()) {
            if (line.message.rfind("random-input ", 0) == 0 &&
                (line.message.find(" s: tap ") != std::string::npos ||
                 line.message.find(" s: key ") != std::string::npos))
                lines.push_back(line.message);
        }
        return lines;
    }
    int TapsOn(const std::string& path) const {
        int taps = 0;
        for (const std::string& line : Inputs()) {
            const std::size_t at = line.find(": tap " + path);
            if (at == std::string::npos) continue;
            const char next = line.c_str()[at + 6 + path.size()];
            if (next == '\0' || next == ' ') ++taps;
        }
        return taps;
    }
    bool Tapped(const std::string& path) const { return TapsOn(path) > 0; }

    std::unique_ptr<Backend> backend;
    ScriptRunner::Status status = ScriptRunner::Status::RunFrame;
    Button* count = nullptr;
    Button* quit = nullptr;
    Connection spotTaps;
    int clicks = 0, taps = 0;
};

// It plays exactly its game time and then the script goes on; a seed replays the same
// inputs, another seed makes others.
TEST_F(RandomInputTest, PlaysItsGameTimeAndTheSameSeedRepeatsItsInputs) {
    EXPECT_EQ(Play("random-input 30 5\nframes 10\n"), 30 * 60 + 10);
    EXPECT_EQ(status, ScriptRunner::Status::Finished);
    EXPECT_TRUE(Logged("random-input summary: 30.0 s of game time, seed 5;"));
    const std::vector<std::string> first = Inputs();
    // Pauses of 0.1 to 1.5 s: at least 20 inputs in 30 s, at most 300.
    EXPECT_GE(first.size(), 20u);
    EXPECT_LE(first.size(), 300u);

    Play("random-input 30 5\n");
    const std::vector<std::string> both = Inputs();
    ASSERT_EQ(both.size(), 2 * first.size());
    EXPECT_EQ(std::vector<std::string>(both.begin() + static_cast<long>(first.size()), both.end()),
              first);

    Play("random-input 30 6\n");
    const std::vector<std::string> all = Inputs();
    EXPECT_NE(std::vector<std::string>(all.begin() + static_cast<long>(both.size()), all.end()),
              first);
}

// Taps go to what takes them — the button, the world spot, a backdrop around what covers
// its middle — and never to a button that cannot be pressed or one under a panel; keys
// and taps anywhere are mixed in.
TEST_F(RandomInputTest, TapsWhatTakesTapsAndMixesInKeysAndStrayTaps) {
    // A backdrop whose middle a sheet covers takes taps around the sheet.
    Button* backdrop = ui::CreateButton(Find("Canvas"), "Backdrop", "");
    Place(backdrop, {0, 350});
    int backdropClicks = 0;
    backdrop->AddListener([&backdropClicks] { ++backdropClicks; });
    Image* sheet = ui::CreateImage(Find("Canvas"), "Sheet", {1, 1, 1, 1});
    sheet->GetComponent<RectTransform>()->anchoredPosition = {0, 350};
    sheet->GetComponent<RectTransform>()->sizeDelta = {200, 100};
    Frames(1);
    Play("random-input 120 9\n");
    EXPECT_GT(TapsOn("Canvas/Backdrop"), 0);
    EXPECT_GE(backdropClicks, TapsOn("Canvas/Backdrop"));  // each reached it
    EXPECT_EQ(status, ScriptRunner::Status::Finished);
    EXPECT_TRUE(Tapped("Canvas/Count"));
    EXPECT_TRUE(Tapped("Spot"));
    EXPECT_GT(clicks, 0);
    EXPECT_GT(taps, 0);
    EXPECT_FALSE(Tapped("Canvas/Disabled"));
    EXPECT_FALSE(Tapped("Canvas/Covered"));
    bool key = false, stray = false;
    for (const std::string& line : Inputs()) {
        key |= line.find(": key ") != std::string::npos;
        stray |= line.find(": tap at ") != std::string::npos;
        EXPECT_EQ(line.find("F11"), std::string::npos) << line;
    }
    EXPECT_TRUE(key);
    EXPECT_TRUE(stray);
}

// A button that shows new words after every press stays fresh, while the ones that
// always say the same wear with each tap: the fresh one takes most of the taps, and the
// same seed makes the same taps.
TEST_F(RandomInputTest, AButtonWithNewWordsIsTappedMoreThanWornOnes) {
    Button* story = ui::CreateButton(Find("Canvas"), "Story", "第一页");
    Place(story, {0, -300});  // clear of the world spot in the middle
    int pages = 0;
    story->AddListener([&pages, story] {
        ++pages;
        story->GetNode()->GetComponentInChildren<Label>()->SetText(std::string(pages, 'p'));
    });
    Frames(1);
    Play("random-input 120 4\n");
    ASSERT_EQ(status, ScriptRunner::Status::Finished);
    const int fresh = TapsOn("Canvas/Story");
    EXPECT_GE(pages, fresh);  // every tap reached it (and a stray one may have too)
    for (const char* worn : {"Canvas/Count", "Canvas/Quit", "Spot"}) {
        SCOPED_TRACE(worn);
        EXPECT_GT(TapsOn(worn), 0);
        EXPECT_GT(fresh, 3 * TapsOn(worn));
    }
    const std::vector<std::string> first = Inputs();

    // From the same start, the same taps.
    story->GetNode()->GetComponentInChildren<Label>()->SetText("第一页");
    pages = 0;
    Play("random-input 120 4\n");
    const std::vector<std::string> both = Inputs();
    ASSERT_EQ(both.size(), 2 * first.size());
    EXPECT_EQ(std::vector<std::string>(both.begin() + static_cast<long>(first.size()), both.end()),
              first);
}

// The summary tells what the play went through: the scenes entered, the endings, and
// every other milestone the game noted, each kind with how many were different.
TEST_F(RandomInputTest, TheSummaryCountsWhatThePlayWentThrough) {
    int presses = 0;
    Connection noted = count->onClick.Subscribe([&presses] {
        ++presses;
        PlayMilestones::Reached(PlayMilestones::EVENT, presses % 2 ? "E1" : "E2");
        if (presses == 2) PlayMilestones::Reached(PlayMilestones::ENDING, "END_A");
        if (presses == 3) SceneManager::OnSceneLoaded().Invoke("Elsewhere");
    });
    Play("random-input 120 9\n");
    ASSERT_EQ(status, ScriptRunner::Status::Finished);
    ASSERT_GE(presses, 3);
    const std::string scene = SceneManager::ActiveSceneName();
    EXPECT_TRUE(Logged("1 ending(s) reached (1 different: END_A); milestones: event " +
                       std::to_string(presses) + " (2 different);"));
    // The run starts in the scene on screen, which counts as entered once.
    const std::string entered = scene.empty()
                                    ? "1 scene(s) entered (Elsewhere ×1)"
                                    : "2 scene(s) entered (" + scene + " ×1, Elsewhere ×1)";
    EXPECT_TRUE(Logged(entered + ", 1 scene load(s);"));
    // Each one is logged among the inputs as it happens.
    EXPECT_TRUE(Logged(" s: ending END_A"));
    EXPECT_TRUE(Logged(" s: scene Elsewhere"));
}

// The quit button is pressed like any other, but the run goes on to its end; afterwards
// quitting works again.
TEST_F(RandomInputTest, AQuitButtonIsRefusedWhileItPlays) {
    const int refusedBefore = Application::RefusedQuitCount();
    EXPECT_EQ(Play("random-input 60 3\n"), 60 * 60);
    EXPECT_EQ(status, ScriptRunner::Status::Finished);
    ASSERT_TRUE(Tapped("Canvas/Quit"));
    EXPECT_FALSE(Application::IsQuitRequested());
    EXPECT_GT(Application::RefusedQuitCount(), refusedBefore);
    EXPECT_TRUE(Logged("Quit refused: random-input is running"));
    Application::Quit();
    EXPECT_TRUE(Application::IsQuitRequested());
}

// An error line written while it plays fails the run, named once with its count; one
// written before it started is not its business.
TEST_F(RandomInputTest, AnErrorLineWhileItPlaysFailsTheRun) {
    struct Case {
        const char* name;
        bool errorBefore, errorOnClick;
        ScriptRunner::Status expected;
    };
    const Case cases[] = {
        {"no error", false, false, ScriptRunner::Status::Finished},
        {"an error before the run", true, false, ScriptRunner::Status::Finished},
        {"an error on every click", false, true, ScriptRunner::Status::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Connection onClick;
        if (c.errorOnClick) onClick = count->onClick.Subscribe([] { Log::Error("坏了"); });
        if (c.errorBefore) Log::Error("早就坏了");
        const int clicksBefore = clicks;
        Play("random-input 60 9\n");
        EXPECT_EQ(status, c.expected);
        if (c.errorOnClick) {
            const int times = clicks - clicksBefore;
            ASSERT_GT(times, 1);
            const std::string n = std::to_string(times);
            EXPECT_TRUE(Logged("random-input: error line written " + n + " time(s): 坏了"));
            EXPECT_TRUE(Logged("soak.script:1: random-input 60 9: " + n +
                               " error line(s) were written (1 different)"));
        }
    }
}

// Memory that climbs through the run fails it; memory that settles after the warm-up
// does not.
TEST_F(RandomInputTest, MemoryThatKeepsGrowingFailsTheRun) {
    int64_t resident = 100 * MB;
    Play("random-input 120 2\n", [&] { return resident += 4 * MB; });  // 13 samples
    EXPECT_EQ(status, ScriptRunner::Status::Failed);
    EXPECT_TRUE(Logged("memory grew from a peak of"));

    int calls = 0;
    Play("random-input 120 2\n", [&] { return (++calls < 4 ? 60 + 20 * calls : 140) * MB; });
    EXPECT_EQ(status, ScriptRunner::Status::Finished);
}

TEST_F(RandomInputTest, BadArgumentsFailTheCommand) {
    const char* const scripts[] = {
        "random-input",       "random-input 0",         "random-input -5",
        "random-input 10 x",  "random-input 10 -3",     "random-input 10 1 2",
        "screenshot-every 5", "screenshot-every 5 a/b", "screenshot-every x y"};
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        EXPECT_EQ(Play(script), 0);
        EXPECT_EQ(status, ScriptRunner::Status::Failed);
        EXPECT_TRUE(Logged(std::string("soak.script:1: ") + script + ": "));
    }
}

// The thirds of a run: the first is warm-up; the last may not rise above the middle by
// more than both 10% and 16 MB.
TEST(MemoryTrendTest, JudgesTheLastThirdAgainstTheMiddle) {
    struct Case {
        const char* name;
        std::vector<MemorySample> samples;
        bool judged, grew;
    };
    const Case cases[] = {
        {"flat", {{0, 100 * MB}, {50, 120 * MB}, {100, 120 * MB}}, true, false},
        {"growth only in the warm-up",
         {{0, 10 * MB}, {10, 90 * MB}, {50, 100 * MB}, {90, 101 * MB}},
         true,
         false},
        {"20% and 20 MB", {{0, 100 * MB}, {40, 100 * MB}, {80, 120 * MB}}, true, true},
        {"12% but 12 MB", {{0, 100 * MB}, {40, 100 * MB}, {80, 112 * MB}}, true, false},
        {"20 MB but 5%", {{0, 400 * MB}, {40, 400 * MB}, {80, 420 * MB}}, true, false},
        {"down", {{0, 100 * MB}, {40, 200 * MB}, {80, 150 * MB}}, true, false},
        {"no middle sample", {{0, 100 * MB}, {99, 500 * MB}}, false, false},
        {"memory unknown", {{0, -1}, {40, -1}, {80, -1}}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryTrend trend = JudgeMemory(c.samples, 100);
        EXPECT_EQ(trend.judged, c.judged);
        EXPECT_EQ(trend.grew, c.grew);
    }
    MemoryTrend peaks = JudgeMemory({{0, 5 * MB}, {20, 7 * MB}, {34, 6 * MB}, {100, 8 * MB}}, 100);
    EXPECT_EQ(peaks.firstPeak, 7 * MB);
    EXPECT_EQ(peaks.middlePeak, 6 * MB);
    EXPECT_EQ(peaks.lastPeak, 8 * MB);
}

// The slope runs through the later thirds only (the warm-up's loads are left out), for
// the resident set and the heap in use each, and needs two samples there.
TEST(MemoryTrendTest, SlopesThroughTheLaterThirds) {
    const MemoryTrend climbing = JudgeMemory({{0, 10 * MB, 1 * MB},
                                              {40, 100 * MB, 50 * MB},
                                              {70, 130 * MB, 50 * MB},
                                              {100, 160 * MB, 50 * MB}},
                                             100);
    ASSERT_TRUE(climbing.sloped);
    EXPECT_NEAR(climbing.slopeBytesPerFrame, 1.0 * MB, 1.0);
    ASSERT_TRUE(climbing.heapSloped);
    EXPECT_NEAR(climbing.heapSlopeBytesPerFrame, 0.0, 1.0);

    const MemoryTrend one = JudgeMemory({{0, 10 * MB}, {90, 100 * MB}}, 100);
    EXPECT_FALSE(one.sloped);
    EXPECT_FALSE(one.heapSloped);  // the heap unknown
    const MemoryTrend unknown = JudgeMemory({{50, -1}, {90, -1}}, 100);
    EXPECT_FALSE(unknown.sloped);
}

}  // namespace
}  // namespace lantern
