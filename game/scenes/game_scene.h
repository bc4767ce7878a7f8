#pragma once
// The "GameScene" builder: the world map, its sub-maps and locations from
// content/Scenes/GameScene.json, the per-scene story managers, and the "MainCanvas"
// UI root with the bottom menu, the event panel (inactive) and the prompt banner; the
// persistent UI root with the settings gear, the audio manager when none exists yet,
// the click sound and the music bed.  The build
// ends with the game's start: the restored save or a new game (game_start.h).
#include <array>
#include <memory>

#include "game/core/scene_names.h"

namespace lantern {

class Node;
class SceneLoadOperation;

// Played looping on the music channel while the game runs, when the content has it.
inline constexpr const char* GAME_MUSIC_BED = "Audio/Music/雨夜";

// Registers the scene builder and the story templates it uses; the party templates are
// registered by each build.
void RegisterGameScene();
void BuildGameScene(Node* sceneRoot);
// Starts the music bed unless it already plays (a scene before this one started it).
void StartMusicBed();
// The tables the build reads, which a background load of the scene reads ahead.
inline constexpr std::array GAME_SCENE_TABLES{"Scenes/GameScene", "Data/events",   "Data/rewards",
                                              "Data/Character",   "Data/Tools",    "Data/Info",
                                              "Data/texts",       "Data/dialogues"};
// The background part of a load of the scene: those tables, read on the storage thread.
void PrepareGameScene(const std::shared_ptr<SceneLoadOperation>& operation);

}  // namespace lantern
