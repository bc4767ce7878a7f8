#include "game/story/puzzle_runner.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/play_milestones.h"
#include "engine/core/runtime.h"
#include "engine/core/templates.h"
#include "engine/text/format.h"
#include "game/core/collaborator.h"
#include "game/core/revive_offers.h"
#include "game/story/game_session.h"
#include "game/story/main_canvas.h"
#include "game/story/outcome_natures.h"
#include "game/story/story_collaborators.h"

namespace lantern {

namespace {

// The component of `node` that drives a puzzle of `kind`: the screen's own controller,
// or a stand-in for it.
PuzzleController* FindPuzzleController(Node* node, PuzzleKind kind) {
    for (size_t i = 0; i < node->ComponentCount(); ++i) {
        auto* found = dynamic_cast<PuzzleController*>(node->ComponentAt(i));
        if (found && found->Kind() == kind) return found;
    }
    return nullptr;
}

}  // namespace

void PuzzleRunner::Start(const RewardApplication& application) {
    // Reached only for a nature whose row names its puzzle.
    const std::optional<PuzzleKind> kind = NatureRowOf(*application.reward).puzzle;
    if (!kind) return;
    const std::string& id = application.reward->NextEventID;
    PuzzleState& puzzle = visit.puzzle;
    puzzle.isInPuzzle = true;
    puzzle.currentPuzzleType = *kind;
    puzzle.currentPuzzleId = id;
    puzzle.puzzleCharacter = visit.currentSelectedCharacter;
    // Every stop below leaves the panel as it is, with the puzzle marked as started.
    if (id.empty()) {
        Log::Error(std::string(PuzzleKindRowOf(*kind).missingIdMessage));
        return;
    }
    if (TeamQueries* team = session.Partners().Get<TeamQueries>()) team->TakeHpSnapshot();
    // The chain goes on through the puzzle to its success event: a game resumed while
    // it is open offers the option that led to it again.
    if (Open(*kind, id, visit.currentSelectedCharacter)) steps.CloseKeepingChain();
}

bool PuzzleRunner::Open(PuzzleKind kind, const std::string& id, const CharacterData* character) {
    const PuzzleScreen* screen = PuzzleScreenOf(kind);
    if (!screen) {
        Log::Error("没有 " + std::string(PuzzleKindRowOf(kind).name) + " 谜题的界面");
        return false;
    }
    if (!Templates::Has(screen->templateName)) {
        Log::Error(std::string(screen->missingTemplateMessage));
        return false;
    }
    Node* canvas = MainCanvas();
    if (!canvas) {
        Log::Error("Canvas 引用丢失");
        return false;
    }
    Close();
    Node* instance = Templates::Instantiate(screen->templateName, canvas);
    PuzzleController* controller = instance ? FindPuzzleController(instance, kind) : nullptr;
    if (!controller) {
        Log::Error(std::string(screen->missingControllerMessage));
        // A puzzle nobody can drive would cover the screen for good.
        if (instance) instance->Destroy();
        return false;
    }
    visit.puzzle.instance = instance;
    controller->host = this;
    controller->Initialize(id, character);
    PlayMilestones::Reached(PlayMilestones::PUZZLE, id);
    const LifeBound<PuzzleRunner> self(this, steps.Lifetime());
    visit.puzzle.successConnection =
        controller->OnSuccess.Subscribe([self, kind](const std::string& eventId) {
            if (self) self->OnSolved(kind, eventId);
        });
    return true;
}

void PuzzleRunner::Restart() {
    if (ReviveOffers* revive = session.Partners().Get<ReviveOffers>())
        revive->ReviveMainCharacter();
    Close();
    const PuzzleState& puzzle = visit.puzzle;
    if (!puzzle.currentPuzzleType) return;
    // Copied: opening the puzzle may change the visit it came from.
    const std::string id = puzzle.currentPuzzleId;
    Open(*puzzle.currentPuzzleType, id, puzzle.puzzleCharacter);
}

void PuzzleRunner::OnSolved(PuzzleKind kind, const std::string& eventId) {
    const EventRef event = session.Events().GetEventById(eventId);
    if (!event) {
        Log::Warning(FormatText(PuzzleKindRowOf(kind).solvedEventMissing, eventId));
        return;
    }
    steps.ShowStep(event);
}

void PuzzleRunner::PuzzleClosing(const Node* puzzle) {
    const Node* open = visit.puzzle.instance.Get();
    if (!open || open == puzzle) Close();
}

void PuzzleRunner::Close() {
    visit.puzzle.successConnection.Disconnect();
    if (Node* instance = visit.puzzle.instance.Get()) instance->Destroy();
    visit.puzzle.instance.Reset();
}

void PuzzleRunner::RecordInProgress(PuzzleKind kind, const std::string& id,
                                    const CharacterData* member) {
    visit.puzzle.isInPuzzle = true;
    visit.puzzle.currentPuzzleType = kind;
    visit.puzzle.currentPuzzleId = id;
    visit.puzzle.puzzleCharacter = member;
}

}  // namespace lantern
