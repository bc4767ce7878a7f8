/*
 * Looks up each owned id in the table, takes either its parent or the item itself, and sorts the
 * distinct results with InfoIdLess.
 */
#include "game/party/info_parents.h"

#include <algorithm>

#include "engine/text/collation.h"

namespace lantern {

bool InfoIdLess(std::string_view a, std::string_view b) {
    return CollationLess(a, b);
}

std::vector<std::string> ParentIdsFromOwned(const std::vector<InfoItem>& table,
                                            const std::vector<std::string>& owned) {
    std::vector<std::string> parents;
    auto add = [&parents](const std::string& id) {
        if (std::find(parents.begin(), parents.end(), id) == parents.end()) parents.push_back(id);
    };
    for (const std::string& id : owned) {
        auto row = std::find_if(table.begin(), table.end(),
                                [&](const InfoItem& item) { return item.id == id; });
        if (row == table.end()) continue;
        // Two owned children of parent p add p once. An owned top-level row of another category,
        // such as "More", adds nothing by itself; it is listed only through an owned child.
        if (!IsTopLevel(*row)) {
            add(row->parentId);
        } else if (row->category == "Newspaper" || row->category == "Diary" ||
                   row->category == "Random") {
            add(row->id);
        }
    }
    std::sort(parents.begin(), parents.end(), InfoIdLess);
    return parents;
}

}  // namespace lantern
