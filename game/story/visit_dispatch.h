#pragma once
// VisitDispatch: what a chosen option leads to, for the story flow — condition branches,
// the natures that skip the augment step, the augment confirm with its costs, the chance
// roll, and routing an id to an event (the next step of the visit) or an outcome.
#include <string>

#include "game/story/event_view.h"
#include "game/story/story_visit.h"
#include "game/story/visit_steps.h"

namespace lantern {

class GameSession;
class OutcomeApplier;

class VisitDispatch {
public:
    VisitDispatch(GameSession& session, StoryVisit& visit, VisitSteps& steps,
                  OutcomeApplier& outcomes)
        : session(session), visit(visit), steps(steps), outcomes(outcomes) {}
    VisitDispatch(const VisitDispatch&) = delete;
    VisitDispatch& operator=(const VisitDispatch&) = delete;

    // The player chose `option` of `event`.
    void HandleOptionSelected(const OptionData& option, const EventRef& event);
    // The augment area's confirm: the chance the slots give, the costs paid, the search
    // played, then the roll.
    void OnAugmentConfirmed(const AugmentConfirmation& confirmation);
    // The roll at `probability` and the id it leads to.
    void ProceedWithAdjustedProbability(const OptionData& option, const EventRef& currentEvent,
                                        float probability, bool fromAugment);
    // An event of that id is shown, else an outcome of it carried out, else the visit ends.
    void ProcessNextId(const std::string& nextId, const EventRef& currentEvent,
                       const OptionData* option, bool isSuccess, bool fromAugment);

private:
    GameSession& session;
    StoryVisit& visit;
    VisitSteps& steps;
    OutcomeApplier& outcomes;
};

}  // namespace lantern
