#include "engine/core/random.h"

#include "engine/core/random_mapping.h"

#include <algorithm>
#include <optional>
#include <random>
#include <utility>

namespace lantern {
namespace {

// 24 random bits divided by 2^24 - 1: every float step of [0, 1] equally likely,
// and both 0 and 1 reachable, which the chance rolls rely on.
constexpr uint64_t FLOAT_BITS = 24;
constexpr float FLOAT_STEPS = static_cast<float>((uint64_t{1} << FLOAT_BITS) - 1);

// Per thread: a game on a thread of its own never shares draws with another.
struct RandomState {
    RandomGenerator engine;
    std::unique_ptr<RandomSource> replacement;

    float Value() { return replacement ? replacement->Value() : engine.Value(); }
    int Range(int minInclusive, int maxExclusive) {
        return replacement ? replacement->Range(minInclusive, maxExclusive)
                           : engine.Range(minInclusive, maxExclusive);
    }
};

RandomState& State() {
    thread_local RandomState state;
    return state;
}

// The seed a replay asked for (Random::Seed) on this thread; a generator made after it
// starts from it too, so a replayed run's sessions draw as they did before.
std::optional<uint64_t>& ReplaySeed() {
    thread_local std::optional<uint64_t> seed;
    return seed;
}

}  // namespace

RandomGenerator::RandomGenerator() {
    if (const std::optional<uint64_t>& replay = ReplaySeed()) {
        engine_.seed(*replay);
        return;
    }
    std::random_device device;
    std::seed_seq seeds{device(), device(), device(), device()};
    engine_.seed(seeds);
}

RandomGenerator::RandomGenerator(uint64_t seed) : engine_(seed) {}

void RandomGenerator::Seed(uint64_t seed) {
    engine_.seed(seed);
}

float RandomGenerator::Value() {
    if (RandomSource* scripted = Random::ScriptedSource()) return scripted->Value();
    return static_cast<float>(engine_() >> (64 - FLOAT_BITS)) / FLOAT_STEPS;
}

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    if (RandomSource* scripted = Random::ScriptedSource())
        return scripted->Range(minInclusive, maxExclusive);
    return static_cast<int>(UniformInteger(engine_, minInclusive, int64_t{maxExclusive} - 1));
}

RandomSource* Random::ScriptedSource() {
    RandomState& state = State();
    return state.replacement.get();
}

float Random::Value() {
    RandomState& state = State();
    return state.Value();
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    RandomState& state = State();
    return state.Range(minInclusive, maxExclusive);
}

void Random::Seed(uint64_t seed) {
    ReplaySeed() = seed;
    RandomState& state = State();
    state.engine.Seed(seed);
}

std::unique_ptr<RandomSource> Random::SetSource(std::unique_ptr<RandomSource> source) {
    RandomState& state = State();
    std::swap(state.replacement, source);
    return source;
}

void Random::ResetSource() {
    SetSource(nullptr);
}

ScopedRandomSource::ScopedRandomSource(std::unique_ptr<RandomSource> source)
    : previous_(Random::SetSource(std::move(source))) {}

// Scopes must end in reverse order of creation, as locals do, or an older source would be put back
// too early.
ScopedRandomSource::~ScopedRandomSource() {
    Random::SetSource(std::move(previous_));
}

SequenceRandom::SequenceRandom(std::vector<float> values, std::vector<int> integers)
    : values_(std::move(values)), integers_(std::move(integers)) {}

float SequenceRandom::Value() {
    ++draws_;
    if (values_.empty()) return 0.0f;
    float value = values_[nextValue_];
    nextValue_ = (nextValue_ + 1) % values_.size();
    return value;
}

int SequenceRandom::Range(int minInclusive, int maxExclusive) {
    if (integers_.empty()) {
        // Map through 64-bit arithmetic: the span of two ints may not fit in one.
        const int64_t span = int64_t{maxExclusive} - minInclusive;
        const float value = std::clamp(Value(), 0.0f, 1.0f);
        // For Range(0, 4), 0.5 gives 2, while 1.0 gives 4 and is cut to 3 to stay inside the
        // range. Value has already counted the draw.
        const int64_t offset =
            std::min(static_cast<int64_t>(value * static_cast<float>(span)), span - 1);
        return static_cast<int>(minInclusive + offset);
    }
    ++draws_;
    int value = integers_[nextInteger_];
    nextInteger_ = (nextInteger_ + 1) % integers_.size();
    return std::clamp(value, minInclusive, maxExclusive - 1);
}

}  // namespace lantern
