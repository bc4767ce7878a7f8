#include "game/story/death_table.h"

#include "engine/core/log.h"
#include "engine/json/json_reader.h"
#include "engine/resources/resources.h"

namespace lantern {

const DeathTable* DeathTableStore::LoadDeathTable() {
    if (attempted_) return &*table_;
    const std::optional<std::string> text = Resources::LoadText(DEATH_TABLE_RESOURCE);
    // A missing file is looked for again at the next ending: it may be a content
    // folder still being written.  A broken one is kept, so it is reported once.
    if (!text) {
        Log::Error("未找到 DeathTable.json 文件，请放置在 Resources/Data/ 目录下");
        return nullptr;
    }
    attempted_ = true;
    DeathTable table;
    JsonReader reader;
    const bool read = reader.ReadRecord(*text, table, JsonKeyMatch::Exact);
    reader.LogWarnings("DeathTable.json");
    if (!read || !table.deaths) {
        Log::Error("DeathTable.json 解析失败或格式错误");
        // Kept without a list: later endings find nothing and say so.
        table_ = DeathTable{};
        return nullptr;
    }
    table_ = std::move(table);
    return &*table_;
}

const DeathData* DeathTableStore::GetDeathDataByRewardId(std::string_view rewardId) {
    const DeathTable* table = LoadDeathTable();
    if (!table) return nullptr;
    if (table->deaths) {
        for (const DeathData& row : *table->deaths)
            if (row.deathId == rewardId) return &row;
    }
    Log::Warning("未找到死亡ID为 " + std::string(rewardId) + " 的配置，请检查 DeathTable.json");
    return nullptr;
}

}  // namespace lantern
