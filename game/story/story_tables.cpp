#include "game/story/story_tables.h"

#include <functional>
#include <mutex>

#include "engine/json/json_reader.h"

namespace lantern {
namespace {

// Only the id of a reward row, as given or not.
struct RewardIdPresence {
    std::optional<std::string> RewardID;
};

}  // namespace

template <>
struct JsonFields<RewardIdPresence> {
    static constexpr auto fields = std::tuple{Field("奖励ID", &RewardIdPresence::RewardID)};
};

bool ParseEventSheets(const std::string& json, std::vector<EventSheet>& sheets, std::string& error,
                      std::vector<std::string>* warnings) {
    JsonReader reader;
    std::vector<JsonSheet<EventRow>> parsed;
    if (!reader.ReadSheets(json, parsed, JsonKeyMatch::IgnoreAsciiCase)) {
        error = reader.Error();
        return false;
    }
    if (warnings) *warnings = reader.Warnings();
    // The rows stay where they were read, all sheets in one shared block; each
    // reference shares the block's ownership.  Moving ten thousand rows into one
    // allocation each cost more than reading them.
    auto block = std::make_shared<std::vector<JsonSheet<EventRow>>>(std::move(parsed));
    sheets.clear();
    sheets.reserve(block->size());
    for (JsonSheet<EventRow>& sheet : *block) {
        EventSheet& out = sheets.emplace_back();
        out.name = sheet.name;
        out.rows.reserve(sheet.rows.size());
        for (const EventRow& row : sheet.rows)
            out.rows.emplace_back(block, &row);
    }
    return true;
}

bool ParseRewardRows(const std::string& json, std::vector<RewardRef>& rows, std::string& error,
                     std::vector<std::string>* warnings) {
    // Both reward indexes are built from the same file while a scene loads; the second
    // gets the first one's rows (shared, read-only) instead of parsing it again.
    static std::mutex mutex;
    static std::size_t lastSize = 0, lastHash = 0;
    static std::vector<RewardRef> lastRows;
    static std::vector<std::string> lastWarnings;
    const std::size_t hash = std::hash<std::string_view>{}(json);
    {
        std::lock_guard lock(mutex);
        if (!lastRows.empty() && lastSize == json.size() && lastHash == hash) {
            rows = lastRows;
            if (warnings) *warnings = lastWarnings;
            return true;
        }
    }
    JsonReader reader;
    std::vector<RewardRow> parsed;
    if (!reader.ReadArray(json, parsed, JsonKeyMatch::IgnoreAsciiCase)) {
        error = reader.Error();
        return false;
    }
    if (warnings) *warnings = reader.Warnings();
    // A row's id field cannot tell an empty "奖励ID" from none at all, and only the
    // second is a broken row; a second read of the ids alone keeps that apart.  Both
    // reads skip the same entries (nulls, non-objects), so they line up row for row.
    std::vector<RewardIdPresence> ids;
    if (!reader.ReadArrayAgain(ids, JsonKeyMatch::IgnoreAsciiCase) || ids.size() != parsed.size()) {
        error = "奖励ID读取失败";
        return false;
    }
    for (size_t i = 0; i < parsed.size(); ++i)
        parsed[i].RewardIDGiven = ids[i].RewardID.has_value();
    // One shared block for all rows, as for the events.
    auto block = std::make_shared<std::vector<RewardRow>>(std::move(parsed));
    rows.clear();
    rows.reserve(block->size());
    for (const RewardRow& row : *block)
        rows.emplace_back(block, &row);
    std::lock_guard lock(mutex);
    lastSize = json.size();
    lastHash = hash;
    lastRows = rows;
    lastWarnings = reader.Warnings();
    return true;
}

bool BuildStrictRewardIndex(const std::vector<RewardRef>& rows, RewardIndex& index,
                            std::string& error) {
    RewardIndex built;
    for (const RewardRef& row : rows) {
        if (!row->RewardIDGiven) {
            error = "奖励ID缺失";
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
