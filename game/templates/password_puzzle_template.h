#pragma once
// The code lock's panel, "Prefabs/Puzzle/PuzzleCode": a paper card with the clue and the
// HP on the left and the code field over the key pad on the right.  Laid out for the
// 1920×1080 reference canvas; the keys stay a fingertip wide at 960×540.
namespace lantern {

inline constexpr const char* PASSWORD_PUZZLE_TEMPLATE = "Prefabs/Puzzle/PuzzleCode";

void RegisterPasswordPuzzleTemplate();

}  // namespace lantern
