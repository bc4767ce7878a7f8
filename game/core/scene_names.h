#pragma once
// The names of the game's three scenes, the one spelling every switch between them uses.
namespace lantern {

// The start menu.
inline constexpr const char* GAME_START_SCENE_NAME = "GameStart";
// Between two scenes: one tip while the next scene loads.
inline constexpr const char* GAME_LOADING_SCENE_NAME = "GameLoading";
// The game itself.
inline constexpr const char* GAME_SCENE_NAME = "GameScene";

}  // namespace lantern
