#pragma once
// The state of the one visit on screen (there is one event panel, so one visit at a
// time), owned by StoryFlow.  Everything that continues a visit — an outcome, a puzzle,
// a death and its revive — works on this record, never a copy: the flow's parts write it,
// everything else reads it (StoryFlow::Visit) and moves it on by the flow's operations.
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "game/story/event_view.h"
#include "game/story/puzzle_kinds.h"

namespace lantern {

class Location;
class Node;

// A puzzle started by an outcome.  It outlives the closed panel:
// a death inside the puzzle restarts it from here.
struct PuzzleState {
    bool isInPuzzle = false;
    std::optional<PuzzleKind> currentPuzzleType;  // none before the first puzzle
    std::string currentPuzzleId;
    const CharacterData* puzzleCharacter = nullptr;
    // The puzzle UI open now (one at a time) and the flow's subscription to its success.
    Ref<Node> instance;
    Connection successConnection;
};

struct StoryVisit {
    // The place tapped; none when the story itself opened the visit.
    Ref<Location> location;
    EventRef currentEvent;   // the event on screen
    EventRef previousEvent;  // the one shown before it in this visit
    // The member and tool assigned to the option being resolved.
    const CharacterData* currentSelectedCharacter = nullptr;
    const ToolRow* currentSelectedTool = nullptr;
    // The slots as the augment area last reported them; a roll without the augment
    // step still counts a member left there earlier in the visit.
    AugmentSelection augmentSlots;
    int lastSkillCostPaid = 0;         // HP paid for the member's skill at confirm
    float lastDurabilityDecrease = 0;  // tool durability spent at confirm
    PuzzleState puzzle;
    // Runs when the reader clicks past the continue text on screen.
    std::function<void()> pendingContinue;
};

// One outcome being carried out, from HandleReward to the end of its continuation.
struct RewardApplication {
    RewardRef reward;
    EventRef currentEvent;               // the event whose option led here; may be none
    const OptionData* option = nullptr;  // none for animation continuations
    bool isSuccess = false;
    bool fromAugment = false;
    int rewardHpChange = 0;  // the signed HP change applied, for the outcome's HP line
    // Gained by this outcome and not owned before: shown to the player at the end.
    std::set<std::string> newlyAddedTools, newlyAddedInfos, newlyAddedCharacters;
};

}  // namespace lantern
