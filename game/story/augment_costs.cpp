/*
 * Charges a confirmed choice in two independent steps, HP through TeamQueries and then wear
 * through ToolQueries. A step is skipped when its partner lookup yields null or its member or tool
 * is null, and its field in the result then stays 0.
 */
#include "game/story/augment_costs.h"

#include "game/core/session_partners.h"
#include "game/core/team_queries.h"
#include "game/core/tool_queries.h"
#include "game/story/augment_rules.h"
#include "game/story/character_data.h"
#include "game/story/reward_manager.h"
#include "game/story/tool_data.h"

namespace lantern {

AugmentCosts PayAugmentCosts(const OptionData& option, const CharacterData* member,
                             const ToolRow* tool, bool skillUnlocked, const RewardManager& rewards,
                             SessionPartners& partners) {
    AugmentCosts costs;
    TeamQueries* team = partners.Get<TeamQueries>();
    if (team && member && SkillApplies(member, option.attribute, skillUnlocked)) {
        // The cost is looked up under the member's name, although the HP below comes off the
        // protagonist.
        const int cost = team->GetCharacterCurrentSkillCost(member->name);
        // Whoever acts, the protagonist pays for the skill.
        team->ModifyCharacterCurrentHp(PROTAGONIST_NAME, -cost);
        costs.skillCostPaid = cost;
    }

    // The success outcome says how hard the job is on a tool, whatever the roll brings.
    int change = 0;
    // An empty or unknown success id leaves the change at 0, which becomes a wear of 1 below.
    if (!option.successId.empty()) {
        if (const RewardRef success = rewards.GetReward(option.successId))
            change = success->ToolDurabilityChanges;
    }
    ToolQueries* tools = partners.Get<ToolQueries>();
    if (tool && tools) {
        if (change != 0) {
            tools->ModifyToolCurrentDurability(tool->ToolID, static_cast<float>(change));
            // A change of -3 is recorded as 3; a change of +2 repairs the tool and records
            // nothing.
            if (change < 0) costs.durabilityDecrease = static_cast<float>(-change);
        } else {
            tools->ModifyToolCurrentDurability(tool->ToolID, -1);
            costs.durabilityDecrease = 1;
        }
    }
    return costs;
}

}  // namespace lantern
