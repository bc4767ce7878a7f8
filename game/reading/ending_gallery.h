#pragma once
// EndingGallery: the endings reached over every game, by the death id of their row of
// the death table, kept in "endings_seen.txt" of the data folder: no slot holds it, and a
// new game keeps it.  An ending counts the moment its panel opens.
#include <cstddef>
#include <string_view>

namespace lantern {

class EndingGallery {
public:
    static constexpr const char* FILE_NAME = "endings_seen.txt";

    static void Record(std::string_view deathId);
    static bool IsReached(std::string_view deathId);
};

}  // namespace lantern
