#pragma once
// Tween tests drive the process-wide runner by hand at 60 frames per second and leave
// it empty for the next test.
#include <gtest/gtest.h>

#include "engine/tween/tweens.h"

namespace lantern {

inline constexpr float kFrame = 1 / 60.0f;

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        Tweens::KillAll();
        Tweens::Tick(0, 0);
    }
    // Runs `n` frames; a different unscaled delta stands for a time scale.
    static void Frames(int n, float scaled = kFrame, float unscaled = kFrame) {
        for (int i = 0; i < n; ++i)
            Tweens::Tick(scaled, unscaled);
    }
};

}  // namespace lantern
