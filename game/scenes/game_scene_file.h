#pragma once
// The game scene's maps and locations as content/Scenes/GameScene.json declares them.
// Positions and sizes are world units relative to the map's centre, +y up.
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/json_fields.h"

namespace lantern {

struct SceneCameraData {
    std::vector<float> position;
    float orthographicSize = 5;
};
struct SceneMapData {
    std::string name;
    std::string picture;
    std::vector<float> size;
};
struct SceneChildData {
    std::string name;
    std::string picture;
    std::vector<float> position;
    std::vector<float> size;
};
struct SceneLocationData {
    std::string locationName;
    std::string map = "WorldMap";
    std::string type = "Event";
    bool requireUnlock = false;
    std::string eventID;
    std::vector<float> position;
    std::vector<float> size;
    int sortingOrder = 10;
    std::string originalPicture;
    std::string lockedPicture;
    std::string subMap;
    std::vector<SceneChildData> children;
    // While locked the place is not on its map at all, its name neither; by default a
    // locked place shows its locked picture and its name greyed.
    bool hiddenWhileLocked = false;
};
// What the player holds when the scene starts without a save: the initial team (names,
// the character table's default when empty) and tools and information items by id.
struct SceneBelongingsData {
    std::vector<std::string> teamMembers;
    std::vector<std::string> tools;
    std::vector<std::string> infos;
};
// The night look: a dark mask over the maps, under the menus and panels, and a torch
// beam starting at a point of one map.  Without a torch position or picture there is
// no beam; the mask is always there.
struct SceneNightLookData {
    float nightAlpha = 120;  // the mask's alpha by night, 0 … 255
    std::string maskColor = "#070B16";
    std::string torchMap = "WorldMap";
    std::vector<float> torchPosition;   // world units, like a location's position
    std::vector<float> torchDirection;  // world space; (1, 0) when absent
    std::string beamPicture;
    // Canvas units before the scales: x the reach from the torch, y the spread.
    std::vector<float> beamSize;
    float beamLengthScale = 1.5f;
    float beamWidthScale = 1;
};
struct GameSceneFile {
    SceneCameraData camera;
    SceneBelongingsData startingBelongings;
    SceneMapData worldMap;
    std::vector<SceneMapData> subMaps;
    std::vector<SceneLocationData> locations;
    SceneNightLookData nightLook;
};

template <>
struct JsonFields<SceneCameraData> {
    static constexpr auto fields = std::tuple{
        Field("position", &SceneCameraData::position),
        Field("orthographicSize", &SceneCameraData::orthographicSize),
    };
};
template <>
struct JsonFields<SceneMapData> {
    static constexpr auto fields = std::tuple{
        Field("name", &SceneMapData::name),
        Field("picture", &SceneMapData::picture),
        Field("size", &SceneMapData::size),
    };
};
template <>
struct JsonFields<SceneChildData> {
    static constexpr auto fields = std::tuple{
        Field("name", &SceneChildData::name),
        Field("picture", &SceneChildData::picture),
        Field("position", &SceneChildData::position),
        Field("size", &SceneChildData::size),
    };
};
template <>
struct JsonFields<SceneLocationData> {
    static constexpr auto fields = std::tuple{
        Field("locationName", &SceneLocationData::locationName),
        Field("map", &SceneLocationData::map),
        Field("type", &SceneLocationData::type),
        Field("requireUnlock", &SceneLocationData::requireUnlock),
        Field("eventID", &SceneLocationData::eventID),
        Field("position", &SceneLocationData::position),
        Field("size", &SceneLocationData::size),
        Field("sortingOrder", &SceneLocationData::sortingOrder),
        Field("originalPicture", &SceneLocationData::originalPicture),
        Field("lockedPicture", &SceneLocationData::lockedPicture),
        Field("subMap", &SceneLocationData::subMap),
        Field("children", &SceneLocationData::children),
        Field("hiddenWhileLocked", &SceneLocationData::hiddenWhileLocked),
    };
};
template <>
struct JsonFields<SceneBelongingsData> {
    static constexpr auto fields = std::tuple{
        Field("teamMembers", &SceneBelongingsData::teamMembers),
        Field("tools", &SceneBelongingsData::tools),
        Field("infos", &SceneBelongingsData::infos),
    };
};
template <>
struct JsonFields<SceneNightLookData> {
    static constexpr auto fields = std::tuple{
        Field("nightAlpha", &SceneNightLookData::nightAlpha),
        Field("maskColor", &SceneNightLookData::maskColor),
        Field("torchMap", &SceneNightLookData::torchMap),
        Field("torchPosition", &SceneNightLookData::torchPosition),
        Field("torchDirection", &SceneNightLookData::torchDirection),
        Field("beamPicture", &SceneNightLookData::beamPicture),
        Field("beamSize", &SceneNightLookData::beamSize),
        Field("beamLengthScale", &SceneNightLookData::beamLengthScale),
        Field("beamWidthScale", &SceneNightLookData::beamWidthScale),
    };
};
template <>
struct JsonFields<GameSceneFile> {
    static constexpr auto fields = std::tuple{
        Field("camera", &GameSceneFile::camera),
        Field("startingBelongings", &GameSceneFile::startingBelongings),
        Field("worldMap", &GameSceneFile::worldMap),
        Field("subMaps", &GameSceneFile::subMaps),
        Field("locations", &GameSceneFile::locations),
        Field("nightLook", &GameSceneFile::nightLook),
    };
};

inline constexpr const char* GAME_SCENE_RESOURCE = "Scenes/GameScene";

// Reads the scene file; what it lacks (or all of it, when it is missing or unreadable,
// which is logged) keeps the defaults above, and the world map is "WorldMap" unless named.
GameSceneFile LoadGameSceneFile();

}  // namespace lantern
