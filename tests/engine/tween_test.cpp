/*
 * Exercises single tweens from creation to removal: start values, delays, loops, pausing,
 * completing, killing and binding to an object. A test makes a tween whose setter writes a local
 * variable, advances the shared runner with Frames, and then compares the value, the callback
 * counts and the handle's state. Frame counts stand for time at 60 per second, so 30 frames are
 * 0.5 s. The runner is shared by the whole process, so the fixture empties it around each test,
 * and the locals captured by setters must live as long as their tweens can tick.
 */
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/tween/tweens.h"
#include "tests/engine/tween_fixture.h"

namespace lantern {
namespace {

// A value to tween and a setter/getter pair over it.
struct Box {
    float value = 0;
    // Both closures capture this, so a Box has to stay in place and outlive any tween that can
    // still call them.
    Getter<float> get() {
        return [this] { return value; };
    }
    Setter<float> set() {
        return [this](float v) { value = v; };
    }
};

using TweenBasics = TweenTest;

TEST_F(TweenBasics, ToRunsFromTheCurrentValueAndEndsExactly) {
    Box box{2};
    int completed = 0, killed = 0;
    Tween t = Tween::To(box.get(), box.set(), 4.0f, 0.5f)
                  .SetEase(Ease::Linear)
                  .OnComplete([&] { ++completed; })
                  .OnKill([&] { ++killed; });
    // 15 frames are 0.25 s, half of the duration, so the value is halfway from 2 to 4.
    Frames(15);
    EXPECT_NEAR(box.value, 3.0f, 1e-4f);
    EXPECT_TRUE(t.IsPlaying());
    Frames(15);
    EXPECT_EQ(box.value, 4.0f);
    EXPECT_EQ(completed, 1);
    // OnKill also runs when a tween ends by itself, not just after an explicit Kill.
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(t.IsActive());
    Frames(5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweenBasics, TypedValuesInterpolateEveryChannel) {
    Vec2 v2;
    Vec3 v3;
    Color c{1, 1, 1, 1};
    Tween::FromTo(Vec2{0, 0}, Vec2{10, -10}, 1, [&](Vec2 v) { v2 = v; }).SetEase(Ease::Linear);
    Tween::FromTo(Vec3{0, 0, 0}, Vec3{1, 2, 3}, 1, [&](Vec3 v) { v3 = v; }).SetEase(Ease::Linear);
    // The start colour is read through the getter and differs from the target in alpha alone, so
    // after half the time alpha is 0.5 while red must still be exactly 1.
    Tween::To([&] { return c; }, [&](Color v) { c = v; }, Color{1, 1, 1, 0}, 1)
        .SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(v2.x, 5, 1e-3f);
    EXPECT_NEAR(v2.y, -5, 1e-3f);
    EXPECT_NEAR(v3.z, 1.5f, 1e-3f);
    EXPECT_NEAR(c.a, 0.5f, 1e-3f);
    EXPECT_EQ(c.r, 1);
}

TEST_F(TweenBasics, DelayHoldsTheValueAndTheStartIsReadWhenTheDelayEnds) {
    Box box{1};
    Tween::To(box.get(), box.set(), 0.0f, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_EQ(box.value, 1);
    box.value = 2;  // the start value is taken when the delay is over
    // The first 15 of these frames use up the delay and the other 15 cover half of the tween, from
    // 2 to 1. Had the start been read at creation, the value would be 0.5.
    Frames(30);
    EXPECT_NEAR(box.value, 1.0f, 1e-4f);
    Frames(15);
    EXPECT_EQ(box.value, 0);
}

TEST_F(TweenBasics, UnscaledTweensIgnoreTheTimeScale) {
    Box scaled, unscaled;
    Tween::FromTo(0.0f, 1.0f, 1, scaled.set()).SetEase(Ease::Linear);
    Tween::FromTo(0.0f, 1.0f, 1, unscaled.set()).SetEase(Ease::Linear).SetUpdate(true);
    // The scaled delta is 0 and the unscaled one a full frame, so only the tween with
    // SetUpdate(true) advances: 30 frames bring it to 0.5.
    Frames(30, 0.0f, kFrame);  // the game is paused: time scale 0
    EXPECT_EQ(scaled.value, 0);
    EXPECT_NEAR(unscaled.value, 0.5f, 1e-4f);
}

// ---- Loops ----

struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    int frames;  // at 60 fps over a 0.5 s tween from 0 to 1
    float expected;
    bool active;
};

TEST_F(TweenBasics, LoopsRestartOrTurnRound) {
    // One loop takes 30 frames. 45 frames are one and a half loops, which gives 0.5 in either
    // direction, so the end values are what tell Restart from Yoyo. The endless case runs 600
    // frames, exactly 20 loops, and an even number of yoyo loops is back at 0.
    const LoopCase cases[] = {
        {"restart, mid second loop", 2, LoopType::Restart, 45, 0.5f, true},
        {"restart ends at the end value", 2, LoopType::Restart, 60, 1.0f, false},
        {"yoyo, on the way back", 2, LoopType::Yoyo, 45, 0.5f, true},
        {"yoyo with even loops comes back to the start", 2, LoopType::Yoyo, 60, 0.0f, false},
        {"yoyo with odd loops ends at the end value", 3, LoopType::Yoyo, 90, 1.0f, false},
        {"endless keeps going", -1, LoopType::Yoyo, 600, 0.0f, true},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        Box box;
        Tween t = Tween::FromTo(0.0f, 1.0f, 0.5f, box.set())
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type);
        Frames(c.frames);
        EXPECT_NEAR(box.value, c.expected, 1e-4f);
        EXPECT_EQ(t.IsActive(), c.active);
        // The endless case is still active here, and its setter points at the Box that is
        // destroyed at the end of this pass.
        Reset();
    }
}

TEST_F(TweenBasics, OnCompleteWaitsForTheLastLoop) {
    int completed = 0;
    Box box;
    Tween::FromTo(0.0f, 1.0f, 0.25f, box.set()).SetLoops(3).OnComplete([&] { ++completed; });
    // Three loops of 0.25 s take 45 frames, so 44 stop one frame before the end of the last loop.
    Frames(44);
    EXPECT_EQ(completed, 0);
    Frames(1);
    EXPECT_EQ(completed, 1);
}

// ---- Killing ----

TEST_F(TweenBasics, KillEndsWithOrWithoutCompleting) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "kill completing" : "kill");
        Box box;
        int completed = 0, killed = 0;
        Tween t = Tween::FromTo(0.0f, 1.0f, 1, box.set())
                      .SetEase(Ease::Linear)
                      .OnComplete([&] { ++completed; })
                      .OnKill([&] { ++killed; });
        Frames(30);
        t.Kill(complete);
        EXPECT_FALSE(t.IsActive());
        // A plain kill leaves the value where the 30 frames brought it, 0.5, while a completing
        // kill writes the end value first.
        EXPECT_NEAR(box.value, complete ? 1.0f : 0.5f, 1e-4f);
        EXPECT_EQ(completed, complete ? 1 : 0);
        EXPECT_EQ(killed, 1);
        const float shown = box.value;
        Frames(60);
        EXPECT_EQ(box.value, shown);  // nothing moves after the kill
        t.Kill(true);                 // a dead handle does nothing
        EXPECT_EQ(completed, complete ? 1 : 0);
    }
}

TEST_F(TweenBasics, AnEndlessLoopRunsUntilKilled) {
    Box box;
    Tween t = Tween::FromTo(0.0f, 1.0f, 0.3f, box.set()).SetLoops(-1, LoopType::Restart);
    // 6000 frames are 100 s, more than 300 loops of 0.3 s.
    Frames(6000);
    EXPECT_TRUE(t.IsActive());
    t.Kill();
    Frames(1);
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweenBasics, CompletingAnEndlessLoopFinishesTheCurrentLoop) {
    Box box;
    int completed = 0;
    Tween t =
        Tween::FromTo(0.0f, 1.0f, 0.5f, box.set()).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
            ++completed;
        });
    Frames(40);  // on the way back in the second loop
    t.Complete();
    // The second yoyo loop runs from 1 to 0, so the end of the current loop is 0 and not the
    // tween's end value.
    EXPECT_EQ(box.value, 0.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenBasics, KillingFromItsOwnCallbacksIsSafe) {
    Box box;
    // The handle is declared before the tween is made so that the callback can capture it by
    // reference; it is assigned by the time the first tick calls the callback.
    Tween t;
    int updates = 0;
    t = Tween::FromTo(0.0f, 1.0f, 1, box.set()).OnUpdate([&] {
        if (++updates == 3) t.Kill();
    });
    Frames(10);
    // The kill comes in the third update, and the seven frames left must not add another.
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(Tweens::Count(), 0u);

    // Completing from its own update finishes the frame, then jumps to the end.
    Tween u;
    int completed = 0;
    // One frame alone would bring the value to about 1/60 or less of the way under a linear ease;
    // the 1 checked below comes from Complete.
    u = Tween::FromTo(0.0f, 1.0f, 1, box.set()).OnUpdate([&] { u.Complete(); }).OnComplete([&] {
        ++completed;
    });
    Frames(1);
    EXPECT_EQ(box.value, 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(u.IsActive());
}

TEST_F(TweenBasics, KillAllFromACallbackLeavesTheRunnerConsistent) {
    Box a, b;
    Tween::FromTo(0.0f, 1.0f, 0.1f, a.set()).OnComplete([] { Tweens::KillAll(); });
    Tween other = Tween::FromTo(0.0f, 1.0f, 1, b.set());
    // The first tween completes on frame 6, so KillAll runs inside Tick while the other tween is
    // still registered.
    Frames(10);
    EXPECT_FALSE(other.IsActive());
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweenBasics, PausedTweensHoldTheirValue) {
    Box box;
    Tween t = Tween::FromTo(0.0f, 1.0f, 1, box.set()).SetEase(Ease::Linear);
    Frames(30);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    // Time spent paused does not count: after these 30 frames the tween still needs the 30 that
    // follow Play.
    Frames(30);
    EXPECT_NEAR(box.value, 0.5f, 1e-4f);
    t.Play();
    Frames(30);
    EXPECT_EQ(box.value, 1.0f);
}

// ---- Targets ----

class Thing : public Object {
public:
    float alpha = 1;
};

TEST_F(TweenBasics, ATweenDiesSilentlyWithItsTarget) {
    auto thing = std::make_unique<Thing>();
    Thing* raw = thing.get();
    int callbacks = 0;
    // The lambdas hold a raw pointer that cannot tell when the object is gone. BindTo ties the
    // tween to the object's id, which lets the runner drop it before calling them again.
    Tween t = Tween::To([raw] { return raw->alpha; }, [raw](float a) { raw->alpha = a; }, 0.0f, 1)
                  .BindTo(thing->Id())
                  .OnComplete([&] { ++callbacks; })
                  .OnKill([&] { ++callbacks; });
    Frames(10);
    thing.reset();  // the setter would now write freed memory
    Frames(60);
    EXPECT_FALSE(t.IsActive());
    // Both callbacks share this counter, so 0 means that neither OnComplete nor OnKill ran.
    EXPECT_EQ(callbacks, 0);
}

TEST_F(TweenBasics, KillTargetEndsOnlyThatTargetsTweens) {
    Thing one, two;
    int completed = 0;
    Tween a = Tween::To([&] { return one.alpha; }, [&](float v) { one.alpha = v; }, 0.0f, 1)
                  .BindTo(one.Id())
                  .OnComplete([&] { ++completed; });
    Tween b = Tween::To([&] { return two.alpha; }, [&](float v) { two.alpha = v; }, 0.0f, 1)
                  .BindTo(two.Id());
    Frames(1);
    // Passing true completes the tweens it ends, hence alpha 0 and one completion; the result is
    // the number of tweens ended.
    EXPECT_EQ(Tweens::KillTarget(one.Id(), true), 1);
    EXPECT_EQ(one.alpha, 0.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(a.IsActive());
    EXPECT_TRUE(b.IsActive());
}

// ---- Order within a frame ----

TEST_F(TweenBasics, ATweenMadeInACallbackStartsOnTheNextTick) {
    Box box;
    std::vector<float> seen;
    Tween second;
    Tween::FromTo(0.0f, 1.0f, 0.1f, box.set()).OnComplete([&] {
        second = Tween::FromTo(1.0f, 2.0f, 0.5f, box.set()).SetEase(Ease::Linear);
    });
    Frames(6);  // the first one completes on this frame
    EXPECT_EQ(box.value, 1.0f);
    EXPECT_TRUE(second.IsActive());
    Frames(1);
    // One frame of a 0.5 s tween adds 1/30, giving about 1.033. Had the new tween also advanced on
    // the tick that made it, this would be about 1.067.
    EXPECT_NEAR(box.value, 1.0f + kFrame / 0.5f, 1e-4f);
}

}  // namespace
}  // namespace lantern
