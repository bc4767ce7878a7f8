#pragma once
// The puzzles as the story simulator takes them: stand-ins for the puzzle screens
// that only remember which puzzle the story started, and solvers that find the answer
// by brute force through the puzzles' own models (PasswordPuzzleModel::Judge,
// ReasoningBoardModel's pairs and answers), within a budget of tries.
//
// The code lock's search is free: it stands for a reader working the code out from the
// clues.  On the deduction board a rejected pair or a wrong answer costs the puzzle's
// penalty in HP, as on the real board; the cautious player only combines pairs that a
// rule joins, the random one tries pairs and answers in any order.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "game/authoring/sim_options.h"
#include "game/puzzles/inference_tables.h"
#include "game/puzzles/password_table.h"
#include "game/story/puzzle_controllers.h"

namespace lantern {

class SessionPartners;
class SimRandom;

// What the story's puzzle start left on the stand-in screen.
class SimPuzzleScreen : public Component {
public:
    std::string puzzleId;
    const CharacterData* member = nullptr;
    // Started (or restarted after a revive) and not yet played.
    bool waiting = false;
    virtual PuzzleController& Controller() = 0;
    virtual const PuzzleController& Controller() const = 0;
};

// The stand-in of one kind's screen.
template <PuzzleKind K>
class SimPuzzleScreenOf : public SimPuzzleScreen, public PuzzleControllerOf<K> {
public:
    void Initialize(const std::string& id, const CharacterData* character) override {
        puzzleId = id;
        member = character;
        waiting = true;
    }
    PuzzleController& Controller() override { return *this; }
    const PuzzleController& Controller() const override { return *this; }
};

// Puts the stand-ins in the place of every puzzle screen's template.
void RegisterSimPuzzleTemplates();

struct SimPuzzleResult {
    enum class Kind {
        Solved,     // `eventId` is the event to show
        Unsolved,   // the budget ran out, or there is no answer to find
        Died,       // the protagonist's HP reached 0 on a penalty
        EndedBare,  // the board ended without naming an event
    };
    Kind kind = Kind::Unsolved;
    std::string eventId;
    int64_t tries = 0;
};

class SimPuzzleSolver {
public:
    // The session's partners: the party that pays penalties, the clue texts of the locks.
    SessionPartners* partners = nullptr;

    // `died` tells whether the death notification ran since the puzzle began.
    SimPuzzleResult Solve(const SimPuzzleScreen& screen, SimPolicyKind policy, SimRandom& random,
                          int64_t budget, const std::function<bool()>& died);

private:
    SimPuzzleResult SolveCodeLock(const std::string& id, int64_t budget);
    SimPuzzleResult SolveDeduction(const SimPuzzleScreen& screen, SimPolicyKind policy,
                                   SimRandom& random, int64_t budget,
                                   const std::function<bool()>& died);

    // Read once: the tables do not change while the story is played.
    std::map<std::string, std::optional<PasswordPuzzleData>, std::less<>> locks_;
    std::optional<InferenceTables> deductions_;
};

}  // namespace lantern
