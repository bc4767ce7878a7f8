#pragma once
// Number <-> text conversions shared by the JSON reader and writer.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

namespace lantern::json_detail {

// Appends the shortest text that reads back as exactly `value` ("0.1", "12", "1e+20").
// A non-finite value appends "NaN", "Infinity" or "-Infinity".
void AppendShortest(std::string& out, double value);
void AppendShortest(std::string& out, float value);

void AppendInteger(std::string& out, std::int64_t value);
void AppendInteger(std::string& out, std::uint64_t value);

// Parses numeric text such as "12", "-3" or "0.25", ignoring surrounding ASCII
// white space.  Returns false for anything else (the caller keeps its default).
bool ParseIntegerText(std::string_view text, std::int64_t& value);
bool ParseNumberText(std::string_view text, double& value);

// Saturating conversions: out-of-range values clamp to the nearest limit and
// NaN becomes 0, so no input can cause an undefined conversion.
template <typename Int>
Int ClampToInteger(std::int64_t value) {
    using Limits = std::numeric_limits<Int>;
    if (value < 0) {
        if constexpr (std::is_signed_v<Int>) {
            return value < static_cast<std::int64_t>(Limits::min()) ? Limits::min()
                                                                    : static_cast<Int>(value);
        } else {
            return 0;
        }
    }
    if (static_cast<std::uint64_t>(value) > static_cast<std::uint64_t>(Limits::max())) {
        return Limits::max();
    }
    return static_cast<Int>(value);
}

template <typename Int>
Int ClampToInteger(std::uint64_t value) {
    using Limits = std::numeric_limits<Int>;
    if (value > static_cast<std::uint64_t>(Limits::max())) return Limits::max();
    return static_cast<Int>(value);
}

// Whole part of `value` (truncated toward zero), clamped.
template <typename Int>
Int ClampToInteger(double value) {
    using Limits = std::numeric_limits<Int>;
    if (std::isnan(value)) return 0;
    // Both limits as doubles: min is exact (a power of two or 0); max + 1 is a power of two.
    const double low = static_cast<double>(Limits::min());
    const double high = static_cast<double>(Limits::max() / 2 + 1) * 2.0;
    if (value <= low) return Limits::min();
    if (value >= high) return Limits::max();
    return static_cast<Int>(value);
}

// Values beyond the float range become infinities, as IEEE rounding would give: only
// from half a unit above the largest float on, so that the largest float written out
// ("3.4028235e+38", a little above it as a double) reads back as itself.
inline float ClampToFloat(double value) {
    constexpr double kMax = std::numeric_limits<float>::max();
    constexpr double kRoundsToInfinity = 0x1.ffffffp+127;  // kMax + half its last unit
    if (value >= kRoundsToInfinity) return std::numeric_limits<float>::infinity();
    if (value <= -kRoundsToInfinity) return -std::numeric_limits<float>::infinity();
    // Between the two the nearest float is the largest; a cast would be out of range.
    if (value > kMax) return std::numeric_limits<float>::max();
    if (value < -kMax) return -std::numeric_limits<float>::max();
    return static_cast<float>(value);
}

}  // namespace lantern::json_detail
