#include "game/story/story_endings.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/play_milestones.h"
#include "engine/core/runtime.h"
#include "engine/core/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/core/revive_offers.h"
#include "game/story/end_panel_view.h"
#include "game/story/game_session.h"
#include "game/story/main_canvas.h"
#include "game/story/story_flow.h"

namespace lantern {
namespace {

constexpr const char* MAIN_CHARACTER_NAME = "墨川";

// The event on screen, which names where a death or a revive happened.
std::string CurrentEventId(const StoryFlow* flow) {
    const EventRef event = flow ? flow->Visit().currentEvent : nullptr;
    return event ? event->EventID : std::string();
}

// The panel fills its root: anchors on the corners, no offsets.
void FillParent(Node* panel) {
    RectTransform* rect = RectTransform::Ensure(panel);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->anchoredPosition = {0, 0};
    rect->sizeDelta = {0, 0};
}

// The panel's view: the component of its template that implements it.
EndPanelView* EndPanelOf(Node* panel) {
    for (size_t i = 0; i < panel->ComponentCount(); ++i)
        if (auto* view = dynamic_cast<EndPanelView*>(panel->ComponentAt(i))) return view;
    return nullptr;
}

Node* CreateGameOverPanel(Node* root) {
    Node* panel = Templates::Instantiate(StoryEndings::END_PANEL_PREFAB, root);
    if (!panel) return nullptr;
    FillParent(panel);
    if (EndPanelView* view = EndPanelOf(panel))
        view->ShowTexts(StoryEndings::GAME_OVER_TITLE, StoryEndings::GAME_OVER_TEXT);
    panel->SetActive(true);
    PlayMilestones::Reached(PlayMilestones::ENDING, StoryEndings::GAME_OVER_MILESTONE);
    return panel;
}

}  // namespace

StoryFlow* StoryEndings::Flow() {
    return session ? &session->Flow() : nullptr;
}

ReviveOffers* StoryEndings::Revive() {
    return session ? session->Partners().Get<ReviveOffers>() : nullptr;
}

void StoryEndings::AwakeInstance() {
    if (!session) session = GameSession::Of(GetNode());
    if (!session) return;
    endingRegistration = session->Partners().Register<EndingPanels>(this);
    deathRegistration = session->Partners().Register<DeathHandler>(this);
}

void StoryEndings::OnDestroyInstance() {
    endingRegistration.Withdraw();
    deathRegistration.Withdraw();
}

Node* StoryEndings::PanelRoot() {
    if (Node* main = MainCanvas()) return main;
    if (Node* kept = cachedCanvas.Get()) return kept;
    std::vector<Canvas*> roots;
    Canvas::CollectRoots(roots);
    if (roots.empty()) return nullptr;
    cachedCanvas = roots.front()->GetNode();
    return cachedCanvas.Get();
}

// ---- Endings

void StoryEndings::ShowEndPanel(const RewardRef& reward) {
    if (Node* previous = currentEndPanel.Get()) previous->Destroy();
    currentEndPanel.Reset();
    if (!reward) return;
    const DeathData* deathData = GetDeathDataByRewardId(reward->RewardID);
    if (!deathData) {
        Log::Error("无法为奖励 " + reward->RewardID + " 找到对应的死亡/结局配置");
        return;
    }
    if (!Templates::Has(END_PANEL_PREFAB)) {
        Log::Error("未找到结局面板预制体，路径：Prefabs/EndPanel");
        return;
    }
    Node* root = PanelRoot();
    if (!root) {
        Log::Error("场景中没有 Canvas，无法显示结局面板");
        return;
    }
    Node* panel = Templates::Instantiate(END_PANEL_PREFAB, root);
    if (!panel) return;
    currentEndPanel = panel;
    FillParent(panel);
    EndPanelView* view = EndPanelOf(panel);
    if (!view) {
        Log::Warning("EndPanel 预制体上未找到 EndPanelController 组件，无法设置文本");
    } else if (deathData->isAd) {
        // The event whose option led to the ending: the panel was closed, the visit
        // still holds it.
        StoryFlow* flow = Flow();
        EventRef before = flow ? flow->Visit().currentEvent : nullptr;
        Ref<StoryEndings> self = this;
        view->ShowEnding(deathData, [self, before] {
            StoryFlow* flow = self ? self->Flow() : nullptr;
            if (!flow) return;
            if (!before) {
                Log::Error("复活后 currentEvent 为 null，无法恢复事件面板");
                return;
            }
            PlayMilestones::Reached(PlayMilestones::REVIVE, before->EventID);
            flow->ShowNextStep(before);
        });
    } else {
        view->ShowEnding(deathData, {});
    }
    panel->SetActive(true);
    PlayMilestones::Reached(PlayMilestones::ENDING, deathData->deathId);
}

// ---- Game over

void StoryEndings::ShowGameOverPanelInstance() {
    if (Node* previous = currentEndPanel.Get()) previous->Destroy();
    currentEndPanel.Reset();
    Node* canvas = MainCanvas();
    if (!canvas) {
        Log::Error("cachedCanvas 为空，无法显示结局面板");
        return;
    }
    if (!Templates::Has(END_PANEL_PREFAB)) {
        Log::Error("未找到 EndPanel 预制体");
        return;
    }
    currentEndPanel = CreateGameOverPanel(canvas);
}

// ---- Death

void StoryEndings::OnCharacterDied() {
    ReviveOffers* revive = Revive();
    if (!revive || revive->IsAnyRevivePanelOpen()) return;
    PlayMilestones::Reached(PlayMilestones::DEATH, CurrentEventId(Flow()));
    OfferRevive(*revive);
}

void StoryEndings::OfferRevive(ReviveOffers& revive) {
    Ref<StoryEndings> self = this;
    revive.ShowRevivePanel(
        MAIN_CHARACTER_NAME,
        [self] {
            if (!self) return;
            if (ReviveOffers* offers = self->Revive()) offers->ResetInvincible();
            self->ShowGameOverPanelInstance();
        },
        [self](bool success) {
            if (self) self->OnReviveAttemptFinished(success);
        });
}

void StoryEndings::OnReviveAttemptFinished(bool success) {
    ReviveOffers* revive = Revive();
    if (!success && revive) {
        // A video that failed or was closed early revives nobody and the death still
        // stands: the panel comes back (try again or give up), as the ending panel lets
        // the player try again.  Closing it must not leave the protagonist at 0 HP with
        // the story going on and no death ever reported again.  The panel closes after
        // this call and the new one opens through the main-thread queue, so they never
        // overlap.
        OfferRevive(*revive);
        return;
    }
    if (revive) revive->ResetInvincible();
    StoryFlow* flow = Flow();
    if (!flow) return;
    // The visit on screen, whichever location holds the death slot.
    if (success) {
        PlayMilestones::Reached(PlayMilestones::REVIVE, CurrentEventId(Flow()));
        flow->ReviveVisit();
    }
    // A second death inside the restarted puzzle replays the event instead.
    flow->ClearPuzzleInProgress();
}

}  // namespace lantern
