#pragma once
// StoryFlow: the scene's one owner of the story on screen, a small facade over the parts
// that do the work, each a class of its own job:
//   VisitDispatch (visit_dispatch.h)       an option chosen: conditions, the augment
//                                           step, the chance roll, routing ids;
//   OutcomeApplier (reward_application.h)  an outcome carried out: effects, video, the
//                                           continuation of its nature;
//   PuzzleRunner (puzzle_runner.h)         a puzzle opened, solved, closed, restarted.
// The flow holds the visit (the event shown, the one before, the option being resolved,
// the augment costs, the continuation of a continue text, the puzzle in progress), which
// only its parts write; from outside it is read-only and moved on by the named operations
// below.  It lends its parts the steps that move a visit on (VisitSteps): showing an
// event as the next step, an option list, a continue text, the two closes.
//
// The view is whatever EventView is registered (the panel on screen, or a headless
// view); the flow subscribes to its reports once per view.  The flow also answers which
// event is on screen (CurrentEventSource) and owns the team's death notification.
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "engine/core/app_lifecycle.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/signal.h"
#include "game/core/collaborator.h"
#include "game/core/current_event_source.h"
#include "game/core/save_participant.h"
#include "game/core/session_partners.h"
#include "game/story/event_view.h"
#include "game/story/puzzle_runner.h"
#include "game/story/reward_application.h"
#include "game/story/story_model.h"
#include "game/story/story_save_roles.h"
#include "game/story/story_visit.h"
#include "game/story/visit_dispatch.h"
#include "game/story/visit_steps.h"

namespace lantern {

class GameSession;
class Location;
class Node;

class StoryFlow : public CurrentEventSource, private VisitSteps {
public:
    // A part of `session` (game_session.h), made by it.
    explicit StoryFlow(GameSession& session);
    ~StoryFlow() override;
    StoryFlow(const StoryFlow&) = delete;
    StoryFlow& operator=(const StoryFlow&) = delete;

    // ---- Configuration
    std::string videoPlayerTemplate;  // UI template holding a VideoPlayback; optional

    // ---- Opening a visit
    // The event a location opens now: its current id, looked up; an animation event
    // plays its video instead of opening the panel.  Starts a new visit.
    void HandleEvent(Location* location, const std::string& eventId);
    // The new game's opening narrative: a visit of no place whose event is
    // `event`, shown as its description and scene picture only.  Once it is read the
    // view closes as any visit's does, slot 0 saved with it.  False (logged) when there
    // is no view to show it in.
    bool PlayOpeningNarrative(const EventRef& event);
    // Shows `event` sliding in, as the first event of a visit.
    void ShowEventPanel(const EventRef& event) { ShowEventPanelInternal(event, true); }
    // Shows `event` as the next step of the visit on screen (no slide-in): it becomes
    // the event on screen and is saved before the player can act on it.
    void ShowNextStep(const EventRef& event) { ShowEventPanelInternal(event, false); }
    // Forgets the visit altogether (a new game in a scene already built): no place, no
    // event, no help chosen, no puzzle, no continuation.
    void ResetVisit();
    // Makes `location` the place of the visit; a visit of another place ends first (its
    // current and previous event are forgotten).
    void ClaimVisit(Location* location);

    // ---- Moving a visit on
    // The player chose `option` of `event` (the view reports it so).
    void HandleOptionSelected(const OptionData& option, const EventRef& event) {
        dispatch.HandleOptionSelected(option, event);
    }
    // Carries out one outcome row: its effects in their fixed order, its video, then
    // the continuation of its nature.
    void HandleReward(const RewardRef& reward, const EventRef& currentEvent,
                      const OptionData* option, bool isSuccess, bool fromAugment) {
        outcomes.HandleReward(reward, currentEvent, option, isSuccess, fromAugment);
    }
    // The member and tool that resolve the option now, and the HP paid for the member's
    // skill (what the augment confirm, or a puzzle option's protagonist, leaves).
    void SetResolvingHelp(const CharacterData* member, const ToolRow* tool = nullptr,
                          int skillCostPaid = 0);
    // The option list of the event on screen.
    void ReturnToOptionList() override;
    // Closes the view, plays waiting unlock reveals and saves to slot 0.  The options
    // used up on the way are saved with it (see MarkConsumed).
    void CloseEventPanel() override;
    // What an animation event goes on with once its video is over: its first option's
    // success id, else its next event, else the close.
    void ContinueAfterAnimation(const EventRef& event);
    // A continue text; `onContinue` runs once when the reader has finished it.
    void ShowDescriptionWithContinue(const std::string& description,
                                     std::function<void()> onContinue,
                                     const std::optional<NegativeEffectsInfo>& negativeInfo,
                                     const std::string& backgroundImageName) override;

    // ---- Used-up options
    // The consumed option indices of an event, none when there are none.
    static ConsumedIndices ConsumedIndicesOf(const EventRow& event);
    // Marks `option` (found by identity among the event's options) used up.  It is
    // disabled at once but saved only when the chain it starts has ended: the panel
    // closes (other than for a puzzle or an ending, which the chain goes on through),
    // or the chain is back at this event's options.  Slot 0 keeps no visit, so a game
    // resumed mid-chain finds the option on offer again, and with it the way on.
    static void MarkConsumed(const EventRow& event, const OptionData& option);
    // The page of the information list that shows the first of `newInfoIds`.
    int32_t GetTargetPageForNewInfos(const std::set<std::string>& newInfoIds) const {
        return outcomes.GetTargetPageForNewInfos(newInfoIds);
    }

    // ---- Puzzles, death and revive
    // Destroys the open puzzle UI, if any.
    void CloseCurrentPuzzle() { puzzles.Close(); }
    // After a revive: HP 30, and the puzzle of the visit (its type, id and member) opens
    // again from the start.  A visit without a known puzzle type only revives.
    void RestartCurrentPuzzle() { puzzles.Restart(); }
    // The visit counts as inside this puzzle, as the outcome that started it leaves it,
    // without opening it: a revive then starts it.
    void RecordPuzzleInProgress(PuzzleKind kind, const std::string& id,
                                const CharacterData* member = nullptr) {
        puzzles.RecordInProgress(kind, id, member);
    }
    // The visit no longer counts as inside a puzzle: a death from now on replays the
    // event on screen.
    void ClearPuzzleInProgress() { puzzles.ClearInProgress(); }
    // A watched revive video: the puzzle in progress starts over (HP snapshot taken),
    // else the event on screen is shown again from its start, else it is logged.
    void ReviveVisit();
    // Puts the flow into the team's single death slot; locations call it when they
    // first become active and every visit does, so the visit on screen hears a death.
    void ClaimDeathNotification();
    // The protagonist's HP fell to 0: the registered DeathHandler takes over.
    void OnCharacterDied();

    // Raised as each outcome row starts to be carried out, before its effects: a tool
    // that plays the story (the simulator) learns which outcomes were reached.
    Event<const RewardRef&> OnRewardApplying;

    // ---- CurrentEventSource: the event shown last, none before the first.
    std::optional<std::string> CurrentEventId() const override;

    // ---- State
    const StoryVisit& Visit() const { return visit; }
    StoryModel& Model();
    const StoryModel& Model() const;
    GameSession& Session() { return session_; }
    // The view in use, subscribed to; null when none is registered.
    EventView* View() override;

private:
    // ---- VisitSteps, lent to the parts
    void ShowStep(const EventRef& event) override { ShowEventPanelInternal(event, false); }
    void ShowOptionList(const EventRef& event) override;
    void CloseKeepingChain() override;
    RoutineHandle StartRoutine(Routine routine) override;
    Ref<Component> Lifetime() override;

    // Shows an event in the view as the next step of the visit.
    void ShowEventPanelInternal(const EventRef& event, bool playSlideIn);
    void PlayEventAnimation(const EventRef& event);
    Routine PlayEventAnimationRoutine(EventRef event);
    static void CommitChainFrom(const EventRow& event);

    void BindView(EventView* view);
    void OnContinueClicked();

    GameSession& session_;
    StoryVisit visit;
    EventRef lastShownEvent;
    // The parts, each lent the visit and the steps; the dispatch hands outcomes on, an
    // outcome of a puzzle nature starts its puzzle.
    PuzzleRunner puzzles;
    OutcomeApplier outcomes;
    VisitDispatch dispatch;
    SessionPartners::Registration<CurrentEventSource> currentEventSource;
    // The model's places in the save roll.
    LocationOverridesRole overridesRole;
    SkillFlagRole skillRole;
    SaveParticipants::Registration overridesSave, skillSave;
    AppLifecycle::Registration saveOnBackground;

    EventView* boundView = nullptr;
    Connection optionConnection, continueConnection, confirmConnection, cancelConnection;
};

}  // namespace lantern
