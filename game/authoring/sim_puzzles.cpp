#include "game/authoring/sim_puzzles.h"

#include <algorithm>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "game/authoring/sim_random.h"
#include "game/core/clue_texts.h"
#include "game/core/collaborator.h"
#include "game/core/saturating.h"
#include "game/core/team_queries.h"
#include "game/puzzles/password_puzzle_model.h"
#include "game/puzzles/reasoning_board_model.h"
#include "game/story/character_data.h"
#include "game/story/game_session.h"

namespace lantern {
namespace {

// Without a length on the lock, codes up to this long are tried.
constexpr int LONGEST_UNANNOUNCED_CODE = 8;

// Walks from the end, swapping each place with one drawn from those up to and including it. Three
// items take Below(3), then Below(2); a list of one or none draws nothing, so the length alone
// fixes how far the run's stream moves on.
template <class T>
void Shuffle(std::vector<T>& items, SimRandom& random) {
    for (size_t i = items.size(); i > 1; --i)
        std::swap(items[i - 1], items[random.Below(i)]);
}

// The puzzle's penalty, paid as the real board pays it.
void PayPenalty(const ReasoningBoardModel& board, const CharacterData* member, TeamQueries* team) {
    // Without a penalty, a member or a team nothing is paid. A death is not reported from here:
    // callers must ask died() straight after paying.
    const int32_t penalty = board.Penalty();
    if (penalty <= 0 || !member || !team) return;
    team->SetCharacterCurrentHp(
        member->name, SaturatingSubtract(team->GetCharacterCurrentHp(member->name), penalty));
}

void AddStandIn(Node* node, PuzzleKind kind) {
    switch (kind) {
        case PuzzleKind::Password:
            node->AddComponent<SimPuzzleScreenOf<PuzzleKind::Password>>();
            return;
        case PuzzleKind::Reasoning:
            node->AddComponent<SimPuzzleScreenOf<PuzzleKind::Reasoning>>();
            return;
    }
}

}  // namespace

void RegisterSimPuzzleTemplates() {
    for (const PuzzleScreen* screen : PuzzleScreens()) {
        const std::string path(screen->templateName);
        // Named as the screen's own top node is: the last part of its path.
        const std::string name = path.substr(path.rfind('/') + 1);
        // The name and kind are captured by value because the factory runs after this loop's
        // variables are gone.
        Templates::Register(path, [name, kind = screen->kind](Node* parent) {
            Node* node = parent->AddChild(name);
            AddStandIn(node, kind);
            return node;
        });
    }
}

// Only the deduction board uses the policy, the draws and `died`. A lock takes nothing from the
// random stream, so the number of codes tried cannot shift the run's later decisions.
SimPuzzleResult SimPuzzleSolver::Solve(const SimPuzzleScreen& screen, SimPolicyKind policy,
                                       SimRandom& random, int64_t budget,
                                       const std::function<bool()>& died) {
    switch (screen.Controller().Kind()) {
        case PuzzleKind::Password:
            return SolveCodeLock(screen.puzzleId, budget);
        case PuzzleKind::Reasoning:
            return SolveDeduction(screen, policy, random, budget, died);
    }
    return {};
}

SimPuzzleResult SimPuzzleSolver::SolveCodeLock(const std::string& id, int64_t budget) {
    SimPuzzleResult result;
    auto cached = locks_.find(id);
    // The result is stored even when it is empty, so a lock without data is looked up once and
    // then stays Unsolved with no tries.
    if (cached == locks_.end()) cached = locks_.emplace(id, LoadPuzzleData(id)).first;
    if (!cached->second) return result;
    PasswordPuzzleModel lock;
    // The code may be a number drawn for this game into a clue's text.
    lock.Load(*cached->second, partners ? partners->Get<ClueTexts>() : nullptr);
    const std::vector<std::string>& bank = lock.Bank();
    // With no keys the first code below would already index past the end of the bank.
    if (bank.empty()) return result;
    // A limit of 4 searches length 4 alone; without a limit the lengths run from 1 to 8, shortest
    // first.
    const int shortest = lock.InputLimit() > 0 ? lock.InputLimit() : 1;
    const int longest = lock.InputLimit() > 0 ? lock.InputLimit() : LONGEST_UNANNOUNCED_CODE;
    for (int length = shortest; length <= longest; ++length) {
        // Every code of this length over the keys, as an odometer of key positions.
        std::vector<size_t> keys(static_cast<size_t>(length), 0);
        for (;;) {
            std::string code;
            for (size_t key : keys)
                code += bank[key];
            ++result.tries;
            if (lock.Judge(code) == PasswordVerdict::Right) {
                result.kind = SimPuzzleResult::Kind::Solved;
                result.eventId = lock.Puzzle().correctEvent;
                return result;
            }
            // Checked after judging, so the last try the budget allows can still open the lock.
            if (result.tries >= budget) return result;
            size_t digit = keys.size();
            // Adds one at the last position and carries leftwards. With 3 keys, [0,2] becomes
            // [1,0]; from [2,2] every position wraps, `digit` reaches 0 and this length is
            // exhausted.
            while (digit > 0 && ++keys[digit - 1] == bank.size()) {
                keys[digit - 1] = 0;
                --digit;
            }
            if (digit == 0) break;
        }
    }
    return result;
}

SimPuzzleResult SimPuzzleSolver::SolveDeduction(const SimPuzzleScreen& screen, SimPolicyKind policy,
                                                SimRandom& random, int64_t budget,
                                                const std::function<bool()>& died) {
    SimPuzzleResult result;
    if (!deductions_) deductions_ = LoadInferenceTables();
    ReasoningBoardModel board;
    if (!board.Start(*deductions_, screen.puzzleId)) return result;
    const bool cautious = policy == SimPolicyKind::Cautious;

    // Each round lists the pairs of the cards now on the board and ends at the first one that
    // changes it. A new clue can form new pairs, so the list has to be rebuilt.
    while (result.tries < budget) {
        std::vector<std::pair<int, int>> pairs;
        std::vector<int> onBoard;
        for (const ReasoningCard& card : board.Cards())
            if (card.place == CardPlace::Board) onBoard.push_back(card.handle);
        for (size_t i = 0; i < onBoard.size(); ++i)
            for (size_t j = i + 1; j < onBoard.size(); ++j)
                pairs.emplace_back(onBoard[i], onBoard[j]);
        if (!cautious) Shuffle(pairs, random);

        bool changed = false;
        for (const auto& [a, b] : pairs) {
            // Answers count as tries but are not checked against the budget, so a question met on
            // the last try is still worked through and `tries` can end above it.
            if (result.tries >= budget) return result;
            const ReasoningCard* first = board.Card(a);
            const ReasoningCard* second = board.Card(b);
            if (!first || !second) continue;
            // The cautious reader sees which clues belong together before trying them.
            if (cautious && !board.FindRule(first->infoId, second->infoId)) continue;
            board.PutIntoSlot(a);
            board.PutIntoSlot(b);
            ++result.tries;
            const CombineOutcome outcome = board.Combine();
            if (outcome.result == CombineResult::Rejected) {
                PayPenalty(board, screen.member, partners ? partners->Get<TeamQueries>() : nullptr);
                if (died()) {
                    result.kind = SimPuzzleResult::Kind::Died;
                    return result;
                }
                continue;
            }
            // Nothing was gained and nothing is paid; both slots are emptied so that the next pair
            // can go in.
            if (outcome.result == CombineResult::AlreadyOwned ||
                outcome.result == CombineResult::SlotsNotFilled) {
                board.TakeFromSlot(ReasoningSlot::A);
                board.TakeFromSlot(ReasoningSlot::B);
                continue;
            }
            if (outcome.result == CombineResult::Combined) {
                if (outcome.ends) {
                    result.kind = outcome.reportedEvent ? SimPuzzleResult::Kind::Solved
                                                        : SimPuzzleResult::Kind::EndedBare;
                    result.eventId = outcome.reportedEvent.value_or("");
                    return result;
                }
                changed = true;
                break;
            }
            // A question: its answers in table order (cautious) or any order.
            std::vector<const InferenceOptionRow*> answers = board.PendingAnswers();
            // Wrong answers cost the cautious player HP too, since only pairs are checked against
            // the rules beforehand.
            if (!cautious) Shuffle(answers, random);
            bool answered = false;
            for (const InferenceOptionRow* answer : answers) {
                ++result.tries;
                const AnswerOutcome reply = board.Answer(*answer);
                if (!reply.correct) {
                    PayPenalty(board, screen.member,
                               partners ? partners->Get<TeamQueries>() : nullptr);
                    if (died()) {
                        result.kind = SimPuzzleResult::Kind::Died;
                        return result;
                    }
                    continue;
                }
                board.FinishCorrectAnswer();
                // A clue obtained before: the pair went back unspent, nothing changed.
                if (reply.alreadyOwned) break;
                if (std::optional<std::string> event = board.ApplyCorrectChoiceResult(*answer)) {
                    result.kind = SimPuzzleResult::Kind::Solved;
                    result.eventId = *event;
                    return result;
                }
                answered = true;
                break;
            }
            if (!answered) {
                // No new clue from it: the pair goes back (when a question kept it).
                board.TakeFromSlot(ReasoningSlot::A);
                board.TakeFromSlot(ReasoningSlot::B);
                continue;
            }
            changed = true;
            break;
        }
        // A whole round without progress leaves the same cards, so another would only repeat it
        // and pay its penalties again.
        if (!changed) return result;
    }
    return result;
}

}  // namespace lantern
