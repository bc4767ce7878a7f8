#pragma once
// LocationNameCN: the Chinese names of the sub-maps, for the save panel, which shows
// the map a game was saved on.
#include <string>
#include <string_view>

namespace lantern {

class LocationNameCN {
public:
    // The Chinese name of an English sub-map name; any other text (empty included)
    // comes back unchanged.
    static std::string GetChinese(std::string_view englishName);
};

}  // namespace lantern
