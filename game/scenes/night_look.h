#pragma once
// The game scene's night look (game_scene_file.h, "nightLook"): the dark mask and the
// torch beam under the UI root, the torch on its map, and the DayNightController that
// switches them.  The scene starts by day: mask off, beam hidden.  Neither the mask
// nor the beam takes the pointer, so the locations under them stay tappable.
#include <functional>
#include <map>
#include <string>

namespace lantern {

class Node;
struct SceneNightLookData;

inline constexpr const char* NIGHT_LOOK_NODE = "NightLook";

// `canvas` is the main UI root; the look goes below every child it has yet, so build
// it before the menus and panels.  `maps` are the scene's maps by name.
void BuildNightLook(Node* sceneRoot, Node* canvas,
                    const std::map<std::string, Node*, std::less<>>& maps,
                    const SceneNightLookData& spec);

}  // namespace lantern
