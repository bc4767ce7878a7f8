#pragma once
// What confirming the augment area costs: the member's skill cost, paid from the
// protagonist's HP when the skill counts for the option, and the wear of the tool in the
// slot.  The story flow pays it when a view reports the member and tool chosen, before
// the search plays and the chance is rolled; on screen and headless alike.
#include "game/story/story_records.h"

namespace lantern {

struct CharacterData;
class RewardManager;
class SessionPartners;
struct ToolRow;

struct AugmentCosts {
    int skillCostPaid = 0;         // HP the protagonist paid for the member's skill
    float durabilityDecrease = 0;  // durability the tool lost; 0 when it gained
};

// Pays for `member` and `tool` (each may be null) on `option`: the skill's current cost
// when SkillApplies, and the durability change of the option's success outcome (the
// same whatever the roll brings), or a wear of 1 when it names none.  A skill cost that
// takes the protagonist's HP to 0 runs the death notification inside this call.
// `rewards` is the session's lenient reward index, `partners` its belongings.
AugmentCosts PayAugmentCosts(const OptionData& option, const CharacterData* member,
                             const ToolRow* tool, bool skillUnlocked, const RewardManager& rewards,
                             SessionPartners& partners);

}  // namespace lantern
