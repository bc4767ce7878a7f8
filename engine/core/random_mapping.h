#pragma once
// Turns a 64-bit generator's raw output into integers in a range and reals in [0, 1)
// with our own arithmetic.  The standard distributions may differ from one library to
// the next (libstdc++ and libc++ do), so a seed mapped through them would play one game
// on the desktop and another in the browser; these give the same numbers everywhere.
#include <cstdint>

namespace lantern {

// Uniform over [minInclusive, maxInclusive]; minInclusive when the range is empty.
// Draws that would make some results more likely than others are thrown away (at most
// one in two, far fewer for small ranges), so every result is exactly as likely.
template <class Generator>
int64_t UniformInteger(Generator& generator, int64_t minInclusive, int64_t maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // The span as an unsigned count; 0 stands for all 2^64 values.
    const uint64_t span =
        static_cast<uint64_t>(maxInclusive) - static_cast<uint64_t>(minInclusive) + 1;
    uint64_t draw = generator();
    if (span != 0) {
        // 2^64 mod span: the draws below it are the uneven remainder.
        const uint64_t uneven = (0 - span) % span;
        while (draw < uneven)
            draw = generator();
        draw %= span;
    }
    return static_cast<int64_t>(static_cast<uint64_t>(minInclusive) + draw);
}

// Uniform over [0, 1): the top 53 bits of one draw, every double step equally likely.
template <class Generator>
double UniformUnit(Generator& generator) {
    return static_cast<double>(generator() >> 11) * (1.0 / 9007199254740992.0);
}

}  // namespace lantern
