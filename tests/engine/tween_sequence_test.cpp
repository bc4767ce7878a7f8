#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/tween.h"
#include "engine/tween/tweens.h"
#include "tests/engine/tween_fixture.h"

namespace lantern {
namespace {

using Sequences = TweenTest;

Tween Wait(float seconds, float* value) {
    return Tween::FromTo(0.0f, 1.0f, seconds, [value](float v) { *value = v; })
        .SetEase(Ease::Linear);
}

// 0.4 s, then 0.6 s together with 0.3 s, then 0.3 s: 1.3 s, which is 78 frames at
// 60 fps.  78 float deltas of 1/60 do not sum to 1.3 exactly; ends within 1e-5 s count.
TEST_F(Sequences, StepsFollowEachOtherToTheFrame) {
    float a = 0, b = 0, c = 0, d = 0;
    int completedOnFrame = 0, frame = 0;
    std::vector<std::string> order;
    Sequence s = Sequence::Create()
                     .Append(Wait(0.4f, &a).OnComplete([&] { order.push_back("a"); }))
                     .Append(Wait(0.6f, &b).OnComplete([&] { order.push_back("b"); }))
                     .Join(Wait(0.3f, &c).OnComplete([&] { order.push_back("c"); }))
                     .Append(Wait(0.3f, &d).OnComplete([&] { order.push_back("d"); }))
                     .OnComplete([&] { completedOnFrame = frame; });
    for (frame = 1; frame <= 100 && s.IsActive(); ++frame) {
        Tweens::Tick(kFrame, kFrame);
        if (frame == 24) {
            EXPECT_EQ(order, std::vector<std::string>{"a"});
        } else if (frame == 42) {
            EXPECT_NEAR(b, 0.5f, 1e-4f);  // b and c both started at 0.4 s
            EXPECT_NEAR(c, 1.0f, 1e-4f);
        }
    }
    EXPECT_EQ(completedOnFrame, 78);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "c", "b", "d"}));
    EXPECT_EQ(d, 1.0f);
}

TEST_F(Sequences, LeftoverTimeCarriesIntoTheNextStep) {
    float a = 0, b = 0;
    Sequence::Create().Append(Wait(0.25f, &a)).Append(Wait(1, &b));
    Tweens::Tick(0.5f, 0.5f);  // a long frame: 0.25 s are left over for b
    EXPECT_EQ(a, 1.0f);
    EXPECT_NEAR(b, 0.25f, 1e-5f);
}

TEST_F(Sequences, CallbacksFireOnceAtTheirTime) {
    std::vector<std::pair<std::string, int>> fired;
    int frame = 0;
    auto note = [&](const char* name) {
        return [&fired, &frame, name] { fired.emplace_back(name, frame); };
    };
    float a = 0;
    Sequence::Create()
        .AppendCallback(note("start"))
        .Append(Wait(0.5f, &a))
        .AppendCallback(note("after a"))
        .AppendInterval(0.5f)
        .AppendCallback(note("end"))
        .InsertCallback(0.25f, note("inserted"));
    for (frame = 1; frame <= 120; ++frame)
        Tweens::Tick(kFrame, kFrame);
    const std::vector<std::pair<std::string, int>> expected = {
        {"start", 1}, {"inserted", 15}, {"after a", 30}, {"end", 60}};
    EXPECT_EQ(fired, expected);
}

TEST_F(Sequences, YoyoLoopsPlayBackwardsToTheStart) {
    float x = 0;
    int ups = 0;
    Sequence s =
        Sequence::Create()
            .Append(Tween::FromTo(0.0f, 10.0f, 0.5f, [&](float v) { x = v; }).SetEase(Ease::Linear))
            .Append(
                Tween::FromTo(10.0f, 20.0f, 0.5f, [&](float v) { x = v; }).SetEase(Ease::Linear))
            .InsertCallback(0.75f, [&] { ++ups; })
            .SetLoops(2, LoopType::Yoyo);
    Frames(90);  // 0.5 s into the way back
    EXPECT_NEAR(x, 10.0f, 1e-3f);
    Frames(30);
    EXPECT_EQ(x, 0.0f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(ups, 1);  // callbacks fire only while playing forwards
}

TEST_F(Sequences, RestartLoopsShowTheStartAgainAndRefireCallbacks) {
    float x = 0, alpha = 1;
    int starts = 0;
    Sequence::Create()
        .AppendCallback([&] { ++starts; })
        .Append(Tween::FromTo(0.0f, 30.0f, 0.3f, [&](float v) { x = v; }))
        .Append(Tween::FromTo(1.0f, 0.0f, 0.3f, [&](float v) { alpha = v; }))
        .SetLoops(3, LoopType::Restart);
    Frames(39);  // 0.05 s into the second loop
    EXPECT_EQ(starts, 2);
    EXPECT_LT(x, 30.0f);
    EXPECT_EQ(alpha, 1.0f);  // the second step is back at its start
    Frames(69);
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(x, 30.0f);
    EXPECT_EQ(alpha, 0.0f);
}

TEST_F(Sequences, AnEndlessSequenceStopsWhenKilled) {
    float y = 0;
    Sequence s =
        Sequence::Create()
            .Append(
                Tween::FromTo(0.0f, 30.0f, 0.3f, [&](float v) { y = v; }).SetEase(Ease::InOutSine))
            .Append(
                Tween::FromTo(30.0f, 0.0f, 0.3f, [&](float v) { y = v; }).SetEase(Ease::InOutSine))
            .SetLoops(-1);
    Frames(60 * 60);
    EXPECT_TRUE(s.IsPlaying());
    s.Kill();
    const float shown = y;
    Frames(10);
    EXPECT_EQ(y, shown);
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(Sequences, KillCompletingJumpsEveryStepToItsEnd) {
    float a = 0, b = 0;
    int calls = 0;
    Sequence s = Sequence::Create()
                     .Append(Wait(1, &a))
                     .AppendCallback([&] { ++calls; })
                     .Append(Wait(1, &b))
                     .OnComplete([&] { ++calls; });
    Frames(10);
    s.Kill(true);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(calls, 2);
}

TEST_F(Sequences, LoopedAndNestedStepsTakeTheirWholeLength) {
    float x = 0, scale = 1, after = 0, inner = 0;
    Sequence nested = Sequence::Create().Append(Wait(0.2f, &inner)).AppendInterval(0.1f);
    Sequence::Create()
        .Append(Tween::FromTo(0.0f, 80.0f, 0.3f, [&](float v) { x = v; }).SetEase(Ease::InOutSine))
        .Join(Tween::FromTo(1.0f, 1.1f, 0.2f, [&](float v) { scale = v; })
                  .SetLoops(2, LoopType::Yoyo))  // up and back: 0.4 s
        .Append(nested)
        .Append(Wait(0.1f, &after));
    Frames(12);  // 0.2 s: the scale is at its peak
    EXPECT_NEAR(scale, 1.1f, 1e-5f);
    Frames(12);  // 0.4 s: back, and the nested sequence starts
    EXPECT_EQ(scale, 1.0f);
    EXPECT_EQ(x, 80.0f);
    EXPECT_NEAR(inner, 0.0f, 1e-5f);  // just started
    Frames(12);  // 0.6 s: the nested sequence's first step is done
    EXPECT_EQ(inner, 1.0f);
    EXPECT_EQ(after, 0.0f);
    Frames(12);  // 0.8 s: everything done
    EXPECT_EQ(after, 1.0f);
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(Sequences, StepsAreTakenOverAndCannotBeReused) {
    float a = 0;
    Tween step = Wait(0.5f, &a);
    Sequence first = Sequence::Create().Append(step);
    Sequence second = Sequence::Create().Append(step);  // refused with a warning
    first.Append(first);                                // so is a sequence into itself
    EXPECT_EQ(Tweens::Count(), 2u);                     // the two sequences only
    step.Kill();                                        // the sequence controls its steps
    Frames(30);
    EXPECT_EQ(a, 1.0f);
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(step.IsActive());
}

}  // namespace
}  // namespace lantern
