/*
 * Turns the text of the events and rewards tables into shared rows and builds the lookups by id
 * over them. A parse works on local data and hands rows out only once the whole text has been
 * read. The reward loader keeps the last table it read behind a mutex and compares the file's
 * identity before parsing again. The index builders differ in how they treat a repeated id.
 */
#include "game/story/story_tables.h"

#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>

#include "engine/json/json_reader.h"
#include "engine/resources/resources.h"

namespace lantern {
bool ParseEventSheets(const std::string& json, std::vector<EventSheet>& sheets, std::string& error,
                      std::vector<std::string>* warnings, JsonReader* given) {
    JsonReader own;
    JsonReader& reader = given ? *given : own;
    std::vector<JsonSheet<EventRow>> parsed;
    // Reading into a local leaves the caller's sheets and warnings as they were when the text does
    // not parse.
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
        // Each pointer names one row but owns the whole block, so a single kept row keeps all
        // sheets in memory. Resizing a row vector after this would leave the pointers dangling.
        for (const EventRow& row : sheet.rows)
            out.rows.emplace_back(block, &row);
    }
    return true;
}

bool ParseRewardRows(const std::string& json, std::vector<RewardRef>& rows, std::string& error,
                     std::vector<std::string>* warnings, JsonReader* given) {
    JsonReader own;
    JsonReader& reader = given ? *given : own;
    std::vector<RewardRow> parsed;
    if (!reader.ReadArray(json, parsed, JsonKeyMatch::IgnoreAsciiCase)) {
        error = reader.Error();
        return false;
    }
    if (warnings) *warnings = reader.Warnings();
    // One shared block for all rows, as for the events.
    auto block = std::make_shared<std::vector<RewardRow>>(std::move(parsed));
    rows.clear();
    rows.reserve(block->size());
    for (const RewardRow& row : *block)
        rows.emplace_back(block, &row);
    return true;
}

namespace {
// What tells one state of a file from another without reading it.  Packaged files do
// not change while the game runs; tests that rewrite one say so with ClearCache.
struct FileIdentity {
    std::filesystem::path path;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified;
    // A rewrite of equal length within the clock's resolution changes neither size nor time; a new
    // generation still sets the two states apart.
    std::uint64_t generation = 0;
    bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& file) {
    std::error_code ec;
    FileIdentity identity{file, std::filesystem::file_size(file, ec), {}, Resources::Generation()};
    if (ec) return std::nullopt;
    identity.modified = std::filesystem::last_write_time(file, ec);
    if (ec) return std::nullopt;
    return identity;
}
}  // namespace

RewardTableRead LoadRewardTable(std::vector<RewardRef>& rows, std::string& error,
                                std::vector<std::string>* warnings, JsonReader* reader) {
    static std::mutex mutex;
    static std::optional<FileIdentity> lastFile;
    static std::vector<RewardRef> lastRows;
    static std::vector<std::string> lastWarnings;
    const std::optional<std::filesystem::path> file = Resources::FindText("Data/rewards");
    if (!file) return RewardTableRead::Missing;
    // Taken before the text is read: if the file changes in between, the rows are stored under the
    // older identity and the next call reads again.
    const std::optional<FileIdentity> identity = IdentityOf(*file);
    {
        std::lock_guard lock(mutex);
        // Two empty optionals compare equal, so without the first test a failed identity query
        // would match the still empty cache and report no rows as a successful read.
        if (identity && lastFile == identity) {
            Resources::ForgetPrefetchedText("Data/rewards");
            rows = lastRows;
            if (warnings) *warnings = lastWarnings;
            return RewardTableRead::Read;
        }
    }
    const std::optional<std::string> text = Resources::LoadText("Data/rewards");
    if (!text) return RewardTableRead::Missing;
    std::vector<std::string> found;
    if (!ParseRewardRows(*text, rows, error, &found, reader)) return RewardTableRead::Broken;
    if (warnings) *warnings = found;
    // Parsing ran without the lock; identity, rows and warnings are replaced together under it, so
    // a hit never mixes two reads.
    std::lock_guard lock(mutex);
    lastFile = identity;
    lastRows = rows;
    lastWarnings = std::move(found);
    return RewardTableRead::Read;
}

bool BuildStrictRewardIndex(const std::vector<RewardRef>& rows, RewardIndex& index,
                            std::string& error) {
    RewardIndex built;
    built.reserve(rows.size());
    for (const RewardRef& row : rows) {
        if (!row->RewardIDGiven) {
            error = "奖励ID缺失";
            index.clear();
            return false;
        }
        // For the ids r1, r2, r1 the third emplace finds its key taken and the build stops there.
        // A second empty id is refused the same way.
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
    index.reserve(rows.size());
    for (const RewardRef& row : rows) {
        // Assignment through the key lets the last row win: of two rows with id r1, the second is
        // found.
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
