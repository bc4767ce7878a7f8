#include "game/story/puzzle_runner.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/play_milestones.h"
#include "engine/core/runtime.h"
#include "engine/core/templates.h"
#include "game/core/collaborator.h"
#include "game/core/revive_offers.h"
#include "game/story/game_session.h"
#include "game/story/story_collaborators.h"

namespace lantern {

// What a puzzle nature starts; every text is the one the player's log shows.
struct PuzzleKind {
    bool reasoning;
    const char* type;
    const char* missingIdMessage;
    const char* templatePath;
    const char* missingTemplateMessage;
    const char* missingControllerMessage;
};
constexpr PuzzleKind PASSWORD_PUZZLE{false,
                                     "Password",
                                     "Puzzle-code 类型缺少 NextEventID",
                                     "Prefabs/Puzzle/PuzzleCode",
                                     "未找到拼图预制体：Prefabs/Puzzle/PuzzleCode",
                                     "拼图预制体上未找到 PasswordPuzzleController 组件"};
constexpr PuzzleKind REASONING_PUZZLE{true,
                                      "Reasoning",
                                      "Puzzle-reasoning 类型缺少 Logic_Group_ID",
                                      "Prefabs/Puzzle/PuzzleReasoning",
                                      "未找到推理谜题预制体：Prefabs/Puzzle/PuzzleReasoning",
                                      "预制体上未找到 PuzzleReasoningController 组件"};

namespace {

PuzzleController* FindPuzzleController(Node* node, bool reasoning) {
    for (size_t i = 0; i < node->ComponentCount(); ++i) {
        Component* component = node->ComponentAt(i);
        PuzzleController* found =
            reasoning ? static_cast<PuzzleController*>(dynamic_cast<ReasoningPuzzle*>(component))
                      : dynamic_cast<PasswordPuzzle*>(component);
        if (found) return found;
    }
    return nullptr;
}

Node* MainCanvas() {
    Runtime* runtime = Runtime::Current();
    return runtime ? runtime->FindNode("MainCanvas") : nullptr;
}

}  // namespace

void PuzzleRunner::Start(const RewardApplication& application) {
    const PuzzleKind& kind = application.reward->Nature.Kind() == RewardNature::PuzzleReasoning
                                 ? REASONING_PUZZLE
                                 : PASSWORD_PUZZLE;
    const std::string& id = application.reward->NextEventID;
    PuzzleState& puzzle = visit.puzzle;
    puzzle.isInPuzzle = true;
    puzzle.currentPuzzleType = kind.type;
    puzzle.currentPuzzleId = id;
    puzzle.puzzleCharacter = visit.currentSelectedCharacter;
    // Every stop below leaves the panel as it is, with the puzzle marked as started.
    if (id.empty()) {
        Log::Error(kind.missingIdMessage);
        return;
    }
    if (TeamQueries* team = Collaborator<TeamQueries>::Get()) team->TakeHpSnapshot();
    // The chain goes on through the puzzle to its success event: a game resumed while
    // it is open offers the option that led to it again.
    if (Open(kind, id, visit.currentSelectedCharacter)) steps.CloseKeepingChain();
}

bool PuzzleRunner::Open(const PuzzleKind& kind, const std::string& id,
                        const CharacterData* character) {
    if (!Templates::Has(kind.templatePath)) {
        Log::Error(kind.missingTemplateMessage);
        return false;
    }
    Node* canvas = MainCanvas();
    if (!canvas) {
        Log::Error("Canvas 引用丢失");
        return false;
    }
    Close();
    Node* instance = Templates::Instantiate(kind.templatePath, canvas);
    PuzzleController* controller =
        instance ? FindPuzzleController(instance, kind.reasoning) : nullptr;
    if (!controller) {
        Log::Error(kind.missingControllerMessage);
        // A puzzle nobody can drive would cover the screen for good.
        if (instance) instance->Destroy();
        return false;
    }
    visit.puzzle.instance = instance;
    controller->host = this;
    controller->Initialize(id, character);
    PlayMilestones::Reached(PlayMilestones::PUZZLE, id);
    const LifeBound<PuzzleRunner> self(this, steps.Lifetime());
    const bool reasoning = kind.reasoning;
    visit.puzzle.successConnection =
        controller->OnSuccess.Subscribe([self, reasoning](const std::string& eventId) {
            if (self) self->OnSolved(reasoning, eventId);
        });
    return true;
}

void PuzzleRunner::Restart() {
    if (ReviveOffers* revive = Collaborator<ReviveOffers>::Get()) revive->ReviveMainCharacter();
    Close();
    const PuzzleState& puzzle = visit.puzzle;
    const PuzzleKind* kind = puzzle.currentPuzzleType == PASSWORD_PUZZLE.type    ? &PASSWORD_PUZZLE
                             : puzzle.currentPuzzleType == REASONING_PUZZLE.type ? &REASONING_PUZZLE
                                                                                 : nullptr;
    if (!kind) return;
    // Copied: opening the puzzle may change the visit it came from.
    const std::string id = puzzle.currentPuzzleId;
    Open(*kind, id, puzzle.puzzleCharacter);
}

void PuzzleRunner::OnSolved(bool reasoning, const std::string& eventId) {
    const EventRef event = session.Events().GetEventById(eventId);
    if (!event) {
        Log::Warning(reasoning ? "推理谜题成功，事件ID [" + eventId + "] 不存在"
                               : "成功事件 " + eventId + " 不存在");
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

void PuzzleRunner::RecordInProgress(const std::string& type, const std::string& id,
                                    const CharacterData* member) {
    visit.puzzle.isInPuzzle = true;
    visit.puzzle.currentPuzzleType = type;
    visit.puzzle.currentPuzzleId = id;
    visit.puzzle.puzzleCharacter = member;
}

}  // namespace lantern
