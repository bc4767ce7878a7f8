#pragma once
// Random draws.  A game session has a generator of its own (RandomGenerator), through
// which every story draw goes, so games on several threads never share one.  Random is
// the generator of the thread for everything else (a loading tip).  The game never
// seeds either: they start from std::random_device; a debug option (--seed N,
// Random::Seed) seeds the thread's generator and every generator made on that thread
// after it, so a replayed run's sessions draw alike; the simulator seeds each run's
// session, and tests replace the source of their thread with a scripted one.  Both map the
// generator's output to ranges and reals with the project's own code (random_mapping.h).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace lantern {

// Where random draws come from.  Range is only called with minInclusive < maxExclusive.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual float Value() = 0;  // uniform over [0, 1], both ends included
    virtual int Range(int minInclusive, int maxExclusive) = 0;
};

// One generator: mt19937_64 and the project's mapping.  While a scripted source is set
// on this thread (Random::SetSource, ScopedRandomSource), its draws come from that.
class RandomGenerator : public RandomSource {
public:
    RandomGenerator();  // from std::random_device, or the thread's replay seed (Random::Seed)
    explicit RandomGenerator(uint64_t seed);
    void Seed(uint64_t seed);
    float Value() override;
    int Range(int minInclusive, int maxExclusive) override;

private:
    std::mt19937_64 engine_;
};

class Random {
public:
    // A float uniformly distributed over [0, 1] inclusive.
    static float Value();
    // An integer in [minInclusive, maxExclusive); an empty range returns minInclusive.
    static int Range(int minInclusive, int maxExclusive);

    // Reseeds the built-in generator, and every RandomGenerator made on this thread
    // from now on starts from the same seed, so a run can be replayed.
    static void Seed(uint64_t seed);

    // Replaces the source until ResetSource (null means the built-in generator).  Returns
    // the replacement that was active before, or null.  Per thread.
    static std::unique_ptr<RandomSource> SetSource(std::unique_ptr<RandomSource> source);
    // Returns to the built-in generator.
    static void ResetSource();
    // The scripted source set on this thread, or null.
    static RandomSource* ScriptedSource();
};

// Installs a source for as long as it lives and then restores the previous one.
class ScopedRandomSource {
public:
    explicit ScopedRandomSource(std::unique_ptr<RandomSource> source);
    ~ScopedRandomSource();
    ScopedRandomSource(const ScopedRandomSource&) = delete;
    ScopedRandomSource& operator=(const ScopedRandomSource&) = delete;

private:
    std::unique_ptr<RandomSource> previous_;
};

// A scripted source for tests.  Value returns the scripted floats in order; Range returns
// the scripted integers in order (clamped into the asked range, since a caller indexes
// with it), or, with no integers scripted, maps the next float onto the range.  Both
// lists start over when used up; an empty float list reads as 0.
class SequenceRandom : public RandomSource {
public:
    explicit SequenceRandom(std::vector<float> values, std::vector<int> integers = {});
    float Value() override;
    int Range(int minInclusive, int maxExclusive) override;

    // How many draws were made, so a test can tell that no draw happened.
    size_t DrawCount() const { return draws_; }

private:
    std::vector<float> values_;
    std::vector<int> integers_;
    size_t nextValue_ = 0;
    size_t nextInteger_ = 0;
    size_t draws_ = 0;
};

}  // namespace lantern
