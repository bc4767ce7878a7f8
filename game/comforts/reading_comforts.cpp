#include "game/comforts/reading_comforts.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/platform/input.h"
#include "engine/ui/label.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/ui_query.h"
#include "game/comforts/backlog_view.h"
#include "game/presentation/story_markup.h"
#include "game/reading/reading_settings.h"
#include "game/reading/seen_text_record.h"
#include "game/services/ui_roots.h"
#include "game/story/game_session.h"
#include "game/story/story_flow.h"

namespace lantern {
namespace {

bool SameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

bool IsDescendantOrSelf(const Node* node, const Node* ancestor) {
    for (const Node* n = node; n; n = n->Parent())
        if (n == ancestor) return true;
    return false;
}

Node* DescriptionNode(const EventPanelController* panel) {
    return panel && panel->descriptionText ? panel->descriptionText->GetNode() : nullptr;
}

}  // namespace

// ---- Life

void ReadingComforts::Awake() {
    if (!panel) panel = GetNode()->GetComponent<EventPanelController>();
    Ref<ReadingComforts> self = this;
    if (EventPanelController* p = panel.Get()) {
        page_ = p->OnPageShown.Subscribe([self](const EventPanelController::ShownPage& page) {
            if (self) self->OnPageShown(page);
        });
        option_ = p->OnOptionClicked.Subscribe([self](const OptionData& option, const EventRef&) {
            if (self) self->history_.AddChoice(ParseCustomMarkup(option.displayText));
        });
    }
    settings_ = ReadingSettings::OnChanged().Subscribe([self] {
        if (self) self->ApplySettings();
    });
    press_ = PointerRouter::OnPress().Subscribe([self](Vec2 at) {
        if (!self) return;
        const Node* hit = PointerRouter::RaycastUI(at);
        self->StopAutoAdvanceOnInput(hit && IsDescendantOrSelf(hit, self->GetNode()));
    });
    key_ = Input::OnKeyDown().Subscribe([self](const KeyEvent& key) {
        // A toggles auto-advance itself; Ctrl is the skip key, no reason to stop.
        if (!self || key.repeat || SameKey(key.name, AUTO_KEY)) return;
        if (key.name.find("Ctrl") != std::string::npos) return;
        self->StopAutoAdvanceOnInput(self->PanelUncovered());
    });
    ApplySettings();
}

void ReadingComforts::Start() {
    // The outcome being carried out names the text that follows it.
    if (GameSession* session = GameSession::Of(GetNode())) {
        Ref<ReadingComforts> self = this;
        reward_ = session->Flow().OnRewardApplying.Subscribe([self](const RewardRef& reward) {
            if (self && reward) self->pendingOutcomeId_ = reward->RewardID;
        });
    }
}

void ReadingComforts::OnDestroy() {
    for (Connection* c : {&page_, &option_, &reward_, &settings_, &press_, &key_})
        c->Disconnect();
    if (Node* backlog = Backlog()) backlog->Destroy();
}

void ReadingComforts::ApplySettings() {
    EventPanelController* p = panel.Get();
    if (!p) return;
    const TextSpeedStep& speed = ReadingSettings::SpeedStep();
    p->typewriterSpeed = speed.secondsPerCharacter;
    p->typeInstantly = speed.speed == TextSpeed::Instant;
    p->reducedMotion = ReadingSettings::ReducedMotion();
    // A new size applies from the next page shown: the page on screen keeps its cut.
    p->SetTextScale(ReadingSettings::SizeStep().scale);
}

// ---- Pages

void ReadingComforts::OnPageShown(const EventPanelController::ShownPage& page) {
    history_.AddPage(page.text, page.index > 0);
    waitedSeconds_ = 0;
    std::string id;
    if (!page.continueText) {
        pendingOutcomeId_.clear();
        textSourceId_.clear();
        id = SeenTextRecord::EventPageId(panel ? panel->CurrentEventID() : "", page.index);
    } else {
        if (page.index == 0) textSourceId_ = std::exchange(pendingOutcomeId_, std::string());
        id = textSourceId_.empty() ? SeenTextRecord::TextPageId(page.text, page.index)
                                   : SeenTextRecord::OutcomePageId(textSourceId_, page.index);
    }
    currentPageWasSeen_ = SeenTextRecord::IsSeen(id);
    if (!currentPageWasSeen_) SeenTextRecord::MarkSeen(id);
}

bool ReadingComforts::IsSkipping() const {
    return ReadingSettings::SkipSeen() || Input::IsCtrlHeld();
}

float ReadingComforts::AutoAdvanceDelay() const {
    const Label* text = panel ? panel->descriptionText.Get() : nullptr;
    const int characters = text ? text->CharacterCount() : 0;
    return AUTO_BASE_SECONDS + AUTO_SECONDS_PER_CHARACTER * static_cast<float>(characters);
}

bool ReadingComforts::PanelUncovered() const {
    Node* description = DescriptionNode(panel.Get());
    if (!description || !description->ActiveInHierarchy()) return false;
    Vec2 at;
    if (!ui_query::ScreenCenterOf(description, at)) return false;
    const Node* hit = PointerRouter::RaycastUI(at);
    return hit && IsDescendantOrSelf(hit, description);
}

bool ReadingComforts::TurnPageForReader() {
    // As the reader's own tap on the text: nothing happens under a panel covering it.
    return KeyDispatcher::ClickNode(DescriptionNode(panel.Get()), true);
}

void ReadingComforts::Update() {
    EventPanelController* p = panel.Get();
    if (!p || IsBacklogOpen()) return;
    if (currentPageWasSeen_ && IsSkipping() && (p->IsTyping() || p->IsPageWaitingForTurn())) {
        // Shown whole this frame, turned the next: every page is on screen once.
        TurnPageForReader();
        return;
    }
    if (!ReadingSettings::AutoAdvance() || !p->IsPageWaitingForTurn()) {
        waitedSeconds_ = 0;
        return;
    }
    waitedSeconds_ += Time::DeltaTime();
    if (waitedSeconds_ < AutoAdvanceDelay()) return;
    waitedSeconds_ = 0;
    TurnPageForReader();
}

void ReadingComforts::ToggleAutoAdvance() {
    waitedSeconds_ = 0;
    ReadingSettings::SetAutoAdvance(!ReadingSettings::AutoAdvance());
}

void ReadingComforts::StopAutoAdvanceOnInput(bool onPanel) {
    if (!onPanel || !ReadingSettings::AutoAdvance()) return;
    if (!GetNode()->ActiveInHierarchy()) return;
    ReadingSettings::SetAutoAdvance(false);
}

// ---- Keys and the wheel

bool ReadingComforts::OnKey(std::string_view key) {
    if (IsBacklogOpen() || !PanelUncovered()) return false;
    if (SameKey(key, BACKLOG_KEY) || SameKey(key, BACKLOG_PAGE_KEY)) {
        OpenBacklog();
        return true;
    }
    if (SameKey(key, AUTO_KEY)) {
        ToggleAutoAdvance();
        return true;
    }
    return false;
}

void ReadingComforts::OnScroll(const PointerEventData&, float lines) {
    if (lines > 0 && !IsBacklogOpen()) OpenBacklog();
}

// ---- The backlog

void ReadingComforts::OpenBacklog() {
    if (IsBacklogOpen()) return;
    if (backlogTemplate.empty() || !Templates::Has(backlogTemplate)) {
        Log::Error("回顾面板预制体未赋值！");
        return;
    }
    Node* parent = UiRootContaining(GetNode());
    if (!parent) parent = GetNode()->Parent();
    backlog_ = Templates::Instantiate(backlogTemplate, parent);
    auto* view = backlog_ ? backlog_->GetComponent<BacklogView>() : nullptr;
    if (!view) {
        Log::Error("回顾面板预制体缺少 BacklogView 脚本！");
        if (Node* n = backlog_.Get()) n->Destroy();
        backlog_.Reset();
        return;
    }
    view->Show(history_);
}

void ReadingComforts::CloseBacklog() {
    if (Node* backlog = Backlog()) backlog->Destroy();
    backlog_.Reset();
}

Node* ReadingComforts::Backlog() const {
    Node* n = backlog_.Get();
    return n && !n->IsDestroyPending() ? n : nullptr;
}

bool ReadingComforts::IsBacklogOpen() const {
    return Backlog() != nullptr;
}

}  // namespace lantern
