// When a game with nothing moving needs its next frame: what the runtime reports to the
// real-time loop (Runtime::SecondsUntilFrameNeeded), how the loop paces itself on it
// (IdlePacer), and that a game run only on the frames it asks for misses nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/idle_pacer.h"
#include "engine/tween/tween.h"
#include "support/headless_fixture.h"

namespace lantern {
namespace {

using testing::HeadlessTest;
// Stands for no frame needed at all. Infinity minus infinity is NaN, so this value is checked for
// equality, not nearness.
constexpr double kNever = std::numeric_limits<double>::infinity();

// Runs the routine it is given, noting the game time at each step.
struct Runner : Component {
    std::vector<double> steps;
};

class FrameSchedule : public HeadlessTest {
protected:
    // The time scale is shared by the whole process, so one left at 0 would stop game time in the
    // tests that follow.
    void TearDown() override {
        Time::SetTimeScale(1);
        HeadlessTest::TearDown();
    }
    double Needed() { return runtime().SecondsUntilFrameNeeded(); }
    Runner* MakeRunner() { return MakeNode("Runner")->AddComponent<Runner>(); }
};

// The wait is taken by value so that it lives in the coroutine's own frame; a reference could
// dangle once the caller's expression ends. The runner is a plain pointer, which works because the
// routine ends with its owner.
Routine WaitThenNote(Runner* runner, WaitAwaiter wait) {
    co_await std::move(wait);
    runner->steps.push_back(Time::Now());
}

TEST_F(FrameSchedule, ARoutineNeedsTheFrameItsWaitEndsIn) {
    struct Case {
        const char* name;
        float timeScale;
        WaitAwaiter wait;
        double until;
    };
    const Case cases[] = {
        {"the next frame", 1, NextFrame(), 0},
        {"a condition, which may hold at any frame", 1, Until([] { return false; }), 0},
        {"game time", 1, Seconds(2), 2},
        {"game time at half speed takes twice the wall time", 0.5f, Seconds(2), 4},
        {"game time stopped never ends", 0, Seconds(2), kNever},
        {"wall time, whatever the time scale", 0, Unscaled(1.5), 1.5},
    };
    EXPECT_EQ(Needed(), kNever) << "nothing is scheduled";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time::SetTimeScale(c.timeScale);
        Runner* runner = MakeRunner();
        runner->StartRoutine(WaitThenNote(runner, c.wait));
        if (std::isinf(c.until)) {
            EXPECT_EQ(Needed(), kNever);
        } else {
            // No frame has run since the routine started, so the whole wait is still ahead: 2 s of
            // game time at scale 0.5 is 4 s of wall time.
            EXPECT_NEAR(Needed(), c.until, 1e-6);
        }
        // Clears this case's routine before the next one starts, as the answer covers everything
        // scheduled and an earlier wait would hide a later one.
        runner->GetNode()->Destroy();
        Frames(1);
        EXPECT_EQ(Needed(), kNever) << "a routine ends with its owner";
    }
}

TEST_F(FrameSchedule, TweensQueuedWorkSwitchesAndRequestsNeedTheNextFrame) {
    Tween::FromTo(0.0f, 1.0f, 0.5f, [](float) {});
    EXPECT_EQ(Needed(), 0) << "a tween running";
    RunSeconds(0.6);
    EXPECT_EQ(Needed(), kNever) << "the tween ended";

    std::atomic<int> wakes = 0;
    MainThreadQueue::SetWakeHook([&] { ++wakes; });
    // Joining at once means the hook has finished before it is removed. It has to be removed
    // because it refers to the local counter, which is atomic because another thread raises it.
    std::thread([] { MainThreadQueue::Enqueue([] {}); }).join();
    MainThreadQueue::SetWakeHook({});
    EXPECT_EQ(wakes, 1) << "the enqueuing thread woke the loop";
    EXPECT_EQ(Needed(), 0) << "work queued for the main thread";
    Frames(1);
    EXPECT_EQ(Needed(), kNever);

    SceneManager::Register("Next", [](Node*) {});
    SceneManager::LoadScene("Next");
    EXPECT_EQ(Needed(), 0) << "a scene switch asked for";
    Frames(1);
    EXPECT_EQ(Needed(), kNever);
    // Scene registrations outlive the runtime's frames, so the test takes its own back out.
    SceneManager::ClearRegistry();

    runtime().RequestNextFrame();
    runtime().RequestFrameAt(Time::UnscaledNow() + 3);
    EXPECT_EQ(Needed(), 0);
    // One frame drops both requests, even the one still almost three seconds off, so whoever needs
    // a later frame must ask again in each frame that runs.
    Frames(1);
    EXPECT_EQ(Needed(), kNever) << "a request is for the frames after the one it was made in";
    runtime().RequestFrameAt(Time::UnscaledNow() + 3);
    runtime().RequestFrameAt(Time::UnscaledNow() + 2);
    EXPECT_NEAR(Needed(), 2, 1e-6) << "the earliest request";
}

Routine Chain(Runner* runner) {
    co_await Seconds(0.3);
    runner->steps.push_back(Time::Now());
    co_await Unscaled(5);
    runner->steps.push_back(Time::Now());
    co_await NextFrame();
    runner->steps.push_back(Time::Now());
}

TEST_F(FrameSchedule, AGameRunOnlyOnTheFramesItAsksForMissesNoWait) {
    Runner* runner = MakeRunner();
    runner->StartRoutine(Chain(runner));
    // The waits end at 0.3 s, then 5 s later at 5.3 s, then one step after that. Running every
    // frame at 60 a second would take 600 frames for the same ten seconds.
    const int frames = IdleSeconds(10);
    ASSERT_EQ(runner->steps.size(), 3u);
    EXPECT_NEAR(runner->steps[0], 0.3, 1e-4);
    EXPECT_NEAR(runner->steps[1], 5.3, 1e-4);
    EXPECT_NEAR(runner->steps[2], 5.3 + kStep, 1e-4);
    EXPECT_LE(frames, 5) << "a frame per wait, and one for the rest of the ten seconds";
}

TEST(IdlePacer, SleepsUntilTheNextNeedOnceAWhileHasPassedSinceTheLastBusyFrame) {
    constexpr double kStep = IdlePacer::kStep;
    struct Frame {
        const char* name;
        double start;  // the frame's start and end
        double end;
        bool busy;
        double untilNeeded;
        double sleep;  // what the pacer says
    };
    // The rows form one timeline, so their order matters. A need of 0 at 2 s counts as activity:
    // at 2.2 s the pacer still keeps to 60 fps, and by 3 s it sleeps the full 0.3 s. In the last
    // row the frame starts 0.8 ms late, but its sleep is counted from the beat at 4.5 s plus one
    // step, giving a step less 3 ms rather than less 2.2 ms.
    const Frame frames[] = {
        {"busy: the rest of a 60th of a second", 0, 0.004, true, kNever, kStep - 0.004},
        {"a frame over its time: no sleep", 1, 1 + 2 * kStep, true, kNever, 0},
        {"quiet, but just after a busy frame", 1.1, 1.104, false, kNever, kStep - 0.004},
        {"something due next frame keeps it awake", 2, 2.004, false, 0, kStep - 0.004},
        {"still awake a moment after", 2.2, 2.201, false, kNever, kStep - 0.001},
        {"quiet for a while: until the next need", 3, 3.001, false, 0.3, 0.3},
        {"a need sooner than 60 fps waits for its frame", 3.5, 3.501, false, 0.001, kStep - 0.001},
        {"nothing scheduled: the longest sleep", 4, 4.001, false, kNever, IdlePacer::kLongestSleep},
        {"input woke it: awake again", 4.5, 4.502, true, kNever, kStep - 0.002},
        {"woken a little late: the beat holds", 4.5 + kStep + 0.0008, 4.5 + kStep + 0.003, true,
         kNever, kStep - 0.003},
    };
    // One pacer serves all the rows, because it remembers the last busy frame and the beat.
    IdlePacer pacer;
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.name);
        EXPECT_NEAR(pacer.SleepAfterFrame(f.start, f.end, f.busy, f.untilNeeded), f.sleep, 1e-9);
        // Asked after the sleep is planned, since the limit follows the latest sleep: after a 0.3
        // s sleep, a step of 0.3 s plus the allowed stall must pass uncut.
        EXPECT_NEAR(pacer.LongestStep(), f.sleep + IdlePacer::kLongestStall, 1e-9)
            << "a planned sleep is game time that passes in the next frame";
    }
}

}  // namespace
}  // namespace lantern
