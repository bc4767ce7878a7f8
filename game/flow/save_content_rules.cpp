#include "game/flow/save_content_rules.h"

#include <algorithm>
#include <optional>

#include "engine/json/json_reader.h"
#include "engine/resources/resources.h"
#include "game/story/character_data.h"
#include "game/story/tool_data.h"

namespace lantern {

SaveContentRules SaveContentRulesFrom(const std::vector<ToolRow>& tools,
                                      const std::vector<CharacterData>& characters) {
    SaveContentRules rules;
    // Lookups in the game take the first row of an id or a name; so do these.
    for (const ToolRow& row : tools)
        rules.maxDurability.try_emplace(row.ToolID, MaxDurabilityOf(row));
    for (const CharacterData& row : characters) {
        // As the character table's loader reads it: a negative start counts as 0.
        rules.startingStates.try_emplace(
            row.name, CharacterState{row.name, std::max(0, row.hp), row.initialSkillCost});
    }
    return rules;
}

SaveContentRules LoadSaveContentRules() {
    JsonReader reader;
    std::vector<ToolRow> tools;
    if (std::optional<std::string> text = Resources::LoadText("Data/Tools"))
        if (!reader.ReadArray(*text, tools, JsonKeyMatch::Exact)) tools.clear();
    CharacterDataArray characters;
    if (std::optional<std::string> text = Resources::LoadText("Data/Character"))
        if (!reader.ReadRecord("{\"items\":" + *text + "}", characters, JsonKeyMatch::Exact))
            characters.items.clear();
    return SaveContentRulesFrom(tools, characters.items);
}

}  // namespace lantern
