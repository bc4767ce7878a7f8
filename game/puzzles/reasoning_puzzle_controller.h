#pragma once
// PuzzleReasoningController: the deduction board.  The player puts two clue cards into
// the combine slots and combines them; a rule of the puzzle that joins them yields a
// new card (the used ones may be spent), a pair no rule joins costs the member HP, a
// rule with a question slides the question in from the right (reasoning_question.cpp),
// and an end rule reports its event through OnSuccess and closes the board.  The rules
// themselves are ReasoningBoardModel's; this panel shows its outcomes.
//
// It is the component of its screen's template (REASONING_PUZZLE_SCREEN, registered by
// this controller's source); the story creates it under the main UI root, calls
// Initialize and listens to OnSuccess.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/tween/tween.h"
#include "game/puzzles/inference_tables.h"
#include "game/puzzles/reasoning_board_model.h"
#include "game/puzzles/reasoning_pieces.h"
#include "game/story/puzzle_controllers.h"
#include "game/story/puzzle_kinds.h"

namespace lantern {

// The deduction board's screen, opened by a "Puzzle-reasoning" outcome.
inline constexpr PuzzleScreen REASONING_PUZZLE_SCREEN{
    PuzzleKind::Reasoning, "Prefabs/Puzzle/PuzzleReasoning",
    "未找到推理谜题预制体：Prefabs/Puzzle/PuzzleReasoning",
    "预制体上未找到 PuzzleReasoningController 组件"};

class Button;
class Label;
class Node;
class RectTransform;
struct CharacterData;

class PuzzleReasoningController : public Component, public ReasoningPuzzle {
public:
    // ---- Tables
    InferenceTablePaths tablePaths;

    // ---- The board
    Ref<Node> nodesContainer;
    std::string cardTemplate;  // one InfoNodeUI
    Ref<SlotUI> slotA, slotB;
    Ref<Button> combineButton;
    Ref<Label> characterHpText;
    std::string successBadgeTemplate;    // optional
    std::string rejectionBadgeTemplate;  // optional
    float hintFadeInDuration = 0.3f;
    float hintStayDuration = 1.0f;
    float hintFadeOutDuration = 0.3f;
    std::string successClip;  // optional
    std::string failureClip;  // optional

    // ---- The HP loss popup: it appears 20 units below the HP label and sinks to
    // slideOffset from it.  Canvas y runs down, so (0, 50) is 50 units below.
    Ref<Label> damagePopupText;
    Vec2 slideOffset{0, 50};
    float popupDuration = 0.5f;
    float stayDuration = 0.5f;
    float fadeOutDuration = 0.3f;

    // ---- The player's information list
    Ref<Button> viewInfoButton;
    Ref<Button> closeInfoButton;
    int32_t defaultInfoPage = 0;

    // ---- The question (reasoning_question.cpp)
    Ref<Node> selectionPanelRoot;
    Ref<RectTransform> selectionContent;  // slides; hidden: shifted right by its width
    float selectionSlideDuration = 0.3f;
    Ref<Label> selectionQuestionText;
    std::string optionButtonTemplate;  // one OptionButtonUI
    Ref<Node> optionsContainer;
    Ref<Node> feedbackPanel;
    Ref<Label> feedbackText;
    Ref<Label> feedbackStatusText;
    Ref<Button> feedbackBackButton;
    Ref<Node> successDecoration;
    Ref<Node> displayNodeContainer;
    // Shown only while the question has no answers (a table without its rows): the way
    // out of a question nobody can answer, over the board's own leave button.  Optional.
    Ref<Button> selectionLeaveButton;

    // ---- ReasoningPuzzle
    void Initialize(const std::string& logicGroupId, const CharacterData* character) override;

    void RefreshCharacterHp();
    // Closes the board without a report; a control of the template may call it.
    void ClosePuzzle();

    // ---- What the board shows, for tests and tools
    const ReasoningBoardModel& Board() const { return board_; }
    const std::vector<Ref<InfoNodeUI>>& ActiveNodes() const { return activeNodes_; }
    InfoNodeUI* CardShowing(const std::string& infoId) const;
    const std::vector<Ref<OptionButtonUI>>& CurrentOptionObjects() const {
        return currentOptionObjects_;
    }

    // ---- The question
    void ShowSelectionPanel();
    void OnOptionSelected(const InferenceOptionRow& option);
    void ApplyCorrectChoiceResult(const InferenceOptionRow& option);

    // ---- The board's handlers (bound to its pieces)
    void OnNodeClicked(InfoNodeUI* node);
    void OnSlotClicked(SlotUI* slot);
    void OnCombineClicked();
    void OnViewInfoClicked();
    void OnCloseInfoClicked();
    void ApplyFailurePenalty();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    InfoNodeUI* CreateNode(const ReasoningCard& card, Node* parent);
    InfoNodeUI* NodeOf(int handle) const;
    void DestroyNode(int handle);
    // Shows on the board the cards the model put back, destroys the ones it spent.
    void ApplyCardMoves(const std::vector<int>& returned, const std::vector<int>& destroyed);
    void ShowOnBoard(int handle);
    void PlayBadge(int handle, const std::string& badgeTemplate);
    void PlaySound(const std::string& clip);
    void ShowDamagePopup(int32_t amount);
    void Report(const std::string& eventId);
    Routine CloseAfter(float seconds);

    // The question's steps.
    void HideSelectionPanelAtOnce();
    void ShowResultView(const std::string& text, const std::string& status, bool decoration);
    void ReturnToQuestion();
    void FinishCorrectAnswer(const InferenceOptionRow& option);
    void SetBackAction(std::function<void()> action);
    Routine Slide(float from, float to, std::function<void()> onDone);

    ReasoningBoardModel board_;
    std::string currentLogicGroupId;
    const CharacterData* currentCharacter = nullptr;
    std::vector<Ref<InfoNodeUI>> activeNodes_;
    std::vector<Ref<OptionButtonUI>> currentOptionObjects_;
    Sequence popupSequence_;
    Vec2 popupRestPosition_;
    RoutineHandle closeRoutine_;
    RoutineHandle slideRoutine_;
    bool closing_ = false;
};

}  // namespace lantern
