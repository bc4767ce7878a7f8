#pragma once
// LocationNameCN: the Chinese names of the sub-maps and of the town the world map shows,
// for the save panel, which shows the map a game was saved on.
#include <string>
#include <string_view>

namespace lantern {

class LocationNameCN {
public:
    // The Chinese name of an English sub-map name; any other text (empty included)
    // comes back unchanged.
    static std::string GetChinese(std::string_view englishName);
    // Where a save was made, as its slot shows it: the Chinese name of its sub-map, or
    // the town's for a save on the world map, whose saved map name is empty.
    static std::string PlaceOfSavedMap(std::string_view savedMapName);
    static constexpr std::string_view WORLD_MAP_PLACE = "檐水镇";
};

}  // namespace lantern
