#pragma once
// Whole-number arithmetic on values that come from tables and save files.  A stored
// 2147483647 plus a gain must not wrap (signed overflow is undefined behaviour in C++),
// so sums stop at the 32-bit limits instead.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace lantern {

inline int32_t SaturatingAdd(int32_t a, int32_t b) {
    const int64_t sum = static_cast<int64_t>(a) + static_cast<int64_t>(b);
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

inline int32_t SaturatingSubtract(int32_t a, int32_t b) {
    const int64_t difference = static_cast<int64_t>(a) - static_cast<int64_t>(b);
    return static_cast<int32_t>(std::clamp<int64_t>(difference, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace lantern
