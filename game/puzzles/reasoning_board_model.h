#pragma once
// ReasoningBoardModel: one deduction puzzle without its panel.  It holds the cards on
// the board, the two combine slots, the clues obtained so far and a pending question,
// and decides every move: which rule joins a pair, what a combination spends and
// yields, whether an answer is right and what it yields.  The panel mirrors its
// outcomes on screen; a story tool can drive it alone to try every pair and answer.
//
//   ReasoningBoardModel board;
//   board.Start(LoadInferenceTables(), "LG_ShuiLu");
//   board.PutIntoSlot(board.Cards()[0].handle);
//   board.PutIntoSlot(board.Cards()[1].handle);
//   CombineOutcome outcome = board.Combine();
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/puzzles/inference_tables.h"

namespace lantern {

enum class ReasoningSlot { A, B };

enum class CardPlace {
    Board,    // on the board, can be picked
    Slot,     // sitting in a combine slot (hidden on the board)
    Display,  // yielded by a right answer, shown in the result view
};

struct ReasoningCard {
    int handle = 0;  // unique within one puzzle
    std::string infoId;
    std::string content;
    int32_t consumeCount = 1;  // combinations left; spent at 0 or less
    CardPlace place = CardPlace::Board;
};

enum class CombineResult {
    SlotsNotFilled,  // one slot is empty: nothing happens
    Rejected,        // no rule joins the pair: the cards go back, the member pays
    AlreadyOwned,    // the rule's clue was obtained before: the cards go back, no cost
    Question,        // the rule asks a question first; the cards stay in their slots
    Combined,        // the rule's clue is produced
};

struct CombineOutcome {
    CombineResult result = CombineResult::SlotsNotFilled;
    const InferenceRow* rule = nullptr;
    std::vector<int> returnedCards;            // back on the board
    std::vector<int> destroyedCards;           // spent for good
    std::optional<int> newCard;                // the produced card
    bool resultMissing = false;                // the produced clue has no clue row
    bool ends = false;                         // an end rule: the puzzle closes
    std::optional<std::string> reportedEvent;  // the end rule's event, when it names one
};

struct AnswerOutcome {
    bool correct = false;
    bool alreadyOwned = false;       // right, but its clue was obtained before
    std::string resultClueId;        // the clue a right answer yields
    std::optional<int> yieldedCard;  // shown in the result view
};

struct FinishOutcome {
    bool alreadyOwned = false;  // the pair went back unspent and the question is over
    std::vector<int> returnedCards;
    std::vector<int> destroyedCards;
    std::optional<int> boardCard;  // the yielded card, now on the board
};

class ReasoningBoardModel {
public:
    ReasoningBoardModel() = default;
    // The rules are kept as pointers into its own tables.
    ReasoningBoardModel(const ReasoningBoardModel&) = delete;
    ReasoningBoardModel& operator=(const ReasoningBoardModel&) = delete;

    // Takes the tables and lays out the puzzle `logicGroupId`.  False when no rule
    // belongs to it (the board stays empty).
    bool Start(InferenceTables tables, std::string logicGroupId);

    const std::string& LogicGroupId() const { return logicGroupId_; }
    const InferenceTables& Tables() const { return tables_; }
    const std::vector<const InferenceRow*>& CurrentRules() const { return currentRules_; }
    // The cards that exist, in creation order.
    const std::vector<ReasoningCard>& Cards() const { return cards_; }
    const ReasoningCard* Card(int handle) const;
    std::optional<int> SlotCard(ReasoningSlot slot) const;
    bool IsGenerated(std::string_view infoId) const;
    const std::set<std::string, std::less<>>& GeneratedInfoIds() const { return generated_; }

    // ---- The checks, without a move
    // The first rule of the puzzle, in table order, joining the two clues either way.
    const InferenceRow* FindRule(std::string_view a, std::string_view b) const;
    // HP lost per rejected pair or wrong answer.
    int32_t Penalty() const { return tables_.PenaltyOf(logicGroupId_); }
    // The answers of the question now asked.
    std::vector<const InferenceOptionRow*> PendingAnswers() const;
    const InferenceRow* PendingRule() const { return pendingRule_; }

    // ---- Moves
    // A card on the board goes into slot A, else slot B; none when both are full or the
    // card is not on the board.
    std::optional<ReasoningSlot> PutIntoSlot(int handle);
    // Empties a slot; its card (returned) is back on the board.
    std::optional<int> TakeFromSlot(ReasoningSlot slot);
    CombineOutcome Combine();
    // Answers the question now asked.  A right answer yields its card into the result
    // view; nothing is spent until FinishCorrectAnswer.  A wrong one changes nothing:
    // the question stays, and the member pays Penalty().
    AnswerOutcome Answer(const InferenceOptionRow& option);
    // After the result view of a right answer: spends the pair and puts the yielded
    // card on the board, or, when the clue was owned, returns the pair unspent and ends
    // the question with no report.
    FinishOutcome FinishCorrectAnswer();
    // The last step of a right answer that yielded something new: ends the question and
    // gives the event to report when the rule ends the puzzle (the answer's event, else
    // the rule's); none when the puzzle goes on.
    std::optional<std::string> ApplyCorrectChoiceResult(const InferenceOptionRow& option);

private:
    int AddCard(const InferenceInfoRow& row, CardPlace place);
    ReasoningCard* MutableCard(int handle);
    // One use of a card: destroyed at 0 or less, else back on the board.
    void Spend(int handle, std::vector<int>& destroyed, std::vector<int>& returned);
    void ReturnToBoard(int handle, std::vector<int>& returned);
    void ClearPending();

    InferenceTables tables_;
    std::string logicGroupId_;
    std::vector<const InferenceRow*> currentRules_;
    std::vector<ReasoningCard> cards_;
    std::set<std::string, std::less<>> generated_;
    std::optional<int> slotA_, slotB_;
    int nextHandle_ = 1;

    const InferenceRow* pendingRule_ = nullptr;
    std::optional<int> pendingA_, pendingB_;
    AnswerOutcome lastAnswer_;
};

}  // namespace lantern
