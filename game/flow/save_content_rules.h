#pragma once
// What the story's tables tell about a save record: the most each tool's durability can
// be, and the state a character starts with.  The save reader needs them to judge values
// no number range can (a durability of 7 is fine for one tool and too much for another)
// and to give a team member without a saved state the one the game would have given him.
// Empty rules know no tool and no character: the reader then checks only what holds for
// every story.
#include <map>
#include <string>
#include <vector>

#include "game/save/save_data.h"

namespace lantern {

struct CharacterData;
struct ToolRow;

struct SaveContentRules {
    std::map<std::string, float, std::less<>> maxDurability;            // by tool id
    std::map<std::string, CharacterState, std::less<>> startingStates;  // by display name
};

SaveContentRules SaveContentRulesFrom(const std::vector<ToolRow>& tools,
                                      const std::vector<CharacterData>& characters);

// The rules of the content the game runs ("Data/Tools" and "Data/Character" through the
// resources).  Quiet: a missing or broken table gives no rules for it, and the managers
// that own the tables report their problems themselves.
SaveContentRules LoadSaveContentRules();

}  // namespace lantern
