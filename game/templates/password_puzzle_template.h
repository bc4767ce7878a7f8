#pragma once
// The code lock's panel, "Prefabs/Puzzle/PuzzleCode": a paper card with the clue and the
// HP on the left and the code field over the key pad on the right.  Laid out for the
// 1920×1080 reference canvas; the keys stay a fingertip wide at 960×540.
#include "game/puzzles/password_puzzle_controller.h"

namespace lantern {

inline constexpr const char* PASSWORD_PUZZLE_TEMPLATE = PASSWORD_PUZZLE_SCREEN.templateName.data();

void RegisterPasswordPuzzleTemplate();

}  // namespace lantern
