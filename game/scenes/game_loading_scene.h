#pragma once
// The "GameLoading" builder: the loading scene between the start menu and the game.
// A dark screen with the town's lamp, one tip in the middle, and a thin bar of the
// target scene's load at the bottom; its LoadingSceneController does the rest.
namespace lantern {

class Node;

void RegisterGameLoadingScene();
void BuildGameLoadingScene(Node* sceneRoot);

}  // namespace lantern
