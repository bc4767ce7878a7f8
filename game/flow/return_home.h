#pragma once
// Leaving a running game for the start menu (回到首页 in the settings): the game is
// written to the automatic slot first, then the loading scene takes the player to the
// start menu with an ordinary tip, as after an ending but with no death to tell.
namespace lantern {

void ReturnHomeFromGame();

}  // namespace lantern
