#include "game/story/story_tables.h"

#include <functional>
#include <mutex>

#include "engine/json/json_reader.h"

namespace lantern {

bool ParseEventSheets(std::string_view json, std::vector<EventSheet>& sheets, std::string& error) {
    JsonReader reader;
    std::vector<JsonSheet<EventRow>> parsed;
    if (!reader.ReadSheets(json, parsed, JsonKeyMatch::IgnoreAsciiCase)) {
        error = reader.Error();
        return false;
    }
    sheets.clear();
    for (JsonSheet<EventRow>& sheet : parsed) {
        EventSheet& out = sheets.emplace_back();
        out.name = std::move(sheet.name);
        out.rows.reserve(sheet.rows.size());
        for (EventRow& row : sheet.rows)
            out.rows.push_back(std::make_shared<const EventRow>(std::move(row)));
    }
    return true;
}

bool ParseRewardRows(std::string_view json, std::vector<RewardRef>& rows, std::string& error) {
    // Both reward indexes are built from the same file while a scene loads; the second
    // gets the first one's rows (shared, read-only) instead of parsing it again.
    static std::mutex mutex;
    static std::size_t lastSize = 0, lastHash = 0;
    static std::vector<RewardRef> lastRows;
    const std::size_t hash = std::hash<std::string_view>{}(json);
    {
        std::lock_guard lock(mutex);
        if (!lastRows.empty() && lastSize == json.size() && lastHash == hash) {
            rows = lastRows;
            return true;
        }
    }
    JsonReader reader;
    std::vector<RewardRow> parsed;
    if (!reader.ReadArray(json, parsed, JsonKeyMatch::IgnoreAsciiCase)) {
        error = reader.Error();
        return false;
    }
    rows.clear();
    rows.reserve(parsed.size());
    for (RewardRow& row : parsed)
        rows.push_back(std::make_shared<const RewardRow>(std::move(row)));
    std::lock_guard lock(mutex);
    lastSize = json.size();
    lastHash = hash;
    lastRows = rows;
    return true;
}

bool BuildStrictRewardIndex(const std::vector<RewardRef>& rows, RewardIndex& index,
                            std::string& error) {
    RewardIndex built;
    for (const RewardRef& row : rows) {
        if (row->RewardID.empty()) {
            error = "奖励ID为空";
            index.clear();
            return false;
        }
        if (!built.emplace(row->RewardID, row).second) {
            error = "奖励ID重复：" + row->RewardID;
            index.clear();
            return false;
        }
    }
    index = std::move(built);
    return true;
}

RewardIndex BuildLenientRewardIndex(const std::vector<RewardRef>& rows) {
    RewardIndex index;
    for (const RewardRef& row : rows) {
        if (!row->RewardID.empty()) index[row->RewardID] = row;
    }
    return index;
}

EventIndex BuildEventIndex(const std::vector<EventRef>& rows) {
    EventIndex index;
    index.reserve(rows.size());
    for (const EventRef& row : rows)
        index.try_emplace(row->EventID, row);
    return index;
}

}  // namespace lantern
