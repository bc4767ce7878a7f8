#pragma once
// The character table ("Data/Character").
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/json/json_fields.h"

namespace lantern {

// The protagonist: the one member whose HP moves, who pays for every member's skill.
inline constexpr std::string_view PROTAGONIST_NAME = "墨川";

struct CharacterData {
    std::string id;
    std::string name;
    int32_t hp = 0;
    std::string skillType;
    std::string skillName;
    std::string skillDesc;
    std::string desc;
    int32_t initialSkillProbability = 0;
    int32_t initialSkillCost = 0;
    // Not in the file: the headshot picture path, empty when the picture is missing.
    std::string portrait;
};

template <>
struct JsonFields<CharacterData> {
    static constexpr auto fields = std::tuple{
        Field("id", &CharacterData::id),
        Field("name", &CharacterData::name),
        Field("hp", &CharacterData::hp),
        Field("skillType", &CharacterData::skillType),
        Field("skillName", &CharacterData::skillName),
        Field("skillDesc", &CharacterData::skillDesc),
        Field("desc", &CharacterData::desc),
        Field("initialSkillProbability", &CharacterData::initialSkillProbability),
        Field("initialSkillCost", &CharacterData::initialSkillCost),
    };
};

// The file is a bare array; it is read wrapped as {"items": …}.
struct CharacterDataArray {
    std::vector<CharacterData> items;
};

template <>
struct JsonFields<CharacterDataArray> {
    static constexpr auto fields = std::tuple{Field("items", &CharacterDataArray::items)};
};

inline constexpr const char* CHARACTER_HEADSHOT_FOLDER = "Arts/UI/CharacterHeadshot/";
inline constexpr const char* CHARACTER_PORTRAIT_FOLDER = "Arts/Role/";

// Reads "Data/Character" and fills each row's headshot; logs what is missing.  None when
// the table is missing or unreadable.
std::optional<std::vector<CharacterData>> LoadCharacterTable();

}  // namespace lantern
