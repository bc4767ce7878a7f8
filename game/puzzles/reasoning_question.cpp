// The question of a deduction rule: it slides in from the right over the board with
// its answers; a right answer shows its closing text and, once the player goes back,
// yields its clue; a wrong one costs HP and lets the player answer again.
#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/puzzles/reasoning_puzzle_controller.h"

namespace lantern {
namespace {

// Shown with OWNED_STATUS in place of the option's EndText when the answer's clue is already held.
constexpr const char* OWNED_TEXT = "已经拥有该情报，无需重复合成。";
constexpr const char* RIGHT_STATUS = "看起来应该是对的。";
constexpr const char* OWNED_STATUS = "已拥有相同情报";
constexpr const char* WRONG_STATUS = "看来哪里出了问题。";

// An unset reference is skipped, so callers need not check each piece of the template first.
void SetShown(const Ref<Node>& node, bool shown) {
    if (Node* n = node.Get()) n->SetActive(shown);
}

}  // namespace

// Sets the hidden state without a slide: the content sits one own width to the right, at x = 800
// for a width of 800, where ShowSelectionPanel's slide begins.
void PuzzleReasoningController::HideSelectionPanelAtOnce() {
    if (RectTransform* content = selectionContent.Get())
        content->anchoredPosition.x = content->Size().x;
    SetShown(selectionPanelRoot, false);
}

// Rebuilds the question from the pending rule, then slides it in. Nothing happens without a
// pending rule, a panel root or a content to slide; the other pieces may be unset.
void PuzzleReasoningController::ShowSelectionPanel() {
    const InferenceRow* rule = board_.PendingRule();
    if (!rule || !selectionPanelRoot || !selectionContent) return;
    if (Label* question = selectionQuestionText.Get()) question->SetText(rule->Pre_Text);

    // The previous question's buttons must leave the list as well, or the check for an answerless
    // question below would count them.
    for (const Ref<OptionButtonUI>& option : currentOptionObjects_) {
        if (option) option->GetNode()->Destroy();
    }
    currentOptionObjects_.clear();
    if (Node* container = optionsContainer.Get();
        container && Templates::Has(optionButtonTemplate)) {
        for (const InferenceOptionRow* row : board_.PendingAnswers()) {
            Node* instance = Templates::Instantiate(optionButtonTemplate, container);
            OptionButtonUI* option = instance ? instance->GetComponent<OptionButtonUI>() : nullptr;
            // An instance without an OptionButtonUI cannot be answered, so it is removed and not
            // counted as an answer.
            if (!option) {
                if (instance) instance->Destroy();
                continue;
            }
            // The handler holds the row's address, not a copy: the rows behind PendingAnswers must
            // outlive the buttons.
            option->Setup(row->ChoiceText, row->IsCorrect, [this, row] { OnOptionSelected(*row); });
            currentOptionObjects_.push_back(option);
        }
    }
    // The question takes the board's taps and Escape until it is answered; without an
    // answer to give, the player would be held there for good.
    const bool answerless = currentOptionObjects_.empty();
    if (answerless) Log::Warning("推理问题没有可选的回答：" + rule->Event_Action);
    if (Button* leave = selectionLeaveButton.Get()) leave->GetNode()->SetActive(answerless);

    // An earlier answer left the question hidden and the feedback showing, so every opening resets
    // these pieces.
    if (Label* question = selectionQuestionText.Get()) question->GetNode()->SetActive(true);
    SetShown(optionsContainer, true);
    SetShown(feedbackPanel, false);
    SetShown(successDecoration, false);
    selectionPanelRoot->SetActive(true);
    const float width = selectionContent->Size().x;
    // Two slides at once would both write the content's x, so the running one is stopped before
    // another starts.
    StopRoutine(slideRoutine_);
    slideRoutine_ = StartRoutine(Slide(width, 0, nullptr));
}

// Swaps the question for the feedback, locking all buttons first so that a second tap cannot
// answer again. The back button then leads a wrong answer to ReturnToQuestion, and a right one
// through the slide out to FinishCorrectAnswer.
void PuzzleReasoningController::OnOptionSelected(const InferenceOptionRow& option) {
    for (const Ref<OptionButtonUI>& button : currentOptionObjects_) {
        if (button) button->DisableButton();
    }
    if (Label* question = selectionQuestionText.Get()) question->GetNode()->SetActive(false);
    SetShown(optionsContainer, false);

    if (!option.IsCorrect) {
        ApplyFailurePenalty();
        PlaySound(failureClip);
        ShowResultView(option.EndText, WRONG_STATUS, false);
        SetBackAction([this] { ReturnToQuestion(); });
        return;
    }
    // The model is told now so that the feedback can show the new card; the slots and the used
    // cards wait for FinishCorrectAnswer.
    const AnswerOutcome answer = board_.Answer(option);
    if (answer.yieldedCard) {
        if (const ReasoningCard* card = board_.Card(*answer.yieldedCard)) {
            if (InfoNodeUI* node = CreateNode(*card, displayNodeContainer.Get())) {
                if (RectTransform* rect = node->GetComponent<RectTransform>()) {
                    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
                    rect->anchoredPosition = {0, 0};
                }
                node->GetNode()->localScale = {1, 1, 1};
                // Here the card is only on display; FinishCorrectAnswer makes it clickable once it
                // is on the board.
                node->SetInteractable(false);
            }
        }
    }
    ShowResultView(answer.alreadyOwned ? OWNED_TEXT : option.EndText,
                   answer.alreadyOwned ? OWNED_STATUS : RIGHT_STATUS, !answer.alreadyOwned);
    // The back action and then the slide's callback keep this address, so the row must live until
    // the slide has ended.
    const InferenceOptionRow* chosen = &option;
    SetBackAction([this, chosen] {
        if (!selectionContent) return;
        StopRoutine(slideRoutine_);
        slideRoutine_ = StartRoutine(
            Slide(0, selectionContent->Size().x, [this, chosen] { FinishCorrectAnswer(*chosen); }));
    });
}

void PuzzleReasoningController::ShowResultView(const std::string& text, const std::string& status,
                                               bool decoration) {
    SetShown(successDecoration, decoration);
    if (Label* label = feedbackText.Get()) label->SetText(text);
    if (Label* label = feedbackStatusText.Get()) label->SetText(status);
    SetShown(feedbackPanel, true);
}

// One button serves both outcomes, so the old listener has to go: after a wrong answer and then a
// right one, ReturnToQuestion would otherwise still run.
void PuzzleReasoningController::SetBackAction(std::function<void()> action) {
    Button* back = feedbackBackButton.Get();
    if (!back) return;
    back->RemoveAllListeners();
    back->AddListener(*this, std::move(action));
}

// Leaves the model's pending rule alone and reuses the same buttons, the wrong option just tried
// included.
void PuzzleReasoningController::ReturnToQuestion() {
    SetShown(feedbackPanel, false);
    SetShown(successDecoration, false);
    if (Label* question = selectionQuestionText.Get()) question->GetNode()->SetActive(true);
    SetShown(optionsContainer, true);
    for (const Ref<OptionButtonUI>& button : currentOptionObjects_) {
        if (button) button->EnableButton();
    }
}

// Runs when the slide out has ended. The slots are cleared before ApplyCardMoves destroys the
// spent cards and shows the returned ones.
void PuzzleReasoningController::FinishCorrectAnswer(const InferenceOptionRow& option) {
    SetShown(successDecoration, false);
    const FinishOutcome outcome = board_.FinishCorrectAnswer();
    if (SlotUI* a = slotA.Get()) a->ClearSlot();
    if (SlotUI* b = slotB.Get()) b->ClearSlot();
    ApplyCardMoves(outcome.returnedCards, outcome.destroyedCards);
    // A clue already held ends here, after the used cards are settled: no badge, no sound and no
    // event from the option.
    if (outcome.alreadyOwned) return;
    if (outcome.boardCard) {
        if (InfoNodeUI* node = NodeOf(*outcome.boardCard)) {
            node->GetNode()->SetParent(nodesContainer.Get());
            node->SetInteractable(true);
            PlayBadge(node->handle, successBadgeTemplate);
        }
        PlaySound(successClip);
    }
    // Outside the card's branch, since an option may carry an event without yielding a card.
    ApplyCorrectChoiceResult(option);
}

// The board closes only when the model hands back an event; otherwise play goes on.
void PuzzleReasoningController::ApplyCorrectChoiceResult(const InferenceOptionRow& option) {
    if (const std::optional<std::string> event = board_.ApplyCorrectChoiceResult(option)) {
        Report(*event);
        ClosePuzzle();
    }
}

// Moves x linearly, a step each frame: from 800 to 0 in 0.3 s, x is 400 after 0.15 s. The content
// is fetched anew after each wait, and if it is gone the routine ends without calling onDone.
Routine PuzzleReasoningController::Slide(float from, float to, std::function<void()> onDone) {
    const float duration = selectionSlideDuration;
    float elapsed = 0;
    while (elapsed < duration) {
        RectTransform* content = selectionContent.Get();
        if (!content) co_return;
        content->anchoredPosition.x =
            from + std::clamp(elapsed / duration, 0.0f, 1.0f) * (to - from);
        co_await NextFrame();
        elapsed += Time::DeltaTime();
    }
    // The loop leaves before writing the final position, so it is set here; with a duration of 0
    // this is the whole move.
    if (RectTransform* content = selectionContent.Get()) content->anchoredPosition.x = to;
    // Sliding out leaves the question closed.
    if (to != 0) SetShown(selectionPanelRoot, false);
    // Called after the panel is hidden; the slide in passes no callback.
    if (onDone) onDone();
}

}  // namespace lantern
