/*
 * Keeps a deduction board without a view: cards move between the board and two slots, and a filled
 * pair is checked against the rules of one logic group. Start must come first, since the rule
 * pointers used later point into the tables it takes over. Combine settles a plain rule at once; a
 * rule with a selection stays pending until Answer, FinishCorrectAnswer and
 * ApplyCorrectChoiceResult are called in that order. generated_ records the clues already owned,
 * and a rule whose result is among them hands its cards back. Outcomes name cards by handle, which
 * stays usable while the card list changes.
 */
#include "game/puzzles/reasoning_board_model.h"

#include <algorithm>
#include <utility>

namespace lantern {

bool ReasoningBoardModel::Start(InferenceTables tables, std::string logicGroupId) {
    tables_ = std::move(tables);
    logicGroupId_ = std::move(logicGroupId);
    currentRules_.clear();
    cards_.clear();
    generated_.clear();
    slotA_.reset();
    slotB_.reset();
    ClearPending();
    // The rules are kept as pointers into tables_, so this runs after the move; the old pointers,
    // the pending rule included, had to be cleared first.
    for (const InferenceRow& rule : tables_.allRules) {
        if (rule.Logic_Group_ID == logicGroupId_) currentRules_.push_back(&rule);
    }
    if (currentRules_.empty()) return false;

    // Only the clues this puzzle's rules speak of start on the board, so one clue table
    // can serve every puzzle.
    std::set<std::string_view> mentioned;
    for (const InferenceRow* rule : currentRules_) {
        for (const std::string* id : {&rule->Clue_A_ID, &rule->Clue_B_ID, &rule->Result_Clue_ID}) {
            if (!id->empty()) mentioned.insert(*id);
        }
    }
    for (const InferenceInfoRow& row : tables_.allInfos) {
        if (!row.Is_First_Node || !mentioned.contains(row.Inf_ID)) continue;
        AddCard(row, CardPlace::Board);
        // A starting clue counts as owned, so a rule that would yield it hands the cards back
        // instead.
        generated_.insert(row.Inf_ID);
    }
    return true;
}

const ReasoningCard* ReasoningBoardModel::Card(int handle) const {
    for (const ReasoningCard& card : cards_) {
        if (card.handle == handle) return &card;
    }
    return nullptr;
}

// The cast is sound because this object is not const here. The pointer holds only until cards_
// next gains or loses an element.
ReasoningCard* ReasoningBoardModel::MutableCard(int handle) {
    return const_cast<ReasoningCard*>(std::as_const(*this).Card(handle));
}

std::optional<int> ReasoningBoardModel::SlotCard(ReasoningSlot slot) const {
    return slot == ReasoningSlot::A ? slotA_ : slotB_;
}

bool ReasoningBoardModel::IsGenerated(std::string_view infoId) const {
    return generated_.contains(infoId);
}

const InferenceRow* ReasoningBoardModel::FindRule(std::string_view a, std::string_view b) const {
    for (const InferenceRow* rule : currentRules_) {
        // The pair matches in either order; if two rules fit, the earlier one in the table wins.
        if ((rule->Clue_A_ID == a && rule->Clue_B_ID == b) ||
            (rule->Clue_A_ID == b && rule->Clue_B_ID == a))
            return rule;
    }
    return nullptr;
}

std::vector<const InferenceOptionRow*> ReasoningBoardModel::PendingAnswers() const {
    if (!pendingRule_) return {};
    return tables_.OptionsFor(pendingRule_->Event_Action);
}

int ReasoningBoardModel::AddCard(const InferenceInfoRow& row, CardPlace place) {
    // Start does not reset the counter, so a handle kept from an earlier puzzle finds no card on
    // the new board.
    const int handle = nextHandle_++;
    cards_.push_back({handle, row.Inf_ID, row.Logic_Content, row.Consume_Count, place});
    return handle;
}

std::optional<ReasoningSlot> ReasoningBoardModel::PutIntoSlot(int handle) {
    ReasoningCard* card = MutableCard(handle);
    // The card must lie on the board, which keeps one card from filling both slots and a Display
    // card from being used early.
    if (!card || card->place != CardPlace::Board) return std::nullopt;
    std::optional<ReasoningSlot> slot;
    if (!slotA_) {
        slotA_ = handle;
        slot = ReasoningSlot::A;
    } else if (!slotB_) {
        slotB_ = handle;
        slot = ReasoningSlot::B;
    } else {
        return std::nullopt;
    }
    card->place = CardPlace::Slot;
    return slot;
}

std::optional<int> ReasoningBoardModel::TakeFromSlot(ReasoningSlot slot) {
    std::optional<int>& held = slot == ReasoningSlot::A ? slotA_ : slotB_;
    const std::optional<int> handle = std::exchange(held, std::nullopt);
    if (!handle) return std::nullopt;
    if (ReasoningCard* card = MutableCard(*handle)) card->place = CardPlace::Board;
    return handle;
}

void ReasoningBoardModel::ReturnToBoard(int handle, std::vector<int>& returned) {
    if (ReasoningCard* card = MutableCard(handle)) {
        card->place = CardPlace::Board;
        returned.push_back(handle);
    }
}

void ReasoningBoardModel::Spend(int handle, std::vector<int>& destroyed,
                                std::vector<int>& returned) {
    ReasoningCard* card = MutableCard(handle);
    if (!card) return;
    // A count of 2 drops to 1 and the card returns to the board; a count of 1 drops to 0 and the
    // card is erased, after which the pointer must not be used.
    card->consumeCount -= 1;
    if (card->consumeCount > 0) {
        ReturnToBoard(handle, returned);
        return;
    }
    destroyed.push_back(handle);
    std::erase_if(cards_, [handle](const ReasoningCard& c) { return c.handle == handle; });
}

CombineOutcome ReasoningBoardModel::Combine() {
    CombineOutcome outcome;
    const ReasoningCard* a = slotA_ ? Card(*slotA_) : nullptr;
    const ReasoningCard* b = slotB_ ? Card(*slotB_) : nullptr;
    if (!a || !b) return outcome;
    // Copied now, because Spend may erase cards and leave a and b dangling.
    const int handleA = a->handle, handleB = b->handle;
    outcome.rule = FindRule(a->infoId, b->infoId);

    auto reject = [&](CombineResult result) {
        outcome.result = result;
        slotA_.reset();
        slotB_.reset();
        ReturnToBoard(handleA, outcome.returnedCards);
        ReturnToBoard(handleB, outcome.returnedCards);
        return outcome;
    };
    if (!outcome.rule) return reject(CombineResult::Rejected);
    const InferenceRow& rule = *outcome.rule;
    // The slots stay filled while the question is open. Ownership is not tested yet, since the
    // chosen option may name a different result; Answer tests it.
    if (rule.Has_Selection) {
        outcome.result = CombineResult::Question;
        pendingRule_ = &rule;
        pendingA_ = handleA;
        pendingB_ = handleB;
        return outcome;
    }
    if (IsGenerated(rule.Result_Clue_ID)) return reject(CombineResult::AlreadyOwned);

    outcome.result = CombineResult::Combined;
    slotA_.reset();
    slotB_.reset();
    Spend(handleA, outcome.destroyedCards, outcome.returnedCards);
    Spend(handleB, outcome.destroyedCards, outcome.returnedCards);
    if (const InferenceInfoRow* row = tables_.FindInfo(rule.Result_Clue_ID)) {
        outcome.newCard = AddCard(*row, CardPlace::Board);
        generated_.insert(row->Inf_ID);
    } else {
        outcome.resultMissing = true;
    }
    if (rule.Is_End_Node) {
        outcome.ends = true;
        if (!rule.Event_Action.empty()) outcome.reportedEvent = rule.Event_Action;
    }
    return outcome;
}

AnswerOutcome ReasoningBoardModel::Answer(const InferenceOptionRow& option) {
    AnswerOutcome outcome;
    outcome.correct = option.IsCorrect;
    // A wrong option leaves the question pending, so another can be tried.
    if (!pendingRule_ || !option.IsCorrect) return outcome;
    outcome.resultClueId =
        option.ResultClueId.empty() ? pendingRule_->Result_Clue_ID : option.ResultClueId;
    outcome.alreadyOwned = !outcome.resultClueId.empty() && IsGenerated(outcome.resultClueId);
    if (!outcome.alreadyOwned && !outcome.resultClueId.empty()) {
        // The new card waits in Display and joins generated_ only in FinishCorrectAnswer.
        if (const InferenceInfoRow* row = tables_.FindInfo(outcome.resultClueId))
            outcome.yieldedCard = AddCard(*row, CardPlace::Display);
    }
    lastAnswer_ = outcome;
    return outcome;
}

FinishOutcome ReasoningBoardModel::FinishCorrectAnswer() {
    FinishOutcome outcome;
    // Taken out as it is read, so the same answer cannot settle the cards twice.
    const AnswerOutcome answer = std::exchange(lastAnswer_, AnswerOutcome{});
    if (!pendingRule_ || !answer.correct) return outcome;
    slotA_.reset();
    slotB_.reset();
    if (answer.alreadyOwned) {
        outcome.alreadyOwned = true;
        if (pendingA_) ReturnToBoard(*pendingA_, outcome.returnedCards);
        if (pendingB_) ReturnToBoard(*pendingB_, outcome.returnedCards);
        // Clearing here means ApplyCorrectChoiceResult finds no pending rule and reports no event;
        // the path below leaves the rule set for that call.
        ClearPending();
        return outcome;
    }
    if (pendingA_) Spend(*pendingA_, outcome.destroyedCards, outcome.returnedCards);
    if (pendingB_) Spend(*pendingB_, outcome.destroyedCards, outcome.returnedCards);
    if (answer.yieldedCard) {
        if (ReasoningCard* card = MutableCard(*answer.yieldedCard)) {
            card->place = CardPlace::Board;
            generated_.insert(card->infoId);
            outcome.boardCard = card->handle;
        }
    }
    return outcome;
}

std::optional<std::string> ReasoningBoardModel::ApplyCorrectChoiceResult(
    const InferenceOptionRow& option) {
    if (!pendingRule_) return std::nullopt;
    // Refers to the table's row rather than to the pendingRule_ member, so it stays usable after
    // ClearPending.
    const InferenceRow& rule = *pendingRule_;
    std::string event = option.EventAction.empty() ? rule.Event_Action : option.EventAction;
    ClearPending();
    if (!rule.Is_End_Node || event.empty()) return std::nullopt;
    return event;
}

void ReasoningBoardModel::ClearPending() {
    pendingRule_ = nullptr;
    pendingA_.reset();
    pendingB_.reset();
}

}  // namespace lantern
