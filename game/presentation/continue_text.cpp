#include "game/presentation/continue_text.h"

#include <unicode/uchar.h>

#include "engine/text/format.h"
#include "engine/text/utf.h"
#include "game/presentation/story_markup.h"

namespace lantern {
namespace {

void EraseAll(std::string& text, std::string_view part) {
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

// Any Unicode white space: the story indents with the ideographic space (U+3000), and a
// text of nothing but such spaces has nothing to read either.
bool IsBlank(const std::string& text) {
    for (size_t pos = 0; pos < text.size();) {
        if (!u_isUWhiteSpace(static_cast<UChar32>(DecodeUtf8(text, pos)))) return false;
    }
    return true;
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
    if (negativeInfo->rewardHpChange < 0)
        text += open + FormatText("扣除心力{0}", negativeInfo->rewardHpChange) + close;
    if (negativeInfo->skillHpCost > 0)
        text +=
            open +
            FormatText("【{0}】生效 心力-{1}", negativeInfo->skillName, negativeInfo->skillHpCost) +
            close;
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
