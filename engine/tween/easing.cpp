/*
 * Turns an easing choice and a progress value into eased progress through a table of functions.
 * Evaluate clamps the progress, uses the enum value as the table index and calls the function
 * found there; EaseName reads the name from the same row. The rows must therefore follow the order
 * of the enum, since nothing here compares the two. The curves keep no state, so calls may come in
 * any order.
 */
#include "engine/tween/easing.h"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/core/math.h"

namespace lantern {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;                // 10 % overshoot
constexpr float kBackInOut = kBack * 1.525f;     // the same overshoot over half the time
constexpr float kElastic = 2 * kPi / 3;          // period 0.3
constexpr float kElasticInOut = 2 * kPi / 4.5f;  // period 0.45

// Four parabolas of the same steepness, each shifted to its own centre and lifted so that
// neighbours meet at height 1. The comma operator shifts t first and the formula then uses the
// shifted value: t = 0.5 falls in the second arc, becomes about -0.045 and gives 0.0156 + 0.75 =
// 0.766.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
    if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
    return t -= 2.625f / d, n * t * t + 0.984375f;
}

using Curve = float (*)(float);
// The curve is a plain function pointer, so a lambda in the table cannot capture anything. A row
// missing at the end would leave a null curve.
struct Entry {
    std::string_view name;
    Curve curve;
};

// In the order of the enum; the In/Out/InOut forms of a family sit together.
constexpr std::array<Entry, kEaseCount> kCurves{{
    {"Linear", [](float t) { return t; }},
    {"InSine", [](float t) { return 1 - std::cos(t * kPi / 2); }},
    {"OutSine", [](float t) { return std::sin(t * kPi / 2); }},
    {"InOutSine", [](float t) { return -(std::cos(kPi * t) - 1) / 2; }},
    {"InQuad", [](float t) { return t * t; }},
    {"OutQuad", [](float t) { return 1 - (1 - t) * (1 - t); }},
    {"InOutQuad", [](float t) { return t < 0.5f ? 2 * t * t : 1 - std::pow(2 - 2 * t, 2.0f) / 2; }},
    {"InCubic", [](float t) { return t * t * t; }},
    {"OutCubic", [](float t) { return 1 - std::pow(1 - t, 3.0f); }},
    {"InOutCubic",
     [](float t) { return t < 0.5f ? 4 * t * t * t : 1 - std::pow(2 - 2 * t, 3.0f) / 2; }},
    {"InQuart", [](float t) { return std::pow(t, 4.0f); }},
    {"OutQuart", [](float t) { return 1 - std::pow(1 - t, 4.0f); }},
    {"InOutQuart",
     [](float t) { return t < 0.5f ? 8 * std::pow(t, 4.0f) : 1 - std::pow(2 - 2 * t, 4.0f) / 2; }},
    {"InQuint", [](float t) { return std::pow(t, 5.0f); }},
    {"OutQuint", [](float t) { return 1 - std::pow(1 - t, 5.0f); }},
    {"InOutQuint",
     [](float t) { return t < 0.5f ? 16 * std::pow(t, 5.0f) : 1 - std::pow(2 - 2 * t, 5.0f) / 2; }},
    // Exponential curves never quite reach their ends, so the ends are pinned.
    {"InExpo", [](float t) { return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10); }},
    {"OutExpo", [](float t) { return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t); }},
    {"InOutExpo",
     [](float t) {
         if (t == 0 || t == 1) return t;
         // The halves meet at t = 0.5, where both powers are 2^0 = 1: 1 / 2 and (2 - 1) / 2.
         return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, 10 - 20 * t)) / 2;
     }},
    {"InCirc", [](float t) { return 1 - std::sqrt(1 - t * t); }},
    {"OutCirc", [](float t) { return std::sqrt(1 - (t - 1) * (t - 1)); }},
    {"InOutCirc",
     [](float t) {
         // Relies on the clamp in Evaluate: outside [0, 1] the square roots would get negative
         // arguments.
         return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                         : (std::sqrt(1 - std::pow(2 - 2 * t, 2.0f)) + 1) / 2;
     }},
    // Back: overshoots (see the header).
    {"InBack", [](float t) { return (kBack + 1) * t * t * t - kBack * t * t; }},
    {"OutBack",
     [](float t) {
         const float u = t - 1;
         return 1 + (kBack + 1) * u * u * u + kBack * u * u;
     }},
    {"InOutBack",
     [](float t) {
         constexpr float s = kBackInOut;
         const float u = 2 * t;
         return t < 0.5f ? u * u * ((s + 1) * u - s) / 2
                         : ((u - 2) * (u - 2) * ((s + 1) * (u - 2) + s) + 2) / 2;
     }},
    // Elastic: oscillates past its ends (see the header).
    {"InElastic",
     [](float t) {
         // Without this line t = 0 would give about -0.0005, since the wave is damped there but
         // not zero.
         if (t == 0 || t == 1) return t;
         return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * kElastic);
     }},
    {"OutElastic",
     [](float t) {
         if (t == 0 || t == 1) return t;
         return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * kElastic) + 1;
     }},
    {"InOutElastic",
     [](float t) {
         if (t == 0 || t == 1) return t;
         const float wave = std::sin((20 * t - 11.125f) * kElasticInOut);
         return t < 0.5f ? -std::pow(2.0f, 20 * t - 10) * wave / 2
                         : std::pow(2.0f, 10 - 20 * t) * wave / 2 + 1;
     }},
    {"InBounce", [](float t) { return 1 - OutBounce(1 - t); }},
    {"OutBounce", OutBounce},
    {"InOutBounce",
     [](float t) {
         return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
     }},
}};

// Guards the table index, because an Ease cast from an arbitrary integer can hold a value with no
// row.
bool InRange(Ease ease) {
    const int i = static_cast<int>(ease);
    return i >= 0 && i < kEaseCount;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // An ease without a row falls back to linear progress, still clamped.
    if (!InRange(ease)) return Clamp01(t);
    return kCurves[static_cast<int>(ease)].curve(Clamp01(t));
}

std::string_view EaseName(Ease ease) {
    return InRange(ease) ? kCurves[static_cast<int>(ease)].name : "?";
}

}  // namespace lantern
