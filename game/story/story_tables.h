#pragma once
// Reading the two story tables into shared, read-only rows.  Kept apart from the
// scene components so that tools and tests can read a table without a scene.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/story/story_records.h"

namespace lantern {

class JsonReader;

using EventRef = std::shared_ptr<const EventRow>;
using RewardRef = std::shared_ptr<const RewardRow>;

struct EventSheet {
    std::string name;
    std::vector<EventRef> rows;
};

// Hashes text for maps keyed by id that are looked up with a string_view, so a lookup
// never copies the id.
struct IdHash {
    using is_transparent = void;
    size_t operator()(std::string_view id) const { return std::hash<std::string_view>{}(id); }
};
template <typename Row>
using IdIndex = std::unordered_map<std::string, Row, IdHash, std::equal_to<>>;

using RewardIndex = IdIndex<RewardRef>;
using EventIndex = IdIndex<EventRef>;

// Both parsers take the text as Resources::LoadText gives it, so that it is parsed
// where it lies (json_reader.h); a large table is read row by row.  Given a reader, they
// parse with it and reuse its buffers.
// The sheets of an events file in document order; false (with `error` set) when the
// text is not a JSON object of sheets.  Values read as absent (a number that is not
// finite) are listed in `warnings` when given, each naming its row.
bool ParseEventSheets(const std::string& json, std::vector<EventSheet>& sheets, std::string& error,
                      std::vector<std::string>* warnings = nullptr, JsonReader* reader = nullptr);
// The rows of a rewards file in order; false (with `error` set) when it does not parse.
bool ParseRewardRows(const std::string& json, std::vector<RewardRef>& rows, std::string& error,
                     std::vector<std::string>* warnings = nullptr, JsonReader* reader = nullptr);

// Data/rewards.json of the content root, read and parsed by ParseRewardRows.  Both reward
// indexes are built from it while a scene loads; while the file stays the same (path,
// size and modification time) the second gets the first one's rows (shared, read-only)
// and warnings without reading it again.
enum class RewardTableRead { Read, Missing, Broken };
RewardTableRead LoadRewardTable(std::vector<RewardRef>& rows, std::string& error,
                                std::vector<std::string>* warnings = nullptr,
                                JsonReader* reader = nullptr);

// The strict index: it refuses a row that gives no "奖励ID" at all (absent or null) or a
// repeated id, leaving `index` empty and naming the offending id in `error`.  An id given
// as the empty text is a key like any other.
bool BuildStrictRewardIndex(const std::vector<RewardRef>& rows, RewardIndex& index,
                            std::string& error);
// The lenient index: rows with an empty or no id are skipped, a later row replaces an
// earlier one.
RewardIndex BuildLenientRewardIndex(const std::vector<RewardRef>& rows);
// Events by id; of rows with the same id the first stays, as a scan in order finds it.
EventIndex BuildEventIndex(const std::vector<EventRef>& rows);

}  // namespace lantern
