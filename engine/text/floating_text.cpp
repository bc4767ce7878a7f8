/*
 * Writes floating-point numbers as their shortest text and reads them back, by two routes that are
 * meant to agree. The hand-made route rearranges fmt's digits for writing; for reading it measures
 * the number first and then gives strtof or strtod exactly that piece. It is compiled in every
 * build, while the public functions at the end use it only under emscripten and call the standard
 * library elsewhere. Writers append to the caller's string and never clear it, and readers change
 * value only on success.
 */
#include "engine/text/floating_text.h"

#include <fmt/format.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace lantern {
namespace floating_text_detail {
namespace {

// fmt writes the shortest round-trip digits ("{}"), in a layout of its own choosing;
// they are taken apart into the digits and a power of ten, then laid out the standard's
// way.
template <typename Floating>
void AppendStandardLayout(std::string& out, Floating value) {
    // Traced for 0.00125: the digits are "000125" with pointAt 1, dropping three leading zeros
    // leaves "125" and scale -2, and 0.125 × 10^-2 is the value again.
    const std::string text = fmt::format("{}", value);
    std::string_view rest = text;
    bool negative = false;
    if (!rest.empty() && rest.front() == '-') {
        negative = true;
        rest.remove_prefix(1);
    }
    std::string digits;
    int pointAt = -1;  // digits before the decimal point
    int exponent = 0;
    for (size_t i = 0; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c >= '0' && c <= '9') {
            digits += c;
        } else if (c == '.') {
            pointAt = static_cast<int>(digits.size());
        } else if (c == 'e' || c == 'E') {
            // The copy gives atoi a terminated string; atoi takes the sign itself, so "+20" and
            // "-05" both work.
            exponent = std::atoi(std::string(rest.substr(i + 1)).c_str());
            break;
        }
    }
    // Without a point, it belongs after the last digit: "1e+20" has pointAt 1 and scale 21.
    if (pointAt < 0) pointAt = static_cast<int>(digits.size());
    // value = 0.digits × 10^(pointAt + exponent) once leading zeros are gone.
    int scale = pointAt + exponent;
    size_t lead = 0;
    // The last digit is kept even when it is '0', so zero still has one digit to print.
    while (lead + 1 < digits.size() && digits[lead] == '0') {
        ++lead;
        --scale;
    }
    digits.erase(0, lead);
    // Trailing zeros can go without touching scale, which counts from the front: 100 becomes "1"
    // with scale 3.
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    // "0.0" would arrive here with scale 0 and print as "0.0"; scale 1 sends every zero to the
    // whole-number branch, which gives "0".
    if (digits == "0") scale = 1;
    const int count = static_cast<int>(digits.size());

    std::string fixed;
    if (scale >= count) {
        // A whole number past its shortest digits is written with its exact digits, as
        // printf's %.0f would (2.9051834e10f is 29051834368); the length is the same.
        fixed = fmt::format("{:.0f}", std::fabs(value));
    } else if (scale > 0) {
        // The point falls among the digits: "12345" with scale 4 is "1234.5".
        fixed = digits.substr(0, static_cast<size_t>(scale)) + "." +
                digits.substr(static_cast<size_t>(scale));
    } else {
        fixed = "0." + std::string(static_cast<size_t>(-scale), '0') + digits;
    }
    std::string scientific = digits.substr(0, 1);
    if (count > 1) scientific += "." + digits.substr(1);
    // scale puts the point before the first digit, scientific form after it, hence one less:
    // 0.00125 has scale -2 and power -3.
    const int power = digits == "0" ? 0 : scale - 1;
    scientific += power < 0 ? "e-" : "e+";
    const int magnitude = power < 0 ? -power : power;
    // The exponent has at least two digits, as in "1e+05".
    if (magnitude < 10) scientific += '0';
    scientific += std::to_string(magnitude);

    if (negative) out += '-';
    // 10000 ties with "1e+04" at five characters and stays fixed; 100000 is longer than "1e+05"
    // and turns scientific.
    out += fixed.size() <= scientific.size() ? fixed : scientific;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Only text is folded to lower case, so word must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != word[i]) return false;
    }
    return true;
}

// The length of the longest number from_chars would take at the start of `text`, or 0.
size_t NumberLength(std::string_view text, std::chars_format format) {
    size_t at = 0;
    if (at < text.size() && text[at] == '-') ++at;
    const std::string_view body = text.substr(at);
    // The longer word is tried first, or "infinity" would end after "inf".
    if (StartsWithNoCase(body, "infinity")) return at + 8;
    if (StartsWithNoCase(body, "inf")) return at + 3;
    if (StartsWithNoCase(body, "nan")) {
        size_t end = at + 3;
        // nan(n-char-sequence)
        if (end < text.size() && text[end] == '(') {
            // A bracket that is never closed is left out: "nan(1" counts 3 characters.
            size_t close = end + 1;
            while (close < text.size() && (IsDigit(text[close]) || text[close] == '_' ||
                                           (text[close] >= 'a' && text[close] <= 'z') ||
                                           (text[close] >= 'A' && text[close] <= 'Z')))
                ++close;
            if (close < text.size() && text[close] == ')') end = close + 1;
        }
        return end;
    }
    size_t digits = 0;
    while (at < text.size() && IsDigit(text[at]))
        ++at, ++digits;
    if (at < text.size() && text[at] == '.') {
        size_t after = at + 1;
        size_t fraction = 0;
        while (after < text.size() && IsDigit(text[after]))
            ++after, ++fraction;
        // A point needs a digit on one side: "5." and ".5" are numbers, "." is not.
        if (digits + fraction > 0) {
            at = after;
            digits += fraction;
        }
    }
    if (digits == 0) return 0;
    const bool mayHaveExponent = format != std::chars_format::fixed;
    if (mayHaveExponent && at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        // The exponent counts only if digits follow, so "1e+" and "2em" both end after their first
        // digit.
        size_t after = at + 1;
        if (after < text.size() && (text[after] == '+' || text[after] == '-')) ++after;
        size_t exponentDigits = 0;
        while (after < text.size() && IsDigit(text[after]))
            ++after, ++exponentDigits;
        if (exponentDigits > 0) at = after;
    }
    return at;
}

template <typename Floating>
std::from_chars_result ReadLongest(const char* first, const char* last, Floating& value,
                                   std::chars_format format) {
    const std::string_view text(first, static_cast<size_t>(last - first));
    const size_t length = NumberLength(text, format);
    if (length == 0) return {first, std::errc::invalid_argument};
    // The copy ends where the number does, which keeps strtod from reading on: "0x10" is cut to
    // "0" and never taken as hexadecimal.
    const std::string number(text.substr(0, length));
    // strtod sets errno on failure but does not clear it on success, so an old ERANGE would be
    // mistaken for a new one.
    errno = 0;
    char* end = nullptr;
    Floating read;
    // A float is read by strtof directly, since going through double could round twice.
    if constexpr (sizeof(Floating) == sizeof(float))
        read = std::strtof(number.c_str(), &end);
    else
        read = std::strtod(number.c_str(), &end);
    // end points into the copy; its offset is carried over to the caller's range.
    const char* stop = first + (end - number.c_str());
    // strtod says ERANGE for a subnormal result too, which from_chars takes; overflow
    // and underflow to zero are out of range, and the value is left alone.
    if (errno == ERANGE && (read == 0 || std::isinf(read)))
        return {stop, std::errc::result_out_of_range};
    value = read;
    return {stop, std::errc()};
}

}  // namespace

void AppendShortestFromDigits(std::string& out, double value) {
    AppendStandardLayout(out, value);
}
// Kept apart from the double form because the shortest digits depend on the type: 0.1f widened to
// double would print as 0.10000000149011612.
void AppendShortestFromDigits(std::string& out, float value) {
    AppendStandardLayout(out, value);
}
std::from_chars_result ReadWithStrtod(const char* first, const char* last, double& value,
                                      std::chars_format format) {
    return ReadLongest(first, last, value, format);
}
std::from_chars_result ReadWithStrtod(const char* first, const char* last, float& value,
                                      std::chars_format format) {
    return ReadLongest(first, last, value, format);
}

}  // namespace floating_text_detail

#ifdef __EMSCRIPTEN__
void AppendShortestText(std::string& out, double value) {
    floating_text_detail::AppendShortestFromDigits(out, value);
}
void AppendShortestText(std::string& out, float value) {
    floating_text_detail::AppendShortestFromDigits(out, value);
}
std::from_chars_result ReadFloating(const char* first, const char* last, double& value,
                                    std::chars_format format) {
    return floating_text_detail::ReadWithStrtod(first, last, value, format);
}
std::from_chars_result ReadFloating(const char* first, const char* last, float& value,
                                    std::chars_format format) {
    return floating_text_detail::ReadWithStrtod(first, last, value, format);
}
#else
namespace {
template <typename Floating>
void AppendStandard(std::string& out, Floating value) {
    // The longest shortest form of a double has 24 characters, as in "-2.2250738585072014e-308",
    // so to_chars cannot run out of room.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}
}  // namespace
void AppendShortestText(std::string& out, double value) {
    AppendStandard(out, value);
}
void AppendShortestText(std::string& out, float value) {
    AppendStandard(out, value);
}
// from_chars leaves value unchanged on error, as ReadLongest does, so a default set beforehand
// survives in either build.
std::from_chars_result ReadFloating(const char* first, const char* last, double& value,
                                    std::chars_format format) {
    return std::from_chars(first, last, value, format);
}
std::from_chars_result ReadFloating(const char* first, const char* last, float& value,
                                    std::chars_format format) {
    return std::from_chars(first, last, value, format);
}
#endif

}  // namespace lantern
