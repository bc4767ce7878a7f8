/*
 * Checks the easing functions against a table of expected values, then against two properties the
 * table does not show. Each row of kCases pairs a curve with its values at five evenly spaced
 * points, and the first test walks the rows and compares them with what Evaluate returns. The
 * other two tests call Evaluate directly, between the table's points for the overshoot and outside
 * 0 to 1 for the clamping.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/tween/easing.h"

namespace lantern {
namespace {

struct EaseCase {
    Ease ease;
    std::array<float, 5> expected;  // at t = 0, 0.25, 0.5, 0.75, 1
};

// Worked out separately from Penner's original (t, b, c, d) equations with b = 0,
// c = 1, d = 1 (Back s = 1.70158, Elastic period 0.3, or 0.45 for InOut).
constexpr EaseCase kCases[] = {
    {Ease::Linear, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
    {Ease::InSine, {0.0f, 0.07612047f, 0.2928932f, 0.6173166f, 1.0f}},
    {Ease::OutSine, {0.0f, 0.3826834f, 0.7071068f, 0.9238795f, 1.0f}},
    {Ease::InOutSine, {0.0f, 0.1464466f, 0.5f, 0.8535534f, 1.0f}},
    {Ease::InQuad, {0.0f, 0.0625f, 0.25f, 0.5625f, 1.0f}},
    {Ease::OutQuad, {0.0f, 0.4375f, 0.75f, 0.9375f, 1.0f}},
    {Ease::InOutQuad, {0.0f, 0.125f, 0.5f, 0.875f, 1.0f}},
    {Ease::InCubic, {0.0f, 0.015625f, 0.125f, 0.421875f, 1.0f}},
    {Ease::OutCubic, {0.0f, 0.578125f, 0.875f, 0.984375f, 1.0f}},
    {Ease::InOutCubic, {0.0f, 0.0625f, 0.5f, 0.9375f, 1.0f}},
    {Ease::InQuart, {0.0f, 0.00390625f, 0.0625f, 0.3164062f, 1.0f}},
    {Ease::OutQuart, {0.0f, 0.6835938f, 0.9375f, 0.9960938f, 1.0f}},
    {Ease::InOutQuart, {0.0f, 0.03125f, 0.5f, 0.96875f, 1.0f}},
    {Ease::InQuint, {0.0f, 0.0009765625f, 0.03125f, 0.2373047f, 1.0f}},
    {Ease::OutQuint, {0.0f, 0.7626953f, 0.96875f, 0.9990234f, 1.0f}},
    {Ease::InOutQuint, {0.0f, 0.015625f, 0.5f, 0.984375f, 1.0f}},
    {Ease::InExpo, {0.0f, 0.005524272f, 0.03125f, 0.1767767f, 1.0f}},
    {Ease::OutExpo, {0.0f, 0.8232233f, 0.96875f, 0.9944757f, 1.0f}},
    {Ease::InOutExpo, {0.0f, 0.015625f, 0.5f, 0.984375f, 1.0f}},
    {Ease::InCirc, {0.0f, 0.03175416f, 0.1339746f, 0.3385622f, 1.0f}},
    {Ease::OutCirc, {0.0f, 0.6614378f, 0.8660254f, 0.9682458f, 1.0f}},
    {Ease::InOutCirc, {0.0f, 0.0669873f, 0.5f, 0.9330127f, 1.0f}},
    {Ease::InBack, {0.0f, -0.06413656f, -0.0876975f, 0.1825903f, 1.0f}},
    {Ease::OutBack, {0.0f, 0.8174097f, 1.087697f, 1.064137f, 1.0f}},
    {Ease::InOutBack, {0.0f, -0.09968184f, 0.5f, 1.099682f, 1.0f}},
    {Ease::InElastic, {0.0f, -0.005524272f, -0.015625f, 0.08838835f, 1.0f}},
    {Ease::OutElastic, {0.0f, 0.9116117f, 1.015625f, 1.005524f, 1.0f}},
    {Ease::InOutElastic, {0.0f, 0.01196944f, 0.5f, 0.9880306f, 1.0f}},
    {Ease::InBounce, {0.0f, 0.02734375f, 0.234375f, 0.5273438f, 1.0f}},
    {Ease::OutBounce, {0.0f, 0.4726562f, 0.765625f, 0.9726562f, 1.0f}},
    {Ease::InOutBounce, {0.0f, 0.1171875f, 0.5f, 0.8828125f, 1.0f}},
};

TEST(Easing, MatchesPennerAtQuarterPoints) {
    // A row count that differs from kEaseCount stops the build, so the table and the count have to
    // change together.
    static_assert(std::size(kCases) == kEaseCount, "every curve has a row");
    constexpr float kPoints[] = {0, 0.25f, 0.5f, 0.75f, 1};
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(EaseName(c.ease));
        // kPoints and expected share this index, so both must list the same five points in the
        // same order: for InQuad, i = 1 compares 0.25 * 0.25 with 0.0625.
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(Evaluate(c.ease, kPoints[i]), c.expected[i], 1e-5f);
    }
}

TEST(Easing, OutBackOvershootsBeforeSettling) {
    // The overshoot peaks at 1.1 near t = 0.58; it is what makes a panel land with a
    // small bounce past its resting place.
    EXPECT_GT(Evaluate(Ease::OutBack, 0.6f), 1.09f);
    // InBack dips below its start first: at 0.3 it gives 0.09 * (2.70158 * 0.3 - 1.70158), about
    // -0.08.
    EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0.0f);
}

TEST(Easing, ClampsProgressOutsideTheUnitRange) {
    // Unclamped, OutQuad at -1 would give 1 - 2 * 2 = -3 and OutBack at 2 about 5.4, so the exact
    // 0 and 1 show that progress is held to the range.
    EXPECT_EQ(Evaluate(Ease::OutQuad, -1), 0);
    EXPECT_EQ(Evaluate(Ease::OutBack, 2), 1);
}

}  // namespace
}  // namespace lantern
