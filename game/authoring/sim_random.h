#pragma once
// The simulator's own draws: the same on every machine and library (the standard
// distributions are not), one stream per run, derived from the seed and the run's
// index alone, so a run plays the same wherever and in whatever order it is played.
#include <cstddef>
#include <cstdint>

namespace lantern {

// SplitMix64: a fast, well-mixed 64-bit stream.
class SimRandom {
public:
    explicit SimRandom(uint64_t seed) : state_(seed) {}

    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Uniform in [0, count); 0 when count is 0.
    size_t Below(size_t count) {
        if (count == 0) return 0;
        // The bias of a remainder is below 2^-50 for the handful of choices on offer.
        return static_cast<size_t>(Next() % count);
    }

    // The seed of run `index` of a simulation seeded with `seed`.
    static uint64_t RunSeed(uint64_t seed, int64_t index) {
        SimRandom mix(seed ^ (0xD1B54A32D192ED03ULL * (static_cast<uint64_t>(index) + 1)));
        return mix.Next();
    }

private:
    uint64_t state_;
};

}  // namespace lantern
