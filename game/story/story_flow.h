#pragma once
// StoryFlow: the scene's one owner of the story on screen.  It holds the visit (the
// event shown, the one before, the option being resolved, the augment costs, the
// continuation of a continue text, the puzzle in progress) and runs the dispatch: it
// opens events in the event view, receives the player's choices from it, tests
// conditions, rolls chances and routes ids to events or outcomes.  Locations are places
// that hand their taps to it; outcomes, puzzles, deaths and revives continue through it.
//
// The view is whatever EventView is registered (the panel on screen, or a headless
// view); the flow subscribes to its reports once per view.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "engine/core/single_instance.h"
#include "game/story/event_view.h"
#include "game/story/story_model.h"
#include "game/story/story_visit.h"

namespace lantern {

class Location;
class Node;

class StoryFlow : public SingleInstance<StoryFlow> {
public:
    // ---- Configuration
    std::string videoPlayerTemplate;  // UI template holding a VideoPlayback; optional

    // ---- Opening a visit
    // The event a location opens now: its current id, looked up; an animation event
    // plays its video instead of opening the panel.  Starts a new visit.
    void HandleEvent(Location* location, const std::string& eventId);
    void ShowEventPanel(const EventRef& event) { ShowEventPanelInternal(event, true); }
    // Shows an event in the view as the next step of the visit.
    void ShowEventPanelInternal(const EventRef& event, bool playSlideIn);
    // Makes `location` the place of the visit; a visit of another place ends first (its
    // current and previous event are forgotten).
    void ClaimVisit(Location* location);

    // ---- The dispatch
    void HandleOptionSelected(const OptionData& option, const EventRef& event);
    void ProceedWithAdjustedProbability(const OptionData& option, const EventRef& currentEvent,
                                        float probability, bool fromAugment);
    void ProcessNextId(const std::string& nextId, const EventRef& currentEvent,
                       const OptionData* option, bool isSuccess, bool fromAugment);
    // Carries out one outcome row.  Outcomes are not applied yet: it logs and closes.
    void HandleReward(const RewardRef& reward, const EventRef& currentEvent,
                      const OptionData* option, bool isSuccess, bool fromAugment);
    void ReturnToOptionList();
    // Closes the view, plays waiting unlock reveals and saves to slot 0.
    void CloseEventPanel();
    void PlayEventAnimation(const EventRef& event);
    void ContinueAfterAnimation(const EventRef& event);

    // ---- Helpers for what continues a visit (outcomes, puzzles, endings)
    // A continue text; `onContinue` runs once when the reader has finished it.
    void ShowDescriptionWithContinue(const std::string& description,
                                     std::function<void()> onContinue,
                                     const std::optional<NegativeEffectsInfo>& negativeInfo,
                                     const std::string& backgroundImageName);
    // The consumed option indices of an event, none when there are none.
    static ConsumedIndices ConsumedIndicesOf(const EventRow& event);
    // Marks `option` (found by identity among the event's options) used up.
    static void MarkConsumed(const EventRow& event, const OptionData& option);

    // ---- State
    const StoryVisit& Visit() const { return visit; }
    StoryVisit& Visit() { return visit; }
    StoryModel& Model() { return model; }
    const StoryModel& Model() const { return model; }
    // The view in use, subscribed to; null when none is registered.
    EventView* View();

protected:
    void OnDestroyInstance() override;

private:
    void BindView(EventView* view);
    void OnContinueClicked();
    void OnAugmentConfirmed(const AugmentConfirmation& confirmation);
    Routine PlayEventAnimationRoutine(EventRef event);

    StoryVisit visit;
    StoryModel model;

    EventView* boundView = nullptr;
    Connection optionConnection, continueConnection, confirmConnection, cancelConnection;
};

}  // namespace lantern
