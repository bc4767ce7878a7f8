/*
 * Builds the text of a "continue" page and decides whether it holds anything to read. Both
 * functions rely on the same pair of line tags, which the blank check strips again.
 */
#include "game/presentation/continue_text.h"

#include "engine/text/format.h"
#include "engine/text/white_space.h"
#include "game/presentation/story_markup.h"

namespace lantern {
namespace {

// `part` must not be empty: the search resumes where the cut was made, so an empty part would be
// found there forever.
void EraseAll(std::string& text, std::string_view part) {
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

}  // namespace

std::string ComposeContinueText(std::string_view description,
                                const std::optional<NegativeEffectsInfo>& negativeInfo) {
    std::string text = ParseCustomMarkup(description);
    if (!negativeInfo) return text;
    const std::string open = "\n" + std::string(HP_LINE_OPEN);
    const std::string close(HP_LINE_CLOSE);
    if (negativeInfo->rewardHpChange > 0)
        text += open + FormatText("恢复心力+{0}", negativeInfo->rewardHpChange) + close;
    // The number brings its own minus sign: -3 gives "扣除心力-3".
    if (negativeInfo->rewardHpChange < 0)
        text += open + FormatText("扣除心力{0}", negativeInfo->rewardHpChange) + close;
    if (negativeInfo->skillHpCost > 0)
        text +=
            open +
            FormatText("【{0}】生效 心力-{1}", negativeInfo->skillName, negativeInfo->skillHpCost) +
            close;
    // An added line ends in its closing tag, so this trims only when every amount is zero.
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

bool IsContinueTextBlank(std::string_view composedText) {
    std::string visible(composedText);
    EraseAll(visible, HP_LINE_OPEN);
    EraseAll(visible, HP_LINE_CLOSE);
    return IsBlank(visible);
}

}  // namespace lantern
