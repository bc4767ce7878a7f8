// The web build's own float text (fmt's digits laid out the standard's way, strtod behind
// a from_chars scanner) must write and read exactly what std::to_chars and
// std::from_chars do, or a save or a simulator report would differ between builds.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/text/floating_text.h"

namespace lantern {
namespace {

using floating_text_detail::AppendShortestFromDigits;
using floating_text_detail::ReadWithStrtod;

// std::to_chars writes no terminating zero, so the string is cut at the end pointer it returns.
// The longest shortest-form double takes 24 characters, as in -1.7976931348623157e+308, so 64
// leaves room to spare.
template <typename Floating>
std::string Standard(Floating value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

template <typename Floating>
std::string Ours(Floating value) {
    std::string out;
    AppendShortestFromDigits(out, value);
    return out;
}

TEST(FloatingText, WritesWhatToCharsWrites) {
    // Many of these sit where to_chars changes between fixed and scientific: the shorter text wins
    // and a tie goes to fixed. So 1e-4 becomes 1e-04 (5 characters against the 6 of 0.0001), while
    // 0.0001234 stays fixed at 9 characters either way.
    const std::vector<double> picked = {0.0,
                                        -0.0,
                                        1.0,
                                        -1.0,
                                        0.1,
                                        0.5,
                                        1.5,
                                        100.0,
                                        1e15,
                                        1e16,
                                        1e17,
                                        1e20,
                                        1e21,
                                        1e22,
                                        1e-4,
                                        1e-5,
                                        1e-7,
                                        0.0001234,
                                        123456.0,
                                        1234567.0,
                                        3.14159,
                                        2.5e-10,
                                        1e300,
                                        5e-324,
                                        1.7976931348623157e308,
                                        0.3,
                                        12.0,
                                        120.0,
                                        1200.0,
                                        0.012,
                                        60.0,
                                        1.0 / 60.0,
                                        9.999999999999999e22};
    for (double value : picked) {
        SCOPED_TRACE(Standard(value));
        EXPECT_EQ(Ours(value), Standard(value));
        // A float has its own shortest digits: 0.1f is written 0.1, yet widened to a double it
        // would need 0.10000000149011612. 1e300 and the largest double do not fit a float and
        // become infinity, which the check below leaves out.
        const auto narrow = static_cast<float>(value);
        if (std::isfinite(narrow)) {
            EXPECT_EQ(Ours(narrow), Standard(narrow));
        }
    }
    // Every magnitude, both widths, from bit patterns.
    std::mt19937_64 bits(7);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t raw = bits();
        double d;
        // Random bits spread the exponents evenly, which numbers drawn from a range would not.
        std::memcpy(&d, &raw, sizeof d);
        const auto raw32 = static_cast<std::uint32_t>(raw >> 17);
        float f;
        std::memcpy(&f, &raw32, sizeof f);
        // About one pattern in 2048 has every exponent bit set and is an infinity or a NaN, with
        // no digits to compare.
        if (std::isfinite(d)) {
            ASSERT_EQ(Ours(d), Standard(d));
        }
        if (std::isfinite(f)) {
            ASSERT_EQ(Ours(f), Standard(f));
        }
    }
}

TEST(FloatingText, ReadsWhatFromCharsReads) {
    struct Case {
        const char* text;
        std::chars_format format;
    };
    // strtod alone would skip the leading space, take the plus sign and read 0x1A as 26;
    // from_chars refuses the first two and reads the third as 0, stopping at the x. An exponent
    // without digits is not part of the number, so 1e reads as 1 with the e left over.
    const Case cases[] = {
        {"1.5", std::chars_format::general},
        {"-0.25x", std::chars_format::general},
        {"1e3", std::chars_format::general},
        {"1e3", std::chars_format::fixed},
        {"1e", std::chars_format::general},
        {"1e+", std::chars_format::general},
        {".5", std::chars_format::general},
        {"5.", std::chars_format::general},
        {".", std::chars_format::general},
        {"", std::chars_format::general},
        {"+1", std::chars_format::general},
        {" 1", std::chars_format::general},
        {"-", std::chars_format::general},
        {"0x1A", std::chars_format::general},
        {"inf", std::chars_format::general},
        {"-Infinity", std::chars_format::general},
        {"nan", std::chars_format::general},
        {"1e999", std::chars_format::general},
        {"12abc", std::chars_format::general},
        {"0.1000000000000000055511151231257827", std::chars_format::general},
        {"3.4028235e38", std::chars_format::general},
        {"100", std::chars_format::fixed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const char* last = c.text + std::strlen(c.text);
        double standard = 42, ours = 42;
        const auto a = std::from_chars(c.text, last, standard, c.format);
        const auto b = ReadWithStrtod(c.text, last, ours, c.format);
        EXPECT_EQ(a.ec, b.ec);
        // Offsets show where each reader stopped: 2 for 12abc, 5 for -0.25x, and 0 where nothing
        // matched.
        EXPECT_EQ(a.ptr - c.text, b.ptr - c.text);
        // After an error only the code and the offset count. NaN never equals itself, so its value
        // is left out too.
        if (a.ec == std::errc() && !std::isnan(standard)) {
            EXPECT_EQ(standard, ours);
        }
        // The float is read straight from the text, since going through a double would round twice
        // and could land on a neighbouring float.
        float standardF = 42, oursF = 42;
        const auto fa = std::from_chars(c.text, last, standardF, c.format);
        const auto fb = ReadWithStrtod(c.text, last, oursF, c.format);
        EXPECT_EQ(fa.ec, fb.ec);
        EXPECT_EQ(fa.ptr - c.text, fb.ptr - c.text);
        if (fa.ec == std::errc() && !std::isnan(standardF)) {
            EXPECT_EQ(standardF, oursF);
        }
    }
    // What the writer writes reads back through both.
    std::mt19937_64 bits(11);
    for (int i = 0; i < 5000; ++i) {
        const std::uint64_t raw = bits();
        double d;
        std::memcpy(&d, &raw, sizeof d);
        if (!std::isfinite(d)) continue;
        const std::string text = Standard(d);
        double back = 0;
        const auto r = ReadWithStrtod(text.data(), text.data() + text.size(), back,
                                      std::chars_format::general);
        ASSERT_EQ(r.ec, std::errc()) << text;
        // The shortest digits still single out one double, so a correct reader returns exactly d
        // and no tolerance is allowed.
        ASSERT_EQ(back, d) << text;
    }
}

}  // namespace
}  // namespace lantern
