/*
 * Shows one deduction puzzle and turns the player's clicks into moves on board_, which holds the
 * rules and the true state of the cards. Initialize loads the tables, starts the model and creates
 * one view per card; a view and its model card are linked only by the handle. Each click asks the
 * model first, then mirrors the outcome by hiding, showing, creating or destroying views. A
 * rejected pair costs the character HP, and reaching 0 closes the puzzle after a short delay. An
 * end rule reports its event first and closes after that, since ClosePuzzle destroys the node.
 */
#include "game/puzzles/reasoning_puzzle_controller.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/text/format.h"
#include "engine/tween/easing.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/core/collaborator.h"
#include "game/core/info_list_overlay.h"
#include "game/core/saturating.h"
#include "game/core/sound_effects.h"
#include "game/core/team_queries.h"
#include "game/reading/reading_settings.h"
#include "game/story/character_data.h"
#include "game/story/game_session.h"
#include "game/story/puzzle_controllers.h"

namespace lantern {
namespace {

// Constructing this object is its whole use: it runs at static initialization, and no other code
// here refers to the name.
const PuzzleScreenRegistration SCREEN(REASONING_PUZZLE_SCREEN);

}  // namespace

// ---- Creation and destruction

void PuzzleReasoningController::Awake() {
    // Both slots share one handler, which tells them apart by comparing the pointer with slotA.
    // Initialize also clears the slot, so the panel starts with both looking empty.
    if (SlotUI* a = slotA.Get()) a->Initialize([this](SlotUI* slot) { OnSlotClicked(slot); });
    if (SlotUI* b = slotB.Get()) b->Initialize([this](SlotUI* slot) { OnSlotClicked(slot); });
    if (Button* b = combineButton.Get()) b->AddListener(*this, [this] { OnCombineClicked(); });
    if (Button* b = viewInfoButton.Get()) b->AddListener(*this, [this] { OnViewInfoClicked(); });
    if (Button* b = closeInfoButton.Get()) {
        b->AddListener(*this, [this] { OnCloseInfoClicked(); });
        // Hidden until OnViewInfoClicked has opened the list, as there is nothing to close before.
        b->GetNode()->SetActive(false);
    }
    if (Button* b = feedbackBackButton.Get()) b->RemoveAllListeners();
    HideSelectionPanelAtOnce();
    if (Node* feedback = feedbackPanel.Get()) feedback->SetActive(false);
}

void PuzzleReasoningController::OnDestroy() {
    // These listeners capture this controller, so they are removed before it goes away.
    for (Button* b : {combineButton.Get(), viewInfoButton.Get(), closeInfoButton.Get(),
                      feedbackBackButton.Get()}) {
        if (b) b->RemoveAllListeners();
    }
    popupSequence_.Kill();
}

// ---- Initialize

void PuzzleReasoningController::Initialize(const std::string& logicGroupId,
                                           const CharacterData* character) {
    currentLogicGroupId = logicGroupId;
    // May be null: the HP label is then left alone, and the first rejected pair closes the puzzle
    // through ApplyFailurePenalty.
    currentCharacter = character;
    // Views of an earlier puzzle go before the new cards are made, because NodeOf searches this
    // list by handle and must not find a card of the old board.
    for (const Ref<InfoNodeUI>& node : activeNodes_) {
        if (node) node->GetNode()->Destroy();
    }
    activeNodes_.clear();
    if (!board_.Start(LoadInferenceTables(tablePaths), logicGroupId)) {
        Log::Error("未找到 Logic_Group_ID = " + logicGroupId + " 的任何推理规则");
        // Set before the destroy so that a ClosePuzzle arriving afterwards returns at once.
        closing_ = true;
        GetNode()->Destroy();
        return;
    }
    RefreshCharacterHp();
    for (const ReasoningCard& card : board_.Cards())
        CreateNode(card, nodesContainer.Get());
    Log::Info(FormatText("生成了 {0} 个初始情报节点", board_.Cards().size()));
}

void PuzzleReasoningController::RefreshCharacterHp() {
    Label* label = characterHpText.Get();
    const TeamQueries* team = PartnerOf<TeamQueries>(GetNode());
    if (!label || !currentCharacter) return;
    // Without a team partner the current value shows as 0, so a character with 10 HP reads 0/10.
    const int32_t hp = team ? team->GetCharacterCurrentHp(currentCharacter->name) : 0;
    label->SetText(FormatText("心力：{0}/{1}", hp, currentCharacter->hp));
}

// ---- Cards

InfoNodeUI* PuzzleReasoningController::CreateNode(const ReasoningCard& card, Node* parent) {
    // A null result means only that no view exists; the model keeps its card, and later lookups by
    // handle find nothing and do nothing.
    if (!parent || !Templates::Has(cardTemplate)) return nullptr;
    Node* instance = Templates::Instantiate(cardTemplate, parent);
    InfoNodeUI* node = instance ? instance->GetComponent<InfoNodeUI>() : nullptr;
    if (!node) {
        // A template without an InfoNodeUI would leave a dead node on the board, so the instance
        // is removed again.
        if (instance) instance->Destroy();
        return nullptr;
    }
    // The handle is what OnNodeClicked hands to the model, so it must be the model card's own.
    node->handle = card.handle;
    node->Setup(card.infoId, card.content, card.consumeCount,
                [this](InfoNodeUI* clicked) { OnNodeClicked(clicked); });
    activeNodes_.push_back(node);
    return node;
}

// Finds hidden cards as well, which is how a card sitting in a slot can be shown again. Handles
// are unique within a puzzle, so the first match is the only one.
InfoNodeUI* PuzzleReasoningController::NodeOf(int handle) const {
    for (const Ref<InfoNodeUI>& node : activeNodes_) {
        if (node && node->handle == handle) return node.Get();
    }
    return nullptr;
}

// Searches by clue id instead of handle; if several cards carry the same id, the first in the list
// is returned.
InfoNodeUI* PuzzleReasoningController::CardShowing(const std::string& infoId) const {
    for (const Ref<InfoNodeUI>& node : activeNodes_) {
        if (node && node->InfoID == infoId) return node.Get();
    }
    return nullptr;
}

void PuzzleReasoningController::DestroyNode(int handle) {
    // Looked up before the erase, since NodeOf could not find it afterwards.
    InfoNodeUI* node = NodeOf(handle);
    // Entries whose node has already gone are dropped in the same pass.
    std::erase_if(activeNodes_,
                  [handle](const Ref<InfoNodeUI>& n) { return !n || n->handle == handle; });
    if (node) node->GetNode()->Destroy();
}

void PuzzleReasoningController::ShowOnBoard(int handle) {
    InfoNodeUI* node = NodeOf(handle);
    if (!node) return;
    // The count is copied from the model because a combination may have used one up: a card that
    // went into the slot with 2 left comes back with 1.
    if (const ReasoningCard* card = board_.Card(handle))
        node->CurrentConsumeCount = card->consumeCount;
    node->GetNode()->SetActive(true);
}

void PuzzleReasoningController::ApplyCardMoves(const std::vector<int>& returned,
                                               const std::vector<int>& destroyed) {
    for (int handle : returned)
        ShowOnBoard(handle);
    for (int handle : destroyed)
        DestroyNode(handle);
}

// ---- Moving cards

void PuzzleReasoningController::OnNodeClicked(InfoNodeUI* node) {
    // A card in a slot is inactive, so a late click on it is dropped here.
    if (!node || !node->GetNode()->ActiveSelf()) return;
    const std::optional<ReasoningSlot> slot = board_.PutIntoSlot(node->handle);
    // The model refuses when both slots are full or the card is not on the board; the view then
    // stays as it was.
    if (!slot) return;
    // Hidden, not destroyed: the view stays in activeNodes_ so that ShowOnBoard can bring it back.
    node->GetNode()->SetActive(false);
    SlotUI* target = *slot == ReasoningSlot::A ? slotA.Get() : slotB.Get();
    if (target) target->SetNode(node);
}

void PuzzleReasoningController::OnSlotClicked(SlotUI* slot) {
    if (!slot || slot->IsEmpty()) return;
    const ReasoningSlot which = slot == slotA.Get() ? ReasoningSlot::A : ReasoningSlot::B;
    const std::optional<int> handle = board_.TakeFromSlot(which);
    // The view is cleared even if the model had no card there, which brings the two back in line.
    slot->ClearSlot();
    if (handle) ShowOnBoard(*handle);
}

// ---- Combining

void PuzzleReasoningController::OnCombineClicked() {
    // The model has already made the move when this returns; everything below only mirrors it on
    // screen.
    const CombineOutcome outcome = board_.Combine();
    auto clearSlots = [this] {
        if (SlotUI* a = slotA.Get()) a->ClearSlot();
        if (SlotUI* b = slotB.Get()) b->ClearSlot();
    };
    // The cards are shown again before their badges start, so each badge plays on a visible card.
    auto rejectPair = [&] {
        clearSlots();
        ApplyCardMoves(outcome.returnedCards, {});
        for (int handle : outcome.returnedCards)
            PlayBadge(handle, rejectionBadgeTemplate);
    };
    switch (outcome.result) {
        case CombineResult::SlotsNotFilled:
            Log::Info("两个槽位都需要放入情报");
            return;
        case CombineResult::Rejected:
            rejectPair();
            PlaySound(failureClip);
            ApplyFailurePenalty();
            return;
        // The slots are not cleared here, because the pair stays in them while the question is
        // open.
        case CombineResult::Question:
            ShowSelectionPanel();
            return;
        // Looks like a rejection, badge included, but without the failure sound or the HP loss.
        case CombineResult::AlreadyOwned:
            rejectPair();
            Log::Info("已经拥有该情报，无法重复合成");
            return;
        case CombineResult::Combined:
            break;
    }
    clearSlots();
    // The two cards may fare differently: one with a single combination left is destroyed, while
    // one with 2 returns to the board.
    ApplyCardMoves(outcome.returnedCards, outcome.destroyedCards);
    // The pair has been spent even though there is no card to show, and an end rule still closes
    // the puzzle below.
    if (outcome.resultMissing) {
        Log::Error("结果情报 " + outcome.rule->Result_Clue_ID + " 在情报表中不存在");
    } else if (outcome.newCard) {
        if (const ReasoningCard* card = board_.Card(*outcome.newCard)) {
            CreateNode(*card, nodesContainer.Get());
            PlayBadge(card->handle, successBadgeTemplate);
        }
        PlaySound(successClip);
    }
    if (outcome.ends) {
        // Must come before ClosePuzzle, which destroys the node this controller sits on.
        if (outcome.reportedEvent) Report(*outcome.reportedEvent);
        ClosePuzzle();
    }
}

void PuzzleReasoningController::ApplyFailurePenalty() {
    if (!currentCharacter) {
        Log::Error("无法扣血：当前角色为空");
        ClosePuzzle();
        return;
    }
    const int32_t penalty = board_.Penalty();
    // A table penalty of 0 or less makes a failure free: no HP change, no popup and no closing.
    if (penalty <= 0) return;
    const std::string& name = currentCharacter->name;
    TeamQueries* team = PartnerOf<TeamQueries>(GetNode());
    if (team) {
        team->SetCharacterCurrentHp(name,
                                    SaturatingSubtract(team->GetCharacterCurrentHp(name), penalty));
    }
    RefreshCharacterHp();
    // The popup takes a signed amount: a penalty of 5 becomes -5 and reads 心力-5.
    ShowDamagePopup(SaturatingSubtract(0, penalty));
    Log::Info(FormatText("合成失败！{0} 心力 -{1}", name, penalty));
    // HP is read back from the team, so the value it actually holds decides. The closeRoutine_
    // test keeps another failure during the half second from starting a second timer.
    if (team && team->GetCharacterCurrentHp(name) <= 0 && !closeRoutine_)
        closeRoutine_ = StartRoutine(CloseAfter(0.5f));
}

Routine PuzzleReasoningController::CloseAfter(float seconds) {
    co_await Seconds(seconds);
    ClosePuzzle();
}

// ---- Feedback

void PuzzleReasoningController::PlayBadge(int handle, const std::string& badgeTemplate) {
    if (badgeTemplate.empty()) return;
    if (InfoNodeUI* node = NodeOf(handle))
        node->PlayHint(badgeTemplate, hintFadeInDuration, hintStayDuration, hintFadeOutDuration);
}

void PuzzleReasoningController::PlaySound(const std::string& clip) {
    if (clip.empty()) return;
    if (SoundEffects* sounds = Collaborator<SoundEffects>::Get()) sounds->PlaySFX(clip);
}

void PuzzleReasoningController::ShowDamagePopup(int32_t amount) {
    Label* popup = damagePopupText.Get();
    if (!popup) return;
    // An earlier popup is finished first; otherwise two sequences would write the alpha and
    // position of the same label.
    if (popupSequence_.IsActive()) popupSequence_.Complete();
    RectTransform* rect = popup->Rect();
    const RectTransform* hpRect = characterHpText ? characterHpText->Rect() : nullptr;
    const Vec2 rest = hpRect ? hpRect->anchoredPosition : rect->anchoredPosition;
    popup->SetText(FormatText("心力{0}", amount));
    popup->SetAlpha(0);
    popup->GetNode()->SetActive(true);
    // With rest at (100, 50) and a slideOffset of (0, 60), the popup starts at (100, 70) and ends
    // at (100, 110).
    rect->anchoredPosition = rest + Vec2{0, 20};

    Ref<Label> label = popup;
    Ref<RectTransform> moved = rect;
    auto fadeTo = [label](float end, float duration) {
        return Tween::To<float>([label] { return label ? label->color.a : 0.0f; },
                                [label](float a) {
                                    if (label) label->SetAlpha(a);
                                },
                                end, duration);
    };
    popupSequence_ = Sequence::Create();
    if (ReadingSettings::ReducedMotion()) {
        // Without motion the popup stands where it would slide to, then is gone.
        popup->SetAlpha(1);
        rect->anchoredPosition = rest + slideOffset;
        // The wait covers the slide and the stay, and fadeOutDuration plays no part because the
        // popup vanishes in one step.
        popupSequence_.AppendInterval(popupDuration + stayDuration)
            .AppendCallback([label] {
                if (label) label->SetAlpha(0);
            })
            .BindTo(popup->Id());
        return;
    }
    // Fade-in and slide share popupDuration: with 0.3, a stay of 1.0 and a fade-out of 0.5 the
    // popup lasts 1.8 seconds. Its node stays active at alpha 0, ready for the next failure.
    popupSequence_.Append(fadeTo(1, popupDuration))
        .Join(Tween::To<Vec2>([moved] { return moved ? moved->anchoredPosition : Vec2{}; },
                              [moved](Vec2 p) {
                                  if (moved) moved->anchoredPosition = p;
                              },
                              rest + slideOffset, popupDuration)
                  .SetEase(Ease::OutCubic))
        .AppendInterval(stayDuration)
        .Append(fadeTo(0, fadeOutDuration))
        .BindTo(popup->Id());
}

// ---- The information list

void PuzzleReasoningController::OnViewInfoClicked() {
    InfoListOverlay* list = PartnerOf<InfoListOverlay>(GetNode());
    // Returns before the close button is shown, so that button never appears without a list to
    // close.
    if (!list) {
        Log::Warning("InfoSpawner 未就绪");
        return;
    }
    list->ShowInfoList(defaultInfoPage);
    list->BringToFront();
    if (Button* close = closeInfoButton.Get()) close->GetNode()->SetActive(true);
}

void PuzzleReasoningController::OnCloseInfoClicked() {
    if (InfoListOverlay* list = PartnerOf<InfoListOverlay>(GetNode())) {
        list->HideInfoList();
        list->RestoreSharedPanelPosition();
    }
    // Hidden even when the list partner is gone, so the button cannot get stuck on screen.
    if (Button* close = closeInfoButton.Get()) close->GetNode()->SetActive(false);
}

// ---- Closing

void PuzzleReasoningController::Report(const std::string& eventId) {
    OnSuccess.Invoke(eventId);
}

void PuzzleReasoningController::ClosePuzzle() {
    // Several paths lead here, such as an end rule and the delayed close after HP runs out; the
    // flag lets only the first one through.
    if (closing_) return;
    closing_ = true;
    // The list may still be open when the puzzle ends, so it is hidden and its shared panel put
    // back just as the close button would do.
    if (InfoListOverlay* list = PartnerOf<InfoListOverlay>(GetNode())) {
        list->HideInfoList();
        list->RestoreSharedPanelPosition();
    }
    // The story forgets its open puzzle; when a revive has already put a new board in
    // this one's place, that board is not this one's to close.
    if (host) host->PuzzleClosing(GetNode());
    GetNode()->Destroy();
}

}  // namespace lantern
