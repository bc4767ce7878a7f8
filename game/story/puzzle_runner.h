#pragma once
// PuzzleRunner: the puzzle an outcome starts, run for the story flow.  It opens the
// puzzle's template under the main UI root, hands it its id and member, listens for its
// success (the success event becomes the next step of the visit) and closes it; the puzzle
// in progress (StoryVisit::puzzle) outlives the closed panel, so a death inside it
// restarts it from there.  The flow owns one; the puzzles reach it as their PuzzleHost.
#include <string>

#include "game/story/puzzle_controllers.h"
#include "game/story/puzzle_kinds.h"
#include "game/story/story_visit.h"
#include "game/story/visit_steps.h"

namespace lantern {

class GameSession;

class PuzzleRunner : public PuzzleHost {
public:
    PuzzleRunner(GameSession& session, StoryVisit& visit, VisitSteps& steps)
        : session(session), visit(visit), steps(steps) {}
    PuzzleRunner(const PuzzleRunner&) = delete;
    PuzzleRunner& operator=(const PuzzleRunner&) = delete;

    // The puzzle of an outcome of a puzzle nature: marked as started in the visit, then
    // opened with the member resolving the option; the panel closes keeping the chain.
    void Start(const RewardApplication& application);
    // After a revive: HP 30, and the puzzle of the visit (its type, id and member) opens
    // again from the start.  A visit without a known puzzle type only revives.
    void Restart();
    // Destroys the open puzzle UI, if any.
    void Close();
    // The visit counts as inside this puzzle, as an outcome that started it leaves it,
    // without opening it: a revive then starts it.
    void RecordInProgress(PuzzleKind kind, const std::string& id, const CharacterData* member);
    // The visit no longer counts as inside a puzzle (its UI, if open, stays): a death
    // from now on replays the event on screen.
    void ClearInProgress() { visit.puzzle.isInPuzzle = false; }

    // ---- PuzzleHost
    void PuzzleClosing(const Node* puzzle) override;

private:
    // Creates the puzzle UI, initializes it and listens for its success; false (logged)
    // when it cannot be shown.
    bool Open(PuzzleKind kind, const std::string& id, const CharacterData* character);
    void OnSolved(PuzzleKind kind, const std::string& eventId);

    GameSession& session;
    StoryVisit& visit;
    VisitSteps& steps;
};

}  // namespace lantern
