/*
 * Steps coroutine routines frame by frame without a display and checks when they resume, when they
 * end and what they can wait for. A Host component owns the routines and holds fields that they
 * write and the tests read between frames. StartRoutine runs a routine up to its first wait at
 * once; after that the frame loop resumes it.
 */
#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/core/node.h"
#include "support/headless_fixture.h"

namespace lantern {
namespace {

using testing::HeadlessTest;

struct Host : Component {
    // Number of the frame in which the first wait ended; 0 means it has not ended yet.
    uint64_t resumedAt = 0;
    int steps = 0;
    int awaited = 0;
    bool reachedEnd = false;
};

Routine WaitThenMark(Host* host, double seconds) {
    co_await Seconds(seconds);
    host->resumedAt = Time::FrameCount();
    co_await Seconds(10);
    host->reachedEnd = true;
}

// Counts before it waits, so the first step falls inside StartRoutine. With n = 3 the steps come
// at the start and in the next two frames, and the routine ends in the third.
Routine CountFrames(Host* host, int n) {
    for (int i = 0; i < n; ++i) {
        ++host->steps;
        co_await NextFrame();
    }
}

Routine Outer(Host* host) {
    co_await CountFrames(host, 3);
    host->reachedEnd = true;
}

// The operation is taken by value and kept in the coroutine's frame; completing the caller's copy
// still reaches it.
Routine AwaitResult(Host* host, Async<int> op) {
    host->awaited = co_await op;
}

class Routines : public HeadlessTest {};

TEST_F(Routines, SecondsResumesOnTheFirstFrameWhereTheTimeHasPassed) {
    auto* host = MakeNode("Host")->AddComponent<Host>();
    Frames(1);  // start from frame 1, as a running game would
    host->StartRoutine(WaitThenMark(host, 0.3));
    // 17 frames of 1/60 s make about 0.283 s, just short of 0.3.
    Frames(17);
    EXPECT_EQ(host->resumedAt, 0u);
    Frames(1);
    EXPECT_EQ(host->resumedAt, 19u);  // 18 frames of 1/60 s after frame 1
}

TEST_F(Routines, DestroyingOrDeactivatingTheOwnerEndsItWithoutRunningTheRest) {
    for (bool destroy : {true, false}) {
        Node* node = MakeNode("Host");
        auto* host = node->AddComponent<Host>();
        host->StartRoutine(WaitThenMark(host, 0.1));
        Frames(1);
        if (destroy) {
            node->Destroy();
        } else {
            node->SetActive(false);
        }
        Frames(1);
        EXPECT_EQ(runtime().RoutineCount(), 0u) << (destroy ? "destroy" : "deactivate");
        // In the destroy pass the host is gone by now, so its fields may be read only in the other
        // pass.
        if (!destroy) {
            node->SetActive(true);
            // A full second is far longer than the 0.1 s wait, so a routine that was merely paused
            // would have resumed and set the field.
            RunSeconds(1);
            EXPECT_EQ(host->resumedAt, 0u);
            node->Destroy();
            Frames(1);
        }
    }
}

TEST_F(Routines, StopEndsOnlyThatRoutine) {
    auto* host = MakeNode("Host")->AddComponent<Host>();
    RoutineHandle a = host->StartRoutine(CountFrames(host, 100));
    host->StartRoutine(CountFrames(host, 100));
    EXPECT_EQ(host->steps, 2);  // both ran to their first wait at once
    host->StopRoutine(a);
    Frames(3);
    // Only the second routine goes on: 2 + 3 = 5.
    EXPECT_EQ(host->steps, 5);
    EXPECT_FALSE(a);
}

TEST_F(Routines, NestedRoutinesAndUntilAndAsyncResults) {
    auto* host = MakeNode("Host")->AddComponent<Host>();
    host->StartRoutine(Outer(host));
    Frames(3);
    EXPECT_TRUE(host->reachedEnd);
    EXPECT_EQ(host->steps, 3);

    Async<int> op;
    host->StartRoutine(AwaitResult(host, op));
    Frames(2);
    EXPECT_EQ(host->awaited, 0);
    op.Complete(42);
    Frames(1);
    EXPECT_EQ(host->awaited, 42);

    bool flag = false;
    int after = 0;
    // The captures live in this lambda object, not in the coroutine's frame, so it needs a name
    // and must outlive the routine's last resume.
    auto waiter = [&]() -> Routine {
        co_await Until([&] { return flag; });
        ++after;
    };
    host->StartRoutine(waiter());
    Frames(2);
    flag = true;
    Frames(1);
    EXPECT_EQ(after, 1);
}

TEST_F(Routines, UnscaledWaitIgnoresTimeScale) {
    auto* host = MakeNode("Host")->AddComponent<Host>();
    Time::SetTimeScale(0);
    bool scaledDone = false, unscaledDone = false;
    auto scaled = [&]() -> Routine {
        co_await Seconds(0.1);
        scaledDone = true;
    };
    auto unscaled = [&]() -> Routine {
        co_await Unscaled(0.1);
        unscaledDone = true;
    };
    host->StartRoutine(scaled());
    host->StartRoutine(unscaled());
    // Seven frames make about 0.117 s of real time, past the 0.1 s wait, while scaled time stands
    // still.
    Frames(7);
    EXPECT_TRUE(unscaledDone);
    EXPECT_FALSE(scaledDone);
    // The scale is static, so it is put back for whatever runs next.
    Time::SetTimeScale(1);
}

}  // namespace
}  // namespace lantern
