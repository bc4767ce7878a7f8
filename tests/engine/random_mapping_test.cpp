#include "engine/core/random_mapping.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "engine/core/random.h"

namespace lantern {
namespace {

// Hands out scripted raw draws, so a test can see which ones the mapping rejects.
struct ScriptedBits {
    std::vector<uint64_t> draws;
    size_t next = 0;
    uint64_t operator()() { return draws.at(next++); }
};

TEST(RandomMapping, RejectsOnlyTheUnevenRemainder) {
    constexpr uint64_t MAX = std::numeric_limits<uint64_t>::max();
    struct Case {
        int64_t low, high;
        std::vector<uint64_t> draws;
        int64_t expected;
        size_t used;
    };
    // 2^64 mod 3 is 1, so the draw 0 alone is thrown away for a span of three; a span of
    // a power of two is never uneven; the full span hands the draw back unchanged.
    const Case cases[] = {
        {10, 12, {0, 5}, 12, 2},
        {10, 12, {1}, 11, 1},
        {10, 12, {MAX}, 10, 1},
        {0, 7, {0}, 0, 1},
        {-4, 3, {13}, 1, 1},
        {std::numeric_limits<int64_t>::min(),
         std::numeric_limits<int64_t>::max(),
         {0},
         std::numeric_limits<int64_t>::min(),
         1},
        {5, 5, {}, 5, 0},
        {9, 2, {}, 9, 0},
    };
    for (const Case& c : cases) {
        ScriptedBits bits{c.draws};
        EXPECT_EQ(UniformInteger(bits, c.low, c.high), c.expected) << c.low << ".." << c.high;
        EXPECT_EQ(bits.next, c.used) << c.low << ".." << c.high;
    }
}

TEST(RandomMapping, UnitRealUsesTheTopBitsAndNeverReachesOne) {
    ScriptedBits bits{{0, std::numeric_limits<uint64_t>::max(), uint64_t{1} << 63}};
    EXPECT_EQ(UniformUnit(bits), 0.0);
    EXPECT_LT(UniformUnit(bits), 1.0);
    EXPECT_EQ(UniformUnit(bits), 0.5);
}

// The same seed must give these numbers on every standard library and platform: a
// change here changes every seeded replay, simulator report and soak.
TEST(RandomMapping, SeededDrawsAreTheRecordedOnes) {
    std::mt19937_64 generator(20270104);
    std::vector<int64_t> dice;
    for (int i = 0; i < 12; ++i)
        dice.push_back(UniformInteger(generator, 1, 6));
    EXPECT_EQ(dice, (std::vector<int64_t>{5, 4, 3, 6, 3, 6, 4, 6, 1, 1, 5, 6}));

    Random::Seed(42);
    std::vector<int> picks;
    for (int i = 0; i < 8; ++i)
        picks.push_back(Random::Range(0, 1000));
    EXPECT_EQ(picks, (std::vector<int>{406, 824, 450, 662, 381, 428, 536, 144}));
}

}  // namespace
}  // namespace lantern
