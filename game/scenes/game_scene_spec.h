/*
 * Plain data for the game scene, plus the tables that tie each JSON key to the member it fills.
 * GameSceneSpec is the root: it holds the camera, the starting belongings, the world map, the
 * sub-maps and the locations, and a location in turn holds its child pictures. Every struct has a
 * matching JsonFields specialization, so the nesting of the structs mirrors the nesting of the
 * JSON. A member and its table entry have to change together.
 */
#pragma once
// The game scene's maps and locations as content/Scenes/GameScene.json declares them.
// Positions and sizes are world units relative to the map's centre, +y up.
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/json_fields.h"

namespace lantern {

struct SceneCameraSpec {
    // Positions and sizes are vectors, so the type does not promise two or three numbers. Code
    // that indexes one has to check its length first.
    std::vector<float> position;
    float orthographicSize = 5;
};
struct SceneMapSpec {
    std::string name;
    std::string picture;
    std::vector<float> size;
};
struct SceneChildSpec {
    std::string name;
    std::string picture;
    std::vector<float> position;
    std::vector<float> size;
};
// The initial values describe the ordinary case: an event location on "WorldMap" that needs no
// unlocking and sorts at order 10.
struct SceneLocationSpec {
    std::string locationName;
    // Refers to a map by its name, so it has to match the name of a SceneMapSpec exactly, case
    // included.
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
    std::vector<SceneChildSpec> children;
};
// What the player holds when the scene starts without a save: the initial team (names,
// the character table's default when empty) and tools and information items by id.
struct SceneBelongingsSpec {
    std::vector<std::string> teamMembers;
    std::vector<std::string> tools;
    std::vector<std::string> infos;
};
struct GameSceneSpec {
    SceneCameraSpec camera;
    SceneBelongingsSpec startingBelongings;
    SceneMapSpec worldMap;
    std::vector<SceneMapSpec> subMaps;
    std::vector<SceneLocationSpec> locations;
};

// Each entry pairs a JSON key with a pointer to the member. The tuple is needed because the member
// types differ: position is a vector of floats while orthographicSize is a single float. The key
// is a separate string, so renaming the member alone leaves the file format unchanged.
template <>
struct JsonFields<SceneCameraSpec> {
    static constexpr auto fields = std::tuple{
        Field("position", &SceneCameraSpec::position),
        Field("orthographicSize", &SceneCameraSpec::orthographicSize),
    };
};
template <>
struct JsonFields<SceneMapSpec> {
    static constexpr auto fields = std::tuple{
        Field("name", &SceneMapSpec::name),
        Field("picture", &SceneMapSpec::picture),
        Field("size", &SceneMapSpec::size),
    };
};
template <>
struct JsonFields<SceneChildSpec> {
    static constexpr auto fields = std::tuple{
        Field("name", &SceneChildSpec::name),
        Field("picture", &SceneChildSpec::picture),
        Field("position", &SceneChildSpec::position),
        Field("size", &SceneChildSpec::size),
    };
};
template <>
struct JsonFields<SceneLocationSpec> {
    static constexpr auto fields = std::tuple{
        Field("locationName", &SceneLocationSpec::locationName),
        Field("map", &SceneLocationSpec::map),
        Field("type", &SceneLocationSpec::type),
        Field("requireUnlock", &SceneLocationSpec::requireUnlock),
        Field("eventID", &SceneLocationSpec::eventID),
        Field("position", &SceneLocationSpec::position),
        Field("size", &SceneLocationSpec::size),
        Field("sortingOrder", &SceneLocationSpec::sortingOrder),
        Field("originalPicture", &SceneLocationSpec::originalPicture),
        Field("lockedPicture", &SceneLocationSpec::lockedPicture),
        Field("subMap", &SceneLocationSpec::subMap),
        Field("children", &SceneLocationSpec::children),
    };
};
template <>
struct JsonFields<SceneBelongingsSpec> {
    static constexpr auto fields = std::tuple{
        Field("teamMembers", &SceneBelongingsSpec::teamMembers),
        Field("tools", &SceneBelongingsSpec::tools),
        Field("infos", &SceneBelongingsSpec::infos),
    };
};
// The root table comes last because its members are themselves specs. Their specializations have
// to be declared before anything instantiates JsonFields for them.
template <>
struct JsonFields<GameSceneSpec> {
    static constexpr auto fields = std::tuple{
        Field("camera", &GameSceneSpec::camera),
        Field("startingBelongings", &GameSceneSpec::startingBelongings),
        Field("worldMap", &GameSceneSpec::worldMap),
        Field("subMaps", &GameSceneSpec::subMaps),
        Field("locations", &GameSceneSpec::locations),
    };
};

}  // namespace lantern
