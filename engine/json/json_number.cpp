/*
 * Appends numbers to a string as text and parses text back into numbers. The append functions add
 * to `out` without clearing it; the parsers trim ASCII white space first and succeed only when all
 * that remains is one number in range.
 */
#include "engine/json/json_number.h"

#include <charconv>
#include <system_error>

#include "engine/text/floating_text.h"

namespace lantern::json_detail {
namespace {

template <typename Integer>
void AppendChars(std::string& out, Integer value) {
    // A 64-bit integer takes at most 20 characters in base 10, sign included, so to_chars cannot
    // run out of room and its error code is not checked.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

template <typename Floating>
void AppendShortestFloating(std::string& out, Floating value) {
    if (std::isnan(value)) {
        out += "NaN";
    } else if (std::isinf(value)) {
        out += value > 0 ? "Infinity" : "-Infinity";
    } else {
        AppendShortestText(out, value);
    }
}

std::string_view TrimAsciiSpace(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(kSpace);
    // For " 12 " first is 1 and last is 2, giving a length of 2.
    return text.substr(first, last - first + 1);
}

}  // namespace

void AppendShortest(std::string& out, double value) {
    AppendShortestFloating(out, value);
}
void AppendShortest(std::string& out, float value) {
    AppendShortestFloating(out, value);
}
void AppendInteger(std::string& out, std::int64_t value) {
    AppendChars(out, value);
}
void AppendInteger(std::string& out, std::uint64_t value) {
    AppendChars(out, value);
}

bool ParseIntegerText(std::string_view text, std::int64_t& value) {
    text = TrimAsciiSpace(text);
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // "12abc" stops at the a, short of `end`, and is refused; "99999999999999999999" does not fit
    // 64 bits and sets an error. from_chars also refuses a leading plus sign.
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

bool ParseNumberText(std::string_view text, double& value) {
    text = TrimAsciiSpace(text);
    const char* end = text.data() + text.size();
    const auto result = ReadFloating(text.data(), end, value);
    // Out-of-range text ("1e999") is reported as an error by from_chars; treat it
    // like any other unreadable text rather than guessing a value.
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

}  // namespace lantern::json_detail
