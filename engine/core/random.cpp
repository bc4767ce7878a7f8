#include "engine/core/random.h"

#include "engine/core/random_mapping.h"

#include <algorithm>
#include <mutex>
#include <random>
#include <utility>

namespace lantern {
namespace {

// 24 random bits divided by 2^24 - 1: every float step of [0, 1] equally likely,
// and both 0 and 1 reachable, which the chance rolls rely on.
constexpr uint64_t FLOAT_BITS = 24;
constexpr float FLOAT_STEPS = static_cast<float>((uint64_t{1} << FLOAT_BITS) - 1);

class EngineRandom : public RandomSource {
public:
    EngineRandom() {
        std::random_device device;
        std::seed_seq seeds{device(), device(), device(), device()};
        engine_.seed(seeds);
    }
    void Seed(uint64_t seed) { engine_.seed(seed); }
    float Value() override {
        return static_cast<float>(engine_() >> (64 - FLOAT_BITS)) / FLOAT_STEPS;
    }
    int Range(int minInclusive, int maxExclusive) override {
        return static_cast<int>(UniformInteger(engine_, minInclusive, int64_t{maxExclusive} - 1));
    }

private:
    std::mt19937_64 engine_;
};

struct RandomState {
    std::mutex mutex;
    EngineRandom engine;
    std::unique_ptr<RandomSource> replacement;

    RandomSource& Active() { return replacement ? *replacement : engine; }
};

RandomState& State() {
    thread_local RandomState state;
    return state;
}

}  // namespace

float Random::Value() {
    RandomState& state = State();
    std::lock_guard lock(state.mutex);
    return state.Active().Value();
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    RandomState& state = State();
    std::lock_guard lock(state.mutex);
    return state.Active().Range(minInclusive, maxExclusive);
}

void Random::Seed(uint64_t seed) {
    RandomState& state = State();
    std::lock_guard lock(state.mutex);
    state.engine.Seed(seed);
}

std::unique_ptr<RandomSource> Random::SetSource(std::unique_ptr<RandomSource> source) {
    RandomState& state = State();
    std::lock_guard lock(state.mutex);
    std::swap(state.replacement, source);
    return source;
}

void Random::ResetSource() {
    SetSource(nullptr);
}

ScopedRandomSource::ScopedRandomSource(std::unique_ptr<RandomSource> source)
    : previous_(Random::SetSource(std::move(source))) {}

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
