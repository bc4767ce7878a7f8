#pragma once
// The information table ("Data/Info"): clues grouped under parent entries.
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/json_fields.h"

namespace lantern {

struct InfoItem {
    std::string id;
    std::string name;
    std::string category;  // "Newspaper", "Diary", "Random", "More" or another value
    std::string parentId;  // empty or "0" for a top-level item
    std::string description;
    std::string image;  // picture name under "Arts/Info/"
};

template <>
struct JsonFields<InfoItem> {
    static constexpr auto fields = std::tuple{
        Field("id", &InfoItem::id),
        Field("name", &InfoItem::name),
        Field("category", &InfoItem::category),
        Field("parentId", &InfoItem::parentId),
        Field("description", &InfoItem::description),
        Field("image", &InfoItem::image),
    };
};

struct InfoItemList {
    std::vector<InfoItem> items;
};

template <>
struct JsonFields<InfoItemList> {
    static constexpr auto fields = std::tuple{Field("items", &InfoItemList::items)};
};

inline constexpr const char* INFO_PICTURE_FOLDER = "Arts/Info/";

inline bool IsTopLevel(const InfoItem& item) {
    return item.parentId.empty() || item.parentId == "0";
}

// Reads "Data/Info"; an empty table when it is missing or unreadable, with the reason in
// `problem` (when given) and nothing logged.  For readers besides the table's owner,
// which reports the problem once.
std::vector<InfoItem> ReadInfoTable(std::string* problem = nullptr);
// Reads "Data/Info"; logs and returns an empty table when it is missing or unreadable.
std::vector<InfoItem> LoadInfoTable();

}  // namespace lantern
