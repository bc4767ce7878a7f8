#pragma once
// What the game scene draws on the main UI root over its maps, under the menus and
// panels: the name of every place (PlaceNames) and, while a sub-map is shown, the
// "返回" button back to the world map (SubMapReturn).
#include <string>

namespace lantern {

class Location;
class Node;
struct SceneLocationData;

inline constexpr const char* MAP_OVERLAY_NODE = "MapOverlay";
inline constexpr const char* SUB_MAP_RETURN_TEXT = "返回";

// The layer, on top of what `canvas` holds yet: build it after the night look and
// before the menus.
Node* BuildMapOverlay(Node* canvas);
// The name of a place built from `spec`, under its picture.
void AddPlaceName(Node* overlay, const SceneLocationData& spec, Location* place);

}  // namespace lantern
