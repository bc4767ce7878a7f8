#pragma once
// InfoQueries: what the story asks of the information items — whether one is owned,
// gaining and losing one, and the list view that shows them (InfoSpawner implements it
// and sets it in its session's partners, session_partners.h).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lantern {

struct InfoItem;

class InfoQueries {
public:
    virtual ~InfoQueries() = default;
    virtual bool HasOwnedSubInfo(std::string_view infoId) const = 0;
    virtual void AddOwnedSubInfo(std::string_view infoId) = 0;
    virtual void RemoveOwnedSubInfo(std::string_view infoId) = 0;
    // The parent entries of the owned items, in the order the list shows them.
    virtual std::vector<std::string> GetParentIdsFromOwned() const = 0;
    // The information table's row of this id, or null.
    virtual const InfoItem* GetInfoData(std::string_view infoId) const = 0;
    // Opens the list of parent entries at `page` (the first page when none).
    virtual void ShowInfoList(std::optional<int32_t> page) = 0;
};

}  // namespace lantern
