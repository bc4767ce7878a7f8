/*
 * Turns English sub-map names into Chinese text through a small fixed table, scanned in order and
 * compared exactly, case included.
 */
#include "game/story/location_name_cn.h"

#include <array>
#include <utility>

namespace lantern {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 8> NAMES{{
    {"Park", "公园"},
    {"CarAccident", "车祸现场"},
    {"Theater", "剧院"},
    {"Officefirstfloor", "办公室一楼"},
    {"Officesecondfloor", "办公室二楼"},
    {"Research", "地下研究所"},
    {"School", "学校"},
    {"Home", "家"},
}};

}  // namespace

std::string LocationNameCN::GetChinese(std::string_view englishName) {
    for (const auto& [english, chinese] : NAMES) {
        if (english == englishName) return std::string(chinese);
    }
    return std::string(englishName);
}

// The empty name is caught first because GetChinese would hand it back as blank text; "Park" goes
// on to give "公园".
std::string LocationNameCN::PlaceOfSavedMap(std::string_view savedMapName) {
    if (savedMapName.empty()) return std::string(WORLD_MAP_PLACE);
    return GetChinese(savedMapName);
}

}  // namespace lantern
