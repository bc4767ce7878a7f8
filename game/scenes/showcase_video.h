#pragma once
// The showcase's video button: plays the opening video full screen through the video
// player template (skippable), then takes the player away again.
namespace lantern {

class Node;

// Adds the button "VideoButton" (播放片头) to the showcase canvas; the video copier is
// made under `sceneRoot` when none exists yet.
void AddShowcaseVideoButton(Node* canvas, Node* sceneRoot);

}  // namespace lantern
