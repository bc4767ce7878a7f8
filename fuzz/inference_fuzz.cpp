// The four deduction tables, each read from its file (all four from the same input:
// each table reads its own keys), and a puzzle played on them: every pair of cards on
// the board combined, every question answered with each of its answers in turn.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "game/puzzles/inference_tables.h"
#include "game/puzzles/reasoning_board_model.h"

namespace {

using namespace lantern;

constexpr int MAX_MOVES = 16;  // the input's size bounds the play, not its rules

void Play(ReasoningBoardModel& board) {
    for (int move = 0; move < MAX_MOVES; ++move) {
        std::vector<int> onBoard;
        for (const ReasoningCard& card : board.Cards())
            if (card.place == CardPlace::Board) onBoard.push_back(card.handle);
        if (onBoard.size() < 2) return;
        const int a = onBoard[static_cast<size_t>(move) % onBoard.size()];
        const int b = onBoard[static_cast<size_t>(move + 1) % onBoard.size()];
        fuzz::Check(board.PutIntoSlot(a).has_value(), "a board card goes into a slot");
        fuzz::Check(board.PutIntoSlot(b).has_value(), "a second board card goes in too");
        const CombineOutcome outcome = board.Combine();
        if (outcome.ends) return;
        if (outcome.result != CombineResult::Question) continue;
        bool answered = false;
        for (const InferenceOptionRow* option : board.PendingAnswers()) {
            const AnswerOutcome answer = board.Answer(*option);
            if (!answer.correct) continue;
            board.FinishCorrectAnswer();
            if (!answer.alreadyOwned && board.ApplyCorrectChoiceResult(*option)) return;
            answered = true;
            break;
        }
        if (!answered) {
            // A question without a right answer: the cards are taken back by hand.
            board.TakeFromSlot(ReasoningSlot::A);
            board.TakeFromSlot(ReasoningSlot::B);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Sandbox& sandbox = fuzz::Sandbox::Get();
    const std::string text = fuzz::PaddedText(data, size);
    for (const char* table :
         {"InferenceData", "InferenceInfo", "InferenceFeedback", "InferenceOptions"})
        sandbox.PutContent(std::string("Data/") + table + ".json", text);
    InferenceTables tables = LoadInferenceTables();
    if (tables.allRules.empty()) return 0;
    const std::string group = tables.allRules.front().Logic_Group_ID;
    ReasoningBoardModel board;
    if (board.Start(std::move(tables), group)) Play(board);
    return 0;
}
