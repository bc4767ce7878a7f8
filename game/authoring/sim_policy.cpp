#include "game/authoring/sim_policy.h"

#include "game/authoring/sim_random.h"
#include "game/core/collaborator.h"
#include "game/core/team_queries.h"
#include "game/core/tool_queries.h"
#include "game/presentation/augment_texts.h"
#include "game/presentation/headless_event_view.h"
#include "game/story/character_data.h"
#include "game/story/event_manager.h"
#include "game/story/game_session.h"
#include "game/story/tool_data.h"

namespace lantern {
namespace {

// The HP an outcome takes away (0 when it gives or leaves HP alone).
int HpLoss(const EventManager* events, std::string_view rewardId) {
    const RewardRef reward =
        events && !rewardId.empty() ? events->GetRewardById(rewardId) : nullptr;
    if (!reward || !reward->AttributeChanges || reward->AttributeChanges->AttributeId != "HP")
        return 0;
    const AttributeChangeData& change = *reward->AttributeChanges;
    return change.Symbol == "+" ? 0 : change.Value;
}

}  // namespace

size_t SimPolicy::ChoosePlace(const std::vector<Location*>& places) {
    return random_.Below(places.size());
}

bool SimPolicy::CouldKill(const OptionData& option, int hp) const {
    if (!option.conditionType.empty()) return false;  // a branch rolls nothing
    return std::max(HpLoss(events, option.failId), HpLoss(events, option.successId)) >= hp;
}

std::optional<size_t> SimPolicy::ChooseOption(const HeadlessEventView& view, int hp) {
    std::vector<size_t> open, safe;
    const std::vector<const OptionData*>& options = view.Options();
    for (size_t i = 0; i < options.size(); ++i) {
        if (view.IsConsumed(i)) continue;
        open.push_back(i);
        if (!CouldKill(*options[i], hp)) safe.push_back(i);
    }
    if (open.empty()) return std::nullopt;
    const std::vector<size_t>& pool =
        kind_ == SimPolicyKind::Cautious && !safe.empty() ? safe : open;
    return pool[random_.Below(pool.size())];
}

AugmentSelection SimPolicy::ChooseHelp(const OptionData& option, bool skillUnlocked, int hp) {
    const TeamQueries* team = partners ? partners->Get<TeamQueries>() : nullptr;
    const ToolQueries* tools = partners ? partners->Get<ToolQueries>() : nullptr;
    std::vector<const CharacterData*> members;
    if (team) {
        for (const std::string& name : team->GetTeamMembers())
            if (const CharacterData* member = team->GetCharacterData(name))
                members.push_back(member);
    }
    // The tool list offers the no-tool entry first, then every owned tool it matches.
    std::vector<const ToolRow*> offered{nullptr};
    if (tools && !option.attribute.empty()) {
        for (const std::string& id : tools->GetOwnedToolIDs()) {
            const ToolRow* tool = tools->GetToolData(id);
            if (tool && IsToolOffered(*tool, option.attribute)) offered.push_back(tool);
        }
    }
    if (members.empty()) return {nullptr, offered[random_.Below(offered.size())]};
    if (kind_ == SimPolicyKind::Random) {
        return {members[random_.Below(members.size())], offered[random_.Below(offered.size())]};
    }
    // Cautious: the best chance; of equal chances the one paying less HP, then no tool
    // (it keeps its durability), then the earlier member in the team.
    AugmentSelection best;
    float bestChance = -1;
    int bestCost = 0;
    for (const CharacterData* member : members) {
        const bool paysSkill = SkillApplies(member, option.attribute, skillUnlocked);
        const int cost = paysSkill && team ? team->GetCharacterCurrentSkillCost(member->name) : 0;
        // A skill that would take the last HP is left unused while another member can act.
        if (cost >= hp && members.size() > 1 && cost > 0) continue;
        for (const ToolRow* tool : offered) {
            const float chance = CalculateAdjustedProbability(&option, tool, member, skillUnlocked);
            if (chance > bestChance || (chance == bestChance && cost < bestCost)) {
                best = {member, tool};
                bestChance = chance;
                bestCost = cost;
            }
        }
    }
    if (!best.member) best.member = members.front();
    return best;
}

}  // namespace lantern
