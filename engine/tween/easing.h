#pragma once
// Easing curves from Robert Penner's equations, as pure functions of progress.
// Each maps t in [0, 1] to eased progress with f(0) = 0 and f(1) = 1.
//
// Curves that leave [0, 1] on the way (a tweened value goes past its end points):
//   Back    InBack dips below 0 first, OutBack overshoots above 1 (peak 1.1 near
//           t = 0.58) before settling, InOutBack does both.  Overshoot s = 1.70158
//           (10 %); InOutBack uses s * 1.525.
//   Elastic all three oscillate past 0 and/or 1 (period 0.3; 0.45 for InOut).
// Bounce stays within [0, 1].
#include <string_view>

namespace lantern {

// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// Eased progress at t; t outside [0, 1] is clamped.
float Evaluate(Ease ease, float t);

// The curve's name as written above ("OutBack"); "?" for a value out of range.
std::string_view EaseName(Ease ease);

}  // namespace lantern
