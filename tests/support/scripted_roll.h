#pragma once
// A scripted chance roll: the flow rolls an augment's chance itself, so a test that wants
// a success or a failure scripts the draw rather than the chance.  The first draw is
// `roll`; every later one (the numbers drawn into clues after it) is 0, the lowest of
// any range, as the playthroughs' everyday source draws.
#include <memory>

#include "engine/core/random.h"

namespace lantern::testing {

class OneRoll : public RandomSource {
public:
    explicit OneRoll(float roll) : roll_(roll) {}
    float Value() override {
        const float value = used_ ? 0.0f : roll_;
        used_ = true;
        return value;
    }
    int Range(int minInclusive, int) override {
        used_ = true;
        return minInclusive;
    }

private:
    float roll_;
    bool used_ = false;
};

// 0 beats any chance above 0; 1 fails any chance below certainty.
inline constexpr float ROLL_SUCCEEDS = 0.0f;
inline constexpr float ROLL_FAILS = 1.0f;

}  // namespace lantern::testing
