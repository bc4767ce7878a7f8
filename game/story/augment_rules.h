#pragma once
// The rules of the augment area, apart from any view: which member skill and which tool
// count for an option, and the chance they make of it.  The story flow rolls that chance
// when a view reports the member and tool chosen; the area shows it (augment_texts.h).
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/story/story_records.h"

namespace lantern {

struct CharacterData;
struct ToolRow;

// A member's skill counts once the story has taught skills, and only for an option of
// exactly the skill's attribute.
bool SkillApplies(const CharacterData* member, std::string_view optionAttribute,
                  bool skillUnlocked);
// The percentage points a tool adds to an option: none unless its attribute is exactly
// the option's and its increase is a whole number.
std::optional<int32_t> ToolIncrease(const ToolRow* tool, std::string_view optionAttribute);
// The tool list is more forgiving than the chance: it offers a tool whose attribute
// matches the option's ignoring letter case.
bool IsToolOffered(const ToolRow& tool, std::string_view optionAttribute);
// The tool's attribute is exactly the option's, whatever its increase.
bool ToolAttributeMatches(const ToolRow* tool, std::string_view optionAttribute);

// The option's chance with the tool's and the member's help, within [0, 1].  Without an
// option it is 0.
float CalculateAdjustedProbability(const OptionData* option, const ToolRow* tool,
                                   const CharacterData* member, bool skillUnlocked);

}  // namespace lantern
