#pragma once
// The text of an outcome or narrative that ends in a "continue" click: the marked-up
// description with the HP lines of its NegativeEffectsInfo below it.  Shared by the
// panel and the headless view, so both decide alike when there is nothing to read.
#include <optional>
#include <string>
#include <string_view>

#include "game/core/palette.h"
#include "game/presentation/text_paging.h"
#include "game/story/event_view.h"

namespace lantern {

// The look of the lines added under an outcome text (HP lines, outcome headers).
inline const std::string HP_LINE_OPEN = "<color=" + std::string(palette::HP_LINE_HEX) +
                                        "><size=" + std::to_string(OUTCOME_LINE_FONT_SIZE) + ">";
inline constexpr std::string_view HP_LINE_CLOSE = "</size></color>";

// The marked-up description, then one line per HP change, trailing line feeds trimmed
// when lines were added.
std::string ComposeContinueText(std::string_view description,
                                const std::optional<NegativeEffectsInfo>& negativeInfo);
// Nothing to read: the composed text, without the line tags, is empty or white space.
// The reader is not kept waiting for a click on such a text.
bool IsContinueTextBlank(std::string_view composedText);

}  // namespace lantern
