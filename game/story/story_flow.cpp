// StoryFlow: the view it uses, opening and closing visits, continue texts and
// animation events; the dispatch, the outcome and the puzzles are its parts.
#include "game/story/story_flow.h"

#include "engine/core/app_lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/play_milestones.h"
#include "engine/core/runtime.h"
#include "game/core/collaborator.h"
#include "game/story/game_session.h"
#include "game/story/location.h"
#include "game/story/main_canvas.h"
#include "game/story/story_collaborators.h"

namespace lantern {

// ---- The view

EventView* StoryFlow::View() {
    EventView* view = session_.Partners().Get<EventView>();
    // A view destroyed and another made at the same address leaves the old
    // subscriptions dead, so a lost connection also means a new view.
    if (view != boundView || (view && !optionConnection.Connected())) BindView(view);
    return view;
}

void StoryFlow::BindView(EventView* view) {
    boundView = view;
    optionConnection.Disconnect();
    continueConnection.Disconnect();
    confirmConnection.Disconnect();
    cancelConnection.Disconnect();
    if (!view) return;
    const LifeBound<StoryFlow> self(this, Lifetime());
    optionConnection =
        view->OnOptionClicked.Subscribe([self](const OptionData& option, const EventRef& event) {
            if (self) self->dispatch.HandleOptionSelected(option, event);
        });
    continueConnection = view->OnContinueClicked.Subscribe([self] {
        if (self) self->OnContinueClicked();
    });
    confirmConnection =
        view->OnAugmentConfirmed.Subscribe([self](const AugmentConfirmation& confirmation) {
            if (self) self->dispatch.OnAugmentConfirmed(confirmation);
        });
    cancelConnection = view->OnAugmentCancelled.Subscribe([self](const AugmentSelection& slots) {
        // Back to the option list inside the view; only the slots are remembered.
        if (self) self->visit.augmentSlots = slots;
    });
}

StoryFlow::StoryFlow(GameSession& session)
    : session_(session),
      puzzles(session, visit, *this),
      outcomes(session, visit, *this, puzzles, videoPlayerTemplate, OnRewardApplying),
      dispatch(session, visit, *this, outcomes),
      overridesRole(session.Model(), session.Partners()),
      skillRole(session.Model()) {
    currentEventSource = session.Partners().Register<CurrentEventSource>(this);
    overridesSave = SaveParticipants::Join(SaveOrder::LocationOverrides, &overridesRole);
    skillSave = SaveParticipants::Join(SaveOrder::SkillFlag, &skillRole);
    // From the background a phone may end the game without another word: slot 0 takes
    // the game as it is now, as the settings' 退出游戏 does, and the drain that follows
    // waits for it.  Whatever the last autosave missed (a reward read mid-visit, a new
    // game still in its opening narrative) is kept.
    saveOnBackground = AppLifecycle::Register(AppLifecycle::Order::Save, [](LifecycleMoment when) {
        if (when != LifecycleMoment::EnteringBackground) return;
        if (SaveSlots* saves = Collaborator<SaveSlots>::Get()) saves->SaveToSlot(0);
    });
}

StoryFlow::~StoryFlow() {
    BindView(nullptr);
    puzzles.Close();
}

StoryModel& StoryFlow::Model() {
    return session_.Model();
}

const StoryModel& StoryFlow::Model() const {
    return session_.Model();
}

Ref<Component> StoryFlow::Lifetime() {
    return Ref<Component>(&session_.Host());
}

RoutineHandle StoryFlow::StartRoutine(Routine routine) {
    return session_.Host().StartRoutine(std::move(routine));
}

std::optional<std::string> StoryFlow::CurrentEventId() const {
    if (!lastShownEvent) return std::nullopt;
    return lastShownEvent->EventID;
}

// ---- Death

void StoryFlow::ClaimDeathNotification() {
    TeamQueries* team = session_.Partners().Get<TeamQueries>();
    if (!team) return;
    const LifeBound<StoryFlow> self(this, Lifetime());
    team->SetOnCharacterDiedCallback([self] {
        if (self) self->OnCharacterDied();
    });
}

void StoryFlow::OnCharacterDied() {
    if (DeathHandler* handler = session_.Partners().Get<DeathHandler>()) {
        handler->OnCharacterDied();
        return;
    }
    Log::Info("[StoryFlow] 墨川心力耗尽，尚无复活流程接手");
}

void StoryFlow::ReviveVisit() {
    if (visit.puzzle.isInPuzzle) {
        if (TeamQueries* team = session_.Partners().Get<TeamQueries>()) team->TakeHpSnapshot();
        puzzles.Restart();
    } else if (const EventRef event = visit.currentEvent) {
        ShowEventPanelInternal(event, false);
    } else {
        Log::Error("复活后 currentEvent 为 null，无法恢复事件面板");
    }
}

// ---- Opening a visit

void StoryFlow::ResetVisit() {
    CloseCurrentPuzzle();
    ClaimVisit(nullptr);
    visit.currentEvent = nullptr;
    visit.previousEvent = nullptr;
    visit.currentSelectedCharacter = nullptr;
    visit.currentSelectedTool = nullptr;
    visit.augmentSlots = {};
    visit.lastSkillCostPaid = 0;
    visit.lastDurabilityDecrease = 0;
    visit.puzzle.isInPuzzle = false;
    visit.puzzle.currentPuzzleType.reset();
    visit.puzzle.currentPuzzleId.clear();
    visit.puzzle.puzzleCharacter = nullptr;
    visit.pendingContinue = nullptr;
}

void StoryFlow::SetResolvingHelp(const CharacterData* member, const ToolRow* tool,
                                 int skillCostPaid) {
    visit.currentSelectedCharacter = member;
    visit.currentSelectedTool = tool;
    visit.lastSkillCostPaid = skillCostPaid;
}

void StoryFlow::ClaimVisit(Location* location) {
    if (visit.location.Get() == location) return;
    visit.location = location;
    visit.previousEvent = nullptr;
    visit.currentEvent = nullptr;
}

void StoryFlow::HandleEvent(Location* location, const std::string& eventId) {
    ClaimDeathNotification();
    visit.location = location;
    visit.previousEvent = nullptr;
    visit.currentEvent = nullptr;
    const EventRef event = session_.Events().GetEventById(eventId);
    if (!event) {
        Log::Warning("未找到事件 ID：" + eventId);
        return;
    }
    // The location's own event opens without a prerequisite test.
    if (event->IsAnimation()) {
        PlayEventAnimation(event);
    } else {
        ShowEventPanelInternal(event, true);
    }
}

bool StoryFlow::PlayOpeningNarrative(const EventRef& event) {
    if (!event) return false;
    if (!View()) {
        Log::Error("未找到事件面板物体！");
        return false;
    }
    ClaimDeathNotification();
    ClaimVisit(nullptr);
    // The event on screen, as any event shown is; but the narrative has no options to act
    // on, so neither the save, the day's state nor the HP snapshot of an event's show
    // apply: its close saves.
    visit.currentEvent = event;
    lastShownEvent = event;
    const LifeBound<StoryFlow> self(this, Lifetime());
    ShowDescriptionWithContinue(
        event->Description,
        [self] {
            if (!self) return;
            Log::Info("开场叙事结束，游戏正式开始。");
            self->CloseEventPanel();
        },
        std::nullopt, event->Scene);
    return true;
}

ConsumedIndices StoryFlow::ConsumedIndicesOf(const EventRow& event) {
    const ConsumedOptions* progress = Collaborator<ConsumedOptions>::Get();
    if (!progress) return std::nullopt;
    const std::vector<int> indices = progress->GetConsumedIndicesForEvent(event.EventID);
    if (indices.empty()) return std::nullopt;
    return std::set<int>(indices.begin(), indices.end());
}

void StoryFlow::MarkConsumed(const EventRow& event, const OptionData& option) {
    ConsumedOptions* progress = Collaborator<ConsumedOptions>::Get();
    if (!progress) return;
    const auto options = event.GetOptions();
    for (size_t i = 0; i < options.size(); ++i) {
        if (options[i] != &option) continue;
        // Disabled at once, saved when the chain it starts has ended.
        progress->MarkOptionPending(event.EventID, static_cast<int>(i));
        return;
    }
}

void StoryFlow::CommitChainFrom(const EventRow& event) {
    if (ConsumedOptions* progress = Collaborator<ConsumedOptions>::Get())
        progress->CommitPendingFrom(event.EventID);
}

void StoryFlow::ShowOptionList(const EventRef& event) {
    EventView* view = View();
    if (!event || !view) return;
    CommitChainFrom(*event);
    view->ShowOptionsOnly(event, ConsumedIndicesOf(*event));
}

void StoryFlow::ShowEventPanelInternal(const EventRef& event, bool playSlideIn) {
    if (!event) {
        Log::Error("ShowEventPanel 收到 null eventData");
        return;
    }
    EventView* view = View();
    if (!view) {
        Log::Error("第一次：eventPanelController 为空，无法显示事件面板");
        return;
    }
    visit.puzzle.isInPuzzle = false;
    // The event takes the panel from any continue text on it: that text's continuation
    // (an outcome's rest, say, when a death inside it is revived onto its event) must
    // not run on a later click.
    visit.pendingContinue = nullptr;
    if (TeamQueries* team = session_.Partners().Get<TeamQueries>()) team->TakeHpSnapshot();
    visit.previousEvent = visit.currentEvent;
    visit.currentEvent = event;
    lastShownEvent = event;
    // Back at an event whose option started the chain: what that option led to is over.
    CommitChainFrom(*event);
    const ConsumedIndices consumed = ConsumedIndicesOf(*event);
    if (ReturnStateTarget* dayNight = session_.Partners().Get<ReturnStateTarget>())
        dayNight->ApplyReturnState(event->ReturnState);
    // Every event shown is saved, before the player can act on it.
    if (SaveSlots* saves = Collaborator<SaveSlots>::Get()) saves->SaveToSlot(0);
    view->ShowEvent(event, consumed, playSlideIn);
    PlayMilestones::Reached(PlayMilestones::EVENT, event->EventID);
}

void StoryFlow::ReturnToOptionList() {
    ShowOptionList(visit.currentEvent);
}

void StoryFlow::CloseEventPanel() {
    // The visit is over, and with it every chain of options it started: their marks go
    // into the save this close writes.
    if (ConsumedOptions* progress = Collaborator<ConsumedOptions>::Get()) progress->CommitPending();
    CloseKeepingChain();
}

void StoryFlow::CloseKeepingChain() {
    if (EventView* view = View()) view->Close();
    // The view clears its slots when it closes.
    visit.augmentSlots = {};
    visit.pendingContinue = nullptr;
    if (UnlockQueries* unlocks = session_.Partners().Get<UnlockQueries>())
        unlocks->TryPlayPendingAnimations();
    if (SaveSlots* saves = Collaborator<SaveSlots>::Get()) saves->SaveToSlot(0);
}

// ---- Continue texts

void StoryFlow::ShowDescriptionWithContinue(const std::string& description,
                                            std::function<void()> onContinue,
                                            const std::optional<NegativeEffectsInfo>& negativeInfo,
                                            const std::string& backgroundImageName) {
    EventView* view = View();
    if (!view) return;
    // Stored first: a text with nothing to read continues inside the call.
    visit.pendingContinue = std::move(onContinue);
    view->ShowContinueText(description, negativeInfo, backgroundImageName);
}

void StoryFlow::OnContinueClicked() {
    // Taken out first: the continuation may store a new one, which must survive.
    auto next = std::exchange(visit.pendingContinue, nullptr);
    if (next) next();
}

// ---- Animation events

void StoryFlow::PlayEventAnimation(const EventRef& event) {
    StartRoutine(PlayEventAnimationRoutine(event));
}

Routine StoryFlow::PlayEventAnimationRoutine(EventRef event) {
    const std::string fileName = event->EventID + ".mp4";
    const VideoFiles* videos = Collaborator<VideoFiles>::Get();
    const std::string path = videos ? videos->GetVideoPath(fileName) : std::string();
    Node* canvas = MainCanvas();
    if (videoPlayerTemplate.empty()) {
        Log::Error("未设置视频预制体");
    } else if (!videos || !videos->VideoFileExists(path)) {
        Log::Error("动画视频不存在: " + fileName);
    } else if (!canvas) {
        Log::Error("Canvas 引用丢失");
    } else {
        co_await outcomes.PlayVideoInTemplate(path, canvas);
    }
    ContinueAfterAnimation(event);
}

void StoryFlow::ContinueAfterAnimation(const EventRef& event) {
    const auto options = event->GetOptions();
    const OptionData* option = nullptr;
    std::string next;
    if (options.empty()) {
        if (event->NextEventIDs.empty()) {
            Log::Warning("动画事件没有配置选项或后续事件，直接关闭面板");
            CloseEventPanel();
            return;
        }
        next = event->NextEventIDs.front();
    } else if (!options.front()->successId.empty()) {
        option = options.front();
        next = option->successId;
    } else if (!event->NextEventIDs.empty()) {
        next = event->NextEventIDs.front();
    } else {
        Log::Warning("动画事件没有配置 successId 或 NextEventID，直接关闭面板");
        CloseEventPanel();
        return;
    }
    dispatch.ProcessNextId(next, event, option, true, false);
}

}  // namespace lantern
