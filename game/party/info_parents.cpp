#include "game/party/info_parents.h"

#include <unicode/coll.h>
#include <unicode/locid.h>

#include <algorithm>
#include <memory>

#include "engine/core/log.h"

namespace lantern {
namespace {

const icu::Collator* RootCollator() {
    static const std::unique_ptr<icu::Collator> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> made(
            icu::Collator::createInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) {
            Log::Warning(std::string("ICU root collator unavailable, ids sort by bytes: ") +
                         u_errorName(status));
            made.reset();
        }
        return made;
    }();
    return collator.get();
}

}  // namespace

bool InfoIdLess(std::string_view a, std::string_view b) {
    if (const icu::Collator* collator = RootCollator()) {
        UErrorCode status = U_ZERO_ERROR;
        const UCollationResult order = collator->compareUTF8(
            icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
            icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
        if (U_SUCCESS(status) && order != UCOL_EQUAL) return order == UCOL_LESS;
    }
    return a < b;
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
