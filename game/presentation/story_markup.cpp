/*
 * Turns the story's paired marks into rich-text tags with two regex passes, the second working on
 * the result of the first.
 */
#include "game/presentation/story_markup.h"

#include "engine/text/regex.h"
#include "game/core/palette.h"

namespace lantern {

std::string ParseCustomMarkup(std::string_view text) {
    if (text.empty()) return std::string(text);
    // Compiled once: every page, option label and outcome text passes through here.
    static const Regex boldPair("￥([^￥]+)￥");
    static const Regex highlightPair("\\*([^\\*]+)\\*");
    static const std::string boldTags =
        "<b><color=" + std::string(palette::MARKUP_BOLD_HEX) + ">$1</color></b>";
    static const std::string highlightTags =
        "<color=" + std::string(palette::MARKUP_HIGHLIGHT_HEX) + ">$1</color>";
    // An asterisk pair inside a yen pair survives this pass and gets its colour in the next,
    // within the bold.
    std::string result = boldPair.Replace(text, boldTags);
    return highlightPair.Replace(result, highlightTags);
}

}  // namespace lantern
