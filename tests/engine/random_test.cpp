#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

namespace lantern {
namespace {

TEST(Random, ValueStaysInsideTheClosedUnitInterval) {
    Random::Seed(12345);
    // Each bound starts at the opposite end of the interval, so the draws have to pull it
    // outwards.
    float low = 1.0f;
    float high = 0.0f;
    for (int i = 0; i < 100000; ++i) {
        const float value = Random::Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        low = std::min(low, value);
        high = std::max(high, value);
    }
    // A broken scaling (always 0, or only half the interval) shows here.
    EXPECT_LT(low, 0.01f);
    EXPECT_GT(high, 0.99f);
}

TEST(Random, RangeIsHalfOpenAndCoversEveryValue) {
    Random::Seed(7);
    std::array<int, 5> counts{};
    for (int i = 0; i < 10000; ++i) {
        const int value = Random::Range(3, 8);
        ASSERT_GE(value, 3);
        ASSERT_LT(value, 8);
        // Maps 3..7 onto 0..4. The two asserts above end the test before a stray value could index
        // outside the array.
        ++counts[value - 3];
    }
    // An even spread gives about 2000 draws a value, so 1000 leaves wide slack, yet a value that
    // is never drawn still fails.
    for (int count : counts)
        EXPECT_GT(count, 1000);
}

TEST(Random, EmptyOrReversedRangeReturnsItsStart) {
    struct Case {
        int a, b;
    };
    // In the last pair b - a does not fit in an int, so finding the range empty by subtracting
    // would overflow.
    for (const Case& c : {Case{4, 4}, Case{9, 2}, Case{INT_MAX, INT_MIN}}) {
        EXPECT_EQ(Random::Range(c.a, c.b), c.a) << c.a << ".." << c.b;
    }
}

TEST(Random, SameSeedReplaysTheSameDraws) {
    // Each entry adds a float draw to an integer draw, so both kinds have to replay.
    auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 20; ++i)
            values.push_back(Random::Value() + Random::Range(0, 100));
        return values;
    };
    Random::Seed(99);
    const auto first = draw();
    Random::Seed(99);
    EXPECT_EQ(draw(), first);
}

// A replayed run (--seed) makes its game sessions after the seed: each session's own
// generator starts from it, so the session draws as it did the last time.
TEST(Random, GeneratorsMadeAfterASeedStartFromIt) {
    auto draw = [](RandomGenerator& generator) {
        std::vector<float> values;
        for (int i = 0; i < 20; ++i)
            values.push_back(generator.Value() + generator.Range(0, 100));
        return values;
    };
    RandomGenerator seeded(41);
    const auto expected = draw(seeded);
    Random::Seed(41);
    Random::Value();  // the thread's own draws do not move a later generator
    RandomGenerator first, second;
    EXPECT_EQ(draw(first), expected);
    EXPECT_EQ(draw(second), expected);
}

TEST(Random, ScopedSequenceReplacesAndThenRestoresTheSource) {
    Random::Seed(5);
    const float expected = Random::Value();
    Random::Seed(5);
    {
        // Floats and integers are separate lists, each with its own position: 40 is cut to 9 and
        // -3 to 0 for the range 0..10.
        ScopedRandomSource scripted(std::make_unique<SequenceRandom>(
            std::vector<float>{0.25f, 1.0f}, std::vector<int>{2, 40, -3}));
        EXPECT_EQ(Random::Value(), 0.25f);
        EXPECT_EQ(Random::Value(), 1.0f);
        EXPECT_EQ(Random::Value(), 0.25f);  // starts over
        EXPECT_EQ(Random::Range(0, 10), 2);
        EXPECT_EQ(Random::Range(0, 10), 9);  // clamped into the asked range
        EXPECT_EQ(Random::Range(0, 10), 0);
    }
    // The built-in generator was not drawn from while the script was active.
    EXPECT_EQ(Random::Value(), expected);
}

TEST(Random, SequenceWithoutIntegersMapsItsFloatsOntoTheRange) {
    // With no integer list each Range call uses up one float: 0.5 over 10..20 gives 10 + 0.5 * 10
    // = 15.
    SequenceRandom source({0.0f, 0.5f, 1.0f});
    EXPECT_EQ(source.Range(10, 20), 10);
    EXPECT_EQ(source.Range(10, 20), 15);
    EXPECT_EQ(source.Range(10, 20), 19);  // 1.0 is inclusive, the range end is not
    EXPECT_EQ(source.DrawCount(), 3u);
}

}  // namespace
}  // namespace lantern
