/*
 * Looks a character up in one of two fixed lists; one found in neither, such as a letter, may
 * start or end a line.
 */
#include "engine/text/line_break_rules.h"

#include <string_view>

namespace lantern {
namespace {

constexpr std::u32string_view CLOSING = U"，。、；：？！）》」』】〕〉〗｝］”’…·・．｡,.;:?!)]}%％";
constexpr std::u32string_view OPENING = U"（《「『【〔〈〖｛［“‘([{";

}  // namespace

bool CannotStartLine(char32_t codepoint) {
    return CLOSING.find(codepoint) != std::u32string_view::npos;
}

bool CannotEndLine(char32_t codepoint) {
    return OPENING.find(codepoint) != std::u32string_view::npos;
}

}  // namespace lantern
