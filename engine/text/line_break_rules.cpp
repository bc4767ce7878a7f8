#include "engine/text/line_break_rules.h"

#include <string_view>

namespace lantern {
namespace {

constexpr std::u32string_view CLOSING =
    U"，。、；：？！）》」』】〕〉〗｝］”’…‥⋯·・．｡,.;:?!)]}%％-";
constexpr std::u32string_view OPENING = U"（《「『【〔〈〖｛［“‘([{";
// The em dash, the horizontal bar some fonts draw for it, and the ellipses.
constexpr std::u32string_view DOUBLED = U"—―…‥⋯";
// Signs that belong to the number they stand in or before: "3.5", "1,000", "-2".
constexpr std::u32string_view NUMBER_JOINERS = U".,:/+-";

bool IsAsciiLetterOrDigit(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\u3000';
}

}  // namespace

bool CannotStartLine(char32_t codepoint) {
    return CLOSING.find(codepoint) != std::u32string_view::npos;
}

bool CannotEndLine(char32_t codepoint) {
    return OPENING.find(codepoint) != std::u32string_view::npos;
}

bool IsDoubledMark(char32_t codepoint) {
    return DOUBLED.find(codepoint) != std::u32string_view::npos;
}

bool CanBreakBetweenIgnoringWords(char32_t before, char32_t after) {
    if (CannotStartLine(after) || CannotEndLine(before)) return false;
    if (before == after && IsDoubledMark(before)) return false;
    // A space ends the line it follows; a line never starts with one.
    return !IsSpace(after);
}

bool CanBreakBetween(char32_t before, char32_t after) {
    if (!CanBreakBetweenIgnoringWords(before, after)) return false;
    if (IsAsciiLetterOrDigit(before) && IsAsciiLetterOrDigit(after)) return false;
    const bool digitAfter = after >= U'0' && after <= U'9';
    return !(digitAfter && NUMBER_JOINERS.find(before) != std::u32string_view::npos);
}

bool MayHangInMargin(char32_t codepoint) {
    return (CannotStartLine(codepoint) && !IsDoubledMark(codepoint)) || IsSpace(codepoint);
}

}  // namespace lantern
