#pragma once
// StoryFlow: the scene's one owner of the story on screen.  It holds the visit (the
// event shown, the one before, the option being resolved, the augment costs, the
// continuation of a continue text, the puzzle in progress) and runs the dispatch: it
// opens events in the event view, receives the player's choices from it, tests
// conditions, rolls chances and routes ids to events or outcomes.  Locations are places
// that hand their taps to it; outcomes, puzzles, deaths and revives continue through it.
//
// The view is whatever EventView is registered (the panel on screen, or a headless
// view); the flow subscribes to its reports once per view.  The flow also answers which
// event is on screen (CurrentEventSource) and owns the team's death notification.
#include <cstdint>
#include <functional>
#include <memory>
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
#include "game/story/event_view.h"
#include "game/story/puzzle_controllers.h"
#include "game/story/story_model.h"
#include "game/story/story_save_roles.h"
#include "game/story/story_visit.h"

namespace lantern {

class GameSession;
class Location;
class MemberDetailView;
struct PuzzleKind;
class Node;

class StoryFlow : public CurrentEventSource, public PuzzleHost {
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
    void ShowEventPanel(const EventRef& event) { ShowEventPanelInternal(event, true); }
    // Shows an event in the view as the next step of the visit.
    void ShowEventPanelInternal(const EventRef& event, bool playSlideIn);
    // Forgets the visit altogether (a new game in a scene already built): no place, no
    // event, no help chosen, no puzzle, no continuation.
    void ResetVisit();
    // Makes `location` the place of the visit; a visit of another place ends first (its
    // current and previous event are forgotten).
    void ClaimVisit(Location* location);

    // ---- The dispatch
    void HandleOptionSelected(const OptionData& option, const EventRef& event);
    void ProceedWithAdjustedProbability(const OptionData& option, const EventRef& currentEvent,
                                        float probability, bool fromAugment);
    void ProcessNextId(const std::string& nextId, const EventRef& currentEvent,
                       const OptionData* option, bool isSuccess, bool fromAugment);
    // Carries out one outcome row: its effects in their fixed order, its video, then
    // the continuation of its nature (reward_application.cpp).
    void HandleReward(const RewardRef& reward, const EventRef& currentEvent,
                      const OptionData* option, bool isSuccess, bool fromAugment);
    void ReturnToOptionList();
    // Closes the view, plays waiting unlock reveals and saves to slot 0.  The options
    // used up on the way are saved with it (see MarkConsumed).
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
    // Marks `option` (found by identity among the event's options) used up.  It is
    // disabled at once but saved only when the chain it starts has ended: the panel
    // closes (other than for a puzzle or an ending, which the chain goes on through),
    // or the chain is back at this event's options.  Slot 0 keeps no visit, so a game
    // resumed mid-chain finds the option on offer again, and with it the way on.
    static void MarkConsumed(const EventRow& event, const OptionData& option);

    // ---- Outcomes (reward_application.cpp)
    // Plays "<videoName>.mp4" in an instance of videoPlayerTemplate, then `onComplete`
    // (at once when there is no template, no file or no UI root).
    void PlayRewardVideo(const std::string& videoName, std::function<void()> onComplete);
    // Opens one view for what an outcome gained: the information list, else the tool
    // list on its last page, else the new member's detail panel.
    void AutoShowNewItems(const std::set<std::string>& newTools,
                          const std::set<std::string>& newInfos,
                          const std::set<std::string>& newChars);
    // The page of the information list that shows the first of `newInfoIds`.
    static int32_t GetTargetPageForNewInfos(const std::set<std::string>& newInfoIds);
    // The protagonist's detail panel, and its skill-unlock tip 0.3 s later.
    void ShowSkillUnlockTutorial();
    static constexpr float SKILL_TIP_DELAY = 0.3f;

    // ---- Puzzles and death
    // Destroys the open puzzle UI, if any.
    void CloseCurrentPuzzle();
    // ---- PuzzleHost
    void PuzzleClosing(const Node* puzzle) override;
    // After a revive: HP 30, and the puzzle of the visit (its type, id and member) opens
    // again from the start.  A visit without a known puzzle type only revives.
    void RestartCurrentPuzzle();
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
    StoryVisit& Visit() { return visit; }
    StoryModel& Model();
    const StoryModel& Model() const;
    GameSession& Session() { return session_; }
    // The view in use, subscribed to; null when none is registered.
    EventView* View();

private:
    // What a callback that may outlive the session holds: the flow, and the host whose
    // life bounds it (a destroyed host reads as none).
    class SelfRef {
    public:
        SelfRef(StoryFlow* flow, Ref<Component> host) : flow_(flow), host_(std::move(host)) {}
        explicit operator bool() const { return static_cast<bool>(host_); }
        StoryFlow* operator->() const { return flow_; }

    private:
        StoryFlow* flow_;
        Ref<Component> host_;
    };
    SelfRef Self();
    RoutineHandle StartRoutine(Routine routine);
    EventRef FindEvent(std::string_view id) const;
    RewardRef FindReward(std::string_view id) const;

    // The steps of an outcome (reward_application.cpp).
    void ApplyImmediateEffects(RewardApplication& application);
    void PlacePostEvents(const RewardRow& reward);
    void ContinueByNature(const std::shared_ptr<RewardApplication>& application);
    void ShowOutcomeText(const std::shared_ptr<RewardApplication>& application,
                         std::function<void()> continuation);
    void ContinueAfterText(const RewardApplication& application);
    void StartPuzzle(const RewardApplication& application);
    // Creates the puzzle UI, initializes it and listens for its success; false (logged)
    // when it cannot be shown.
    bool OpenPuzzle(const PuzzleKind& kind, const std::string& id, const CharacterData* character);
    void OnPuzzleSolved(bool reasoning, const std::string& eventId);
    Routine PlayRewardVideoRoutine(std::string path, std::function<void()> onComplete);
    Routine SkillUnlockTipRoutine(MemberDetailView* panel);
    // One video in an instance of the template, destroyed afterwards.
    Routine PlayVideoInTemplate(std::string path, Node* canvas);

    // The close of a puzzle's start or an ending's: the chain goes on (the puzzle's
    // success event, the ending's revive), so what it used up is not saved yet.
    void CloseKeepingChain();
    // The option list of `event` after an outcome, the marks of the chain back at it
    // settled.
    void ShowOptionList(const EventRef& event);
    static void CommitChainFrom(const EventRow& event);

    void BindView(EventView* view);
    void OnContinueClicked();
    void OnAugmentConfirmed(const AugmentConfirmation& confirmation);
    Routine PlayEventAnimationRoutine(EventRef event);

    GameSession& session_;
    StoryVisit visit;
    EventRef lastShownEvent;
    Collaborator<CurrentEventSource>::Registration currentEventSource;
    // The model's places in the save roll.
    LocationOverridesRole overridesRole;
    SkillFlagRole skillRole;
    SaveParticipants::Registration overridesSave, skillSave;
    AppLifecycle::Registration saveOnBackground;

    EventView* boundView = nullptr;
    Connection optionConnection, continueConnection, confirmConnection, cancelConnection;
};

}  // namespace lantern
