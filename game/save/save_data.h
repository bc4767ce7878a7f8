#pragma once
// The save record of one game: what a slot file holds.  It keeps no logic: every
// manager whose state a game carries fills its own fields when the game is captured
// and takes them back when it is restored (save_participant.h).  The field tables
// below fix the file's keys and their order; every field is written, null included.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/json_fields.h"
#include "game/core/gameplay_mode.h"

namespace lantern {

// One team member's changing numbers.
struct CharacterState {
    std::string name;
    int32_t currentHp = 0;
    int32_t currentSkillCost = 0;
};

// One owned tool's wear.
struct ToolState {
    std::string toolID;
    float currentDurability = 0;
    int32_t repairCount = 0;
};

// The used-up options of one event, by option index.
struct EventConsumedData {
    std::string eventID;
    std::vector<int32_t> consumedIndices;
};

// A location whose current event differs from the one it started with.
struct LocationEventOverride {
    std::string locationName;
    std::string overrideEventID;
    bool operator==(const LocationEventOverride&) const = default;
};

struct SaveData {
    static constexpr int32_t CURRENT_VERSION = 1;

    GameplayMode gameplayMode = GameplayMode::Classic;
    int32_t version = CURRENT_VERSION;    // never checked when reading
    std::optional<std::string> saveTime;  // "yyyy-MM-dd HH:mm:ss", local time
    std::optional<std::string> saveName;
    std::optional<std::string> screenshotName;  // never set
    std::vector<std::string> teamMembers;
    std::vector<CharacterState> characterStates;
    std::vector<std::string> ownedToolIDs;
    std::vector<ToolState> toolStates;
    std::vector<std::string> ownedInfoIDs;
    std::vector<std::string> unlockedLocations;
    std::vector<EventConsumedData> eventConsumedOptions;
    std::optional<std::string> currentMapName;  // empty text on the world map
    bool isInWorldMap = false;
    std::map<std::string, bool> storyFlags;  // never filled
    std::vector<LocationEventOverride> locationEventOverrides;
    std::map<std::string, int32_t> infoRandomNumbers;
    bool skillUnlocked = false;
};

template <>
struct JsonFields<CharacterState> {
    static constexpr auto fields = std::tuple{
        Field("name", &CharacterState::name),
        Field("currentHp", &CharacterState::currentHp),
        Field("currentSkillCost", &CharacterState::currentSkillCost),
    };
};

template <>
struct JsonFields<ToolState> {
    static constexpr auto fields = std::tuple{
        Field("toolID", &ToolState::toolID),
        Field("currentDurability", &ToolState::currentDurability),
        Field("repairCount", &ToolState::repairCount),
    };
};

template <>
struct JsonFields<EventConsumedData> {
    static constexpr auto fields = std::tuple{
        Field("eventID", &EventConsumedData::eventID),
        Field("consumedIndices", &EventConsumedData::consumedIndices),
    };
};

template <>
struct JsonFields<LocationEventOverride> {
    static constexpr auto fields = std::tuple{
        Field("locationName", &LocationEventOverride::locationName),
        Field("overrideEventID", &LocationEventOverride::overrideEventID),
    };
};

template <>
struct JsonFields<SaveData> {
    static constexpr auto fields = std::tuple{
        Field("gameplayMode", &SaveData::gameplayMode),
        Field("version", &SaveData::version),
        Field("saveTime", &SaveData::saveTime),
        Field("saveName", &SaveData::saveName),
        Field("screenshotName", &SaveData::screenshotName),
        Field("teamMembers", &SaveData::teamMembers),
        Field("characterStates", &SaveData::characterStates),
        Field("ownedToolIDs", &SaveData::ownedToolIDs),
        Field("toolStates", &SaveData::toolStates),
        Field("ownedInfoIDs", &SaveData::ownedInfoIDs),
        Field("unlockedLocations", &SaveData::unlockedLocations),
        Field("eventConsumedOptions", &SaveData::eventConsumedOptions),
        Field("currentMapName", &SaveData::currentMapName),
        Field("isInWorldMap", &SaveData::isInWorldMap),
        Field("storyFlags", &SaveData::storyFlags),
        Field("locationEventOverrides", &SaveData::locationEventOverrides),
        Field("infoRandomNumbers", &SaveData::infoRandomNumbers),
        Field("skillUnlocked", &SaveData::skillUnlocked),
    };
};

}  // namespace lantern
