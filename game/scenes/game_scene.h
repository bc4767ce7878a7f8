#pragma once
// The "GameScene" builder: the world map, its sub-maps and locations from
// content/Scenes/GameScene.json, the per-scene story managers, and the "MainCanvas"
// UI root with the event panel (inactive) and the prompt banner.
namespace lantern {

class Node;

inline constexpr const char* GAME_SCENE_NAME = "GameScene";

// Registers the scene builder and the story templates it uses.
void RegisterGameScene();
void BuildGameScene(Node* sceneRoot);

}  // namespace lantern
