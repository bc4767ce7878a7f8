// Location: its story operations, handed to the scene's StoryFlow, and its event id
// override, kept in the flow's story model.
#include "engine/core/log.h"
#include "game/core/collaborator.h"
#include "game/story/location.h"
#include "game/story/story_conditions.h"

namespace lantern {

// ---- The event id override

const std::string& Location::GetCurrentEventID() const {
    // The override is looked up by location name, so a nameless place, or a scene without a flow,
    // uses its own eventID. The result is a reference to the stored text, not a copy.
    const StoryFlow* flow = StoryFlow::Instance();
    const std::string* placed =
        flow && !locationName.empty() ? flow->Model().EventOverride(locationName) : nullptr;
    return placed ? *placed : eventID;
}

// Hands the model the new id together with the starting eventID. A place that starts with event A
// and receives B passes both, and eventID itself stays A, so GetOriginalEventID keeps its answer.
void Location::SetEventID(const std::string& id) {
    // A location without a name cannot be found by an outcome or a save.
    if (StoryFlow* flow = StoryFlow::Instance(); flow && !locationName.empty())
        flow->Model().SetEventOverride(locationName, id, eventID);
}

void Location::ResetEventID() {
    // A place that starts with no event has nothing to go back to, so its override is left in
    // place.
    if (eventID.empty()) return;
    if (StoryFlow* flow = StoryFlow::Instance()) flow->Model().ClearEventOverride(locationName);
}

// ---- The visit

void Location::HandleEvent() {
    if (StoryFlow* flow = StoryFlow::Instance()) {
        // The id is resolved at each tap, so an override placed since the last visit takes effect
        // on the next one. The location passes itself along, so no separate ClaimVisit is made
        // here.
        flow->HandleEvent(this, GetCurrentEventID());
    } else {
        Log::Error("第一次：eventPanelController 为空，无法显示事件面板");
    }
}

void Location::ShowEventPanelInternal(const EventRef& event, bool playSlideIn) {
    StoryFlow* flow = StoryFlow::Instance();
    if (!flow) {
        Log::Error("第一次：eventPanelController 为空，无法显示事件面板");
        return;
    }
    // Claim first: OwnVisit compares the visit's location with this one, and the event has to be
    // shown under the right place.
    flow->ClaimVisit(this);
    flow->ShowEventPanelInternal(event, playSlideIn);
}

// Makes no claim, unlike the methods that open or resume an event: the call acts on whichever
// visit the flow holds. The same goes for the other plain hand-overs below.
void Location::HandleOptionSelected(const OptionData& option, const EventRef& event) {
    if (StoryFlow* flow = StoryFlow::Instance()) flow->HandleOptionSelected(option, event);
}

bool Location::CheckCondition(const OptionData& option) const {
    // The namespace prefix is required: the bare name would find this member first and call itself
    // without end. The two checks below need it for the same reason. None of the three goes
    // through the flow, so they answer without one.
    return lantern::CheckCondition(option);
}

bool Location::CheckSingleCondition(const ConditionTypeName& conditionType,
                                    std::string_view id) const {
    return lantern::CheckSingleCondition(conditionType, id);
}

bool Location::CheckEventPrerequisites(const EventRow& event) const {
    return lantern::CheckEventPrerequisites(event);
}

void Location::ProceedWithAdjustedProbability(const OptionData& option,
                                              const EventRef& currentEvent, float probability,
                                              bool fromAugment) {
    if (StoryFlow* flow = StoryFlow::Instance())
        flow->ProceedWithAdjustedProbability(option, currentEvent, probability, fromAugment);
}

// `option` is a pointer and is passed on unchecked, as in HandleReward, while
// ProceedWithAdjustedProbability takes a reference and so needs an actual option.
void Location::ProcessNextId(const std::string& nextId, const EventRef& currentEvent,
                             const OptionData* option, bool isSuccess, bool fromAugment) {
    if (StoryFlow* flow = StoryFlow::Instance())
        flow->ProcessNextId(nextId, currentEvent, option, isSuccess, fromAugment);
}

void Location::HandleReward(const RewardRef& reward, const EventRef& currentEvent,
                            const OptionData* option, bool isSuccess, bool fromAugment) {
    if (StoryFlow* flow = StoryFlow::Instance())
        flow->HandleReward(reward, currentEvent, option, isSuccess, fromAugment);
}

void Location::ReturnToOptionList() {
    if (StoryFlow* flow = StoryFlow::Instance()) flow->ReturnToOptionList();
}

void Location::CloseEventPanel() {
    if (StoryFlow* flow = StoryFlow::Instance()) flow->CloseEventPanel();
}

void Location::PlayEventAnimation(const EventRef& event) {
    if (StoryFlow* flow = StoryFlow::Instance()) {
        // Claims the visit before the animation starts, as ContinueAfterAnimation does again
        // before resuming, so both steps run under this location.
        flow->ClaimVisit(this);
        flow->PlayEventAnimation(event);
    }
}

void Location::ContinueAfterAnimation(const EventRef& event) {
    if (StoryFlow* flow = StoryFlow::Instance()) {
        flow->ClaimVisit(this);
        flow->ContinueAfterAnimation(event);
    }
}

// Null without a flow or while the visit belongs to another location. The four accessors below go
// through this check, so one place never reports another's event, member or tool. The pointer
// refers to the flow's own state and is fetched anew on each call instead of being stored.
const StoryVisit* Location::OwnVisit() const {
    const StoryFlow* flow = StoryFlow::Instance();
    return flow && flow->Visit().location.Get() == this ? &flow->Visit() : nullptr;
}

EventRef Location::CurrentEvent() const {
    const StoryVisit* visit = OwnVisit();
    return visit ? visit->currentEvent : nullptr;
}

EventRef Location::PreviousEvent() const {
    const StoryVisit* visit = OwnVisit();
    return visit ? visit->previousEvent : nullptr;
}

const CharacterData* Location::CurrentSelectedCharacter() const {
    const StoryVisit* visit = OwnVisit();
    return visit ? visit->currentSelectedCharacter : nullptr;
}

const ToolRow* Location::CurrentSelectedTool() const {
    const StoryVisit* visit = OwnVisit();
    return visit ? visit->currentSelectedTool : nullptr;
}

}  // namespace lantern
