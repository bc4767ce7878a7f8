#pragma once
// The "GameStart" builder: the start menu over the rainy town at dusk.  The title
// 檐水镇 · 灯灭 and three buttons stand on a dark veil at the left: the main button
// ("MainButton": an icon and 开始游戏 or 继续游戏), "RestartButton" (shown while saves
// exist) and "ExitButton".  The menu's StartMenuUI makes the process-wide managers
// when none exist yet (persistent_managers.h).
#include "game/flow/loading_bridge.h"

namespace lantern {

class Node;

// The scene the way home leads to.
inline constexpr const char* START_MENU_SCENE_NAME = GAME_START_SCENE_NAME;
// Where a slot list for continuing comes from; the menu logs it when it is missing.
inline constexpr const char* SAVE_PANEL_TEMPLATE_PATH = "Prefabs/SavePanel";

// Registers the scene builder and the templates the start menu uses.
void RegisterStartMenuScene();
void BuildStartMenuScene(Node* sceneRoot);

}  // namespace lantern
