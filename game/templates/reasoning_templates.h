#pragma once
// The deduction board's UI templates, registered under their resource paths:
//   "Prefabs/Puzzle/PuzzleReasoning"        the board with its question panel
//   "Prefabs/Puzzle/ReasoningCard"          one clue card
//   "Prefabs/Puzzle/ReasoningSlot"          one combine slot
//   "Prefabs/Puzzle/ReasoningAnswer"        one answer button
//   "Prefabs/Puzzle/ReasoningSuccessBadge"  the badge of a new card
//   "Prefabs/Puzzle/ReasoningRejectBadge"   the badge of a rejected pair
// Laid out for the 1920×1080 reference canvas.  The board keeps the left part of the
// screen free of the information list, which opens over its right part.
#include "game/puzzles/reasoning_puzzle_controller.h"

namespace lantern {

inline constexpr const char* PUZZLE_REASONING_TEMPLATE =
    REASONING_PUZZLE_SCREEN.templateName.data();
inline constexpr const char* REASONING_CARD_TEMPLATE = "Prefabs/Puzzle/ReasoningCard";
inline constexpr const char* REASONING_SLOT_TEMPLATE = "Prefabs/Puzzle/ReasoningSlot";
inline constexpr const char* REASONING_ANSWER_TEMPLATE = "Prefabs/Puzzle/ReasoningAnswer";
inline constexpr const char* REASONING_SUCCESS_BADGE = "Prefabs/Puzzle/ReasoningSuccessBadge";
inline constexpr const char* REASONING_REJECT_BADGE = "Prefabs/Puzzle/ReasoningRejectBadge";

void RegisterReasoningTemplates();

}  // namespace lantern
