#pragma once
// The "GameStart" builder: the start menu over the rainy town at dusk.  The title
// 檐水镇 · 灯灭 and three buttons stand on a dark veil at the left: the main button
// ("MainButton": an icon and 开始游戏 or 继续游戏), "RestartButton" (shown while saves
// exist) and "ExitButton".  The menu's StartMenuUI makes the process-wide managers
// when none exist yet (persistent_managers.h); the persistent UI with its settings gear
// is made here too, so the volumes can be set before a game runs.
#include "game/core/scene_names.h"

namespace lantern {

class Node;

// Registers the scene builder and the templates the start menu uses.
void RegisterStartMenuScene();
void BuildStartMenuScene(Node* sceneRoot);

}  // namespace lantern
