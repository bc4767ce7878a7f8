#pragma once
// The death table "Data/DeathTable": one row per ending of the story, keyed by the
// RewardID of the ending outcome.  Read with exact key matching; an absent key leaves
// its field empty.
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/json/json_fields.h"

namespace lantern {

struct DeathData {
    std::string deathId;  // the RewardID of the ending outcome it describes
    bool isAd = false;    // the ending offers a revive by rewarded video
    std::string endingName;
    std::string endingDesc;   // empty: the ending panel shows its default text
    std::string soundEffect;  // read, not used
};

template <>
struct JsonFields<DeathData> {
    static constexpr auto fields = std::tuple{
        Field("deathId", &DeathData::deathId),         Field("isAd", &DeathData::isAd),
        Field("endingName", &DeathData::endingName),   Field("endingDesc", &DeathData::endingDesc),
        Field("soundEffect", &DeathData::soundEffect),
    };
};

struct DeathTable {
    // None when the file has no "deaths" list: such a table finds nothing.
    std::optional<std::vector<DeathData>> deaths;
};

template <>
struct JsonFields<DeathTable> {
    static constexpr auto fields = std::tuple{Field("deaths", &DeathTable::deaths)};
};

inline constexpr const char* DEATH_TABLE_RESOURCE = "Data/DeathTable";

// The table of one scene: read on the first ending and kept for the scene's life, also
// when it was unreadable (that is reported once, not at every ending).
class DeathTableStore {
public:
    // The kept table; none when the file is missing, or unreadable on this first read
    // (both logged).  An unreadable table is kept empty: later calls return it.
    const DeathTable* LoadDeathTable();
    // The first row whose deathId equals `rewardId`; none (with a warning) otherwise.
    const DeathData* GetDeathDataByRewardId(std::string_view rewardId);

private:
    bool attempted_ = false;  // read once; table_ is set from then on
    std::optional<DeathTable> table_;
};

}  // namespace lantern
