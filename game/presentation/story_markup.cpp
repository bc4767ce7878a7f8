#include "game/presentation/story_markup.h"

#include "engine/text/regex.h"

namespace lantern {

std::string ParseCustomMarkup(std::string_view text) {
    if (text.empty()) return std::string(text);
    // Compiled once: every page, option label and outcome text passes through here.
    static const Regex boldPair("￥([^￥]+)￥");
    static const Regex highlightPair("\\*([^\\*]+)\\*");
    std::string result = boldPair.Replace(text, "<b><color=#844121>$1</color></b>");
    return highlightPair.Replace(result, "<color=#AD5400>$1</color>");
}

}  // namespace lantern
