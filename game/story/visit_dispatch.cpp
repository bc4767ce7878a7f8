// The dispatch of a chosen option: condition branches, the route its success reward's
// nature gives it (outcome_natures.h), the chance roll, and routing an id to an event or
// an outcome.
#include "game/story/visit_dispatch.h"

#include "engine/core/log.h"
#include "engine/text/format.h"
#include "game/core/collaborator.h"
#include "game/story/augment_costs.h"
#include "game/story/augment_rules.h"
#include "game/story/game_session.h"
#include "game/story/outcome_natures.h"
#include "game/story/reward_application.h"
#include "game/story/story_collaborators.h"
#include "game/story/story_conditions.h"
#include "game/story/story_flow.h"

namespace lantern {

void VisitDispatch::HandleOptionSelected(const OptionData& option, const EventRef& event) {
    visit.lastSkillCostPaid = 0;
    visit.lastDurabilityDecrease = 0;

    if (!option.conditionType.empty()) {
        const bool holds = CheckCondition(session.Partners(), option);
        const std::string& next = holds ? option.hasIdBranch : option.noIdBranch;
        if (next.empty()) {
            Log::Warning(
                FormatText("条件分支选项缺少跳转ID，hasCondition={0}", holds ? "True" : "False"));
            steps.CloseEventPanel();
            return;
        }
        // Only a branch whose conditions held uses the option up.
        if (holds && event) StoryFlow::MarkConsumed(*event, option);
        ProcessNextId(next, event, &option, true, false);
        return;
    }

    // A success id that names no reward cannot say how to go on; like any other plain
    // option it goes through the augment step.
    const RewardRef success =
        option.successId.empty() ? nullptr : session.Events().GetRewardById(option.successId);
    switch (success ? RouteOf(*success) : OptionRoute::Augment) {
        case OptionRoute::Close:
            steps.CloseEventPanel();
            return;
        case OptionRoute::RollWithBaseChance:
            ProceedWithAdjustedProbability(option, event, option.successProbability, false);
            return;
        case OptionRoute::Puzzle: {
            const TeamQueries* team = session.Partners().Get<TeamQueries>();
            const CharacterData* protagonist =
                team ? team->GetCharacterDataById("role01") : nullptr;
            if (!protagonist) {
                Log::Error("未找到ID为 role01 的角色（墨川），无法进行谜题");
                steps.CloseEventPanel();
                return;
            }
            visit.currentSelectedCharacter = protagonist;
            visit.currentSelectedTool = nullptr;
            visit.lastSkillCostPaid = 0;
            visit.lastDurabilityDecrease = 0;
            ProcessNextId(option.successId, event, &option, true, false);
            return;
        }
        case OptionRoute::Augment:
            break;
    }
    EventView* view = steps.View();
    if (!view) return;
    visit.augmentSlots = {};  // the area starts with empty slots
    view->ShowAugment(option, event);
}

void VisitDispatch::OnAugmentConfirmed(const AugmentConfirmation& confirmation) {
    if (!confirmation.option) return;
    const OptionData& option = *confirmation.option;
    const AugmentSelection help = confirmation.selection;
    visit.augmentSlots = help;
    const bool skills = session.Model().SkillUnlocked();
    // The chance as the slots give it, before anything is paid (a tool worn out by this
    // confirm still helped it).
    const float chance = CalculateAdjustedProbability(&option, help.tool, help.member, skills);
    const AugmentCosts costs = PayAugmentCosts(option, help.member, help.tool, skills,
                                               session.Rewards(), session.Partners());
    visit.lastSkillCostPaid = costs.skillCostPaid;
    visit.lastDurabilityDecrease = costs.durabilityDecrease;
    EventView* view = steps.View();
    if (!view) return;
    const LifeBound<VisitDispatch> self(this, steps.Lifetime());
    view->PlayAugmentSearch([self, &option, event = confirmation.event, chance] {
        if (self) self->ProceedWithAdjustedProbability(option, event, chance, true);
    });
}

void VisitDispatch::ProceedWithAdjustedProbability(const OptionData& option,
                                                   const EventRef& currentEvent, float probability,
                                                   bool fromAugment) {
    visit.currentSelectedCharacter = visit.augmentSlots.member;
    visit.currentSelectedTool = visit.augmentSlots.tool;

    const bool success = probability >= 1 || session.Random().Value() < probability;
    const std::string& next = success ? option.successId : option.failId;
    if (next.empty()) {
        steps.CloseEventPanel();
        return;
    }
    ProcessNextId(next, currentEvent, &option, success, fromAugment);
}

void VisitDispatch::ProcessNextId(const std::string& nextId, const EventRef& currentEvent,
                                  const OptionData* option, bool isSuccess, bool fromAugment) {
    // Events first: an id in both tables is the event.
    if (const EventRef event = session.Events().GetEventById(nextId)) {
        steps.ShowStep(event);
        return;
    }
    if (const RewardRef reward = session.Events().GetRewardById(nextId)) {
        outcomes.HandleReward(reward, currentEvent, option, isSuccess, fromAugment);
        return;
    }
    Log::Warning("未找到 ID：" + nextId);
    steps.CloseEventPanel();
}

}  // namespace lantern
