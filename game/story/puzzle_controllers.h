#pragma once
// What the story needs of the puzzles an outcome can start.  The template of each kind's
// screen (its PuzzleScreen, puzzle_kinds.h) carries a component implementing
// PuzzleController for that kind; the story flow's PuzzleRunner finds it on the template's
// instance.
//
// The runner creates the instance under the main UI root, calls Initialize with the
// puzzle's id and the member taking it, subscribes to OnSuccess, and closes the event
// panel.  On success the puzzle raises OnSuccess with the id of the event to show,
// closes itself, telling its host (PuzzleHost::PuzzleClosing).
#include <string>

#include "engine/core/signal.h"
#include "game/story/puzzle_kinds.h"

namespace lantern {

struct CharacterData;
class Node;

// What a puzzle reaches of the story that opened it: the flow's puzzle runner, handed over
// before Initialize.
class PuzzleHost {
public:
    virtual ~PuzzleHost() = default;
    // A puzzle calls it as it closes (solved or given up): the story forgets it, unless
    // it already holds another (a revive opened the next one in its place).
    virtual void PuzzleClosing(const Node* puzzle) = 0;
};

class PuzzleController {
public:
    virtual ~PuzzleController() = default;
    virtual PuzzleKind Kind() const = 0;
    // `puzzleId` is the password puzzle's id or the reasoning puzzle's logic group;
    // `character` may be null.
    virtual void Initialize(const std::string& puzzleId, const CharacterData* character) = 0;
    // Raised with the event to show once the puzzle is solved.
    Event<const std::string&> OnSuccess;
    // The story that opened the puzzle; none when a test or a showcase opens it alone.
    PuzzleHost* host = nullptr;
};

// The controller of one kind's screen, and of its stand-ins.
template <PuzzleKind K>
class PuzzleControllerOf : public PuzzleController {
public:
    PuzzleKind Kind() const final { return K; }
};

using PasswordPuzzle = PuzzleControllerOf<PuzzleKind::Password>;    // PasswordPuzzleController
using ReasoningPuzzle = PuzzleControllerOf<PuzzleKind::Reasoning>;  // PuzzleReasoningController

}  // namespace lantern
