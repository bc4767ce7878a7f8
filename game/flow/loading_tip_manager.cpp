/*
 * Chooses the text of a loading screen from a table that is read on first use. An ordinary tip is
 * drawn from the unused ones of the current kind, then its id is recorded and the rotation stored;
 * when that kind runs out, the other takes over with an empty used list. Death texts are looked up
 * in the whole table and leave the rotation alone. Both public lookups run Init first, and they
 * share one static state.
 */
#include "game/flow/loading_tip_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/json/json_reader.h"
#include "engine/json/json_writer.h"
#include "engine/resources/resources.h"
#include "engine/storage/settings_store.h"

namespace lantern {

// The rotation as it is stored: {"phase":"提示","usedIds":["T01","T03"]}.
struct LoadingTipState {
    std::string phase;
    std::vector<std::string> usedIds;
};

// These strings are the keys in the stored text, so changing one loses the match with rotations
// that are already saved.
template <>
struct JsonFields<LoadingTipState> {
    static constexpr auto fields = std::tuple{
        Field("phase", &LoadingTipState::phase),
        Field("usedIds", &LoadingTipState::usedIds),
    };
};

namespace {

bool IsCycleKind(std::string_view type) {
    return type == LoadingTipManager::HINT || type == LoadingTipManager::GOSSIP;
}

template <typename T>
const T* PickUniformly(const std::vector<const T*>& pool) {
    if (pool.empty()) return nullptr;
    // Relies on Range leaving out its upper bound: three entries need an index from 0 to 2.
    return pool[static_cast<size_t>(Random::Range(0, static_cast<int>(pool.size())))];
}

}  // namespace

LoadingTipManager::TipState& LoadingTipManager::State() {
    static TipState state;
    return state;
}

void LoadingTipManager::Reset() {
    State() = TipState{};
}

void LoadingTipManager::Init() {
    TipState& s = State();
    if (s.initialized) return;
    // Set before the table is read, so a missing or broken table is logged once and not tried
    // again on later calls.
    s.initialized = true;
    if (const std::optional<std::string> text = Resources::LoadText(CONFIG_RESOURCE)) {
        JsonReader reader;
        if (!reader.ReadRecord(*text, s.fullConfig, JsonKeyMatch::Exact))
            Log::Error("loadingConfig.json 解析失败：" + reader.Error());
        reader.LogWarnings("loadingConfig.json");
    } else {
        Log::Error("loadingConfig.json 未找到！");
    }
    // The pool points into fullConfig.items, so that vector must not change after this. Rows
    // without an id stay out: they would all share one entry in usedIds.
    for (const LoadingConfigData& row : s.fullConfig.items)
        if (IsCycleKind(row.type) && !row.id.empty()) s.cycleTips.push_back(&row);
    LoadState();
}

void LoadingTipManager::LoadState() {
    TipState& s = State();
    s.currentPhase = std::string(HINT);
    s.usedIds.clear();
    if (!SettingsStore::HasKey(STATE_KEY)) return;
    LoadingTipState stored;
    JsonReader reader;
    if (!reader.ReadRecord(SettingsStore::GetString(STATE_KEY), stored, JsonKeyMatch::Exact)) {
        Log::Warning("LoadingTipState 无法解析，从提示重新开始：" + reader.Error());
        return;
    }
    // Taken unchecked: an unknown kind matches no tip, so GetNextTip finds an empty pool and falls
    // over to hints.
    s.currentPhase = stored.phase;
    for (std::string& id : stored.usedIds)
        if (!IsUsed(id)) s.usedIds.push_back(std::move(id));
}

void LoadingTipManager::SaveState() {
    const TipState& s = State();
    SettingsStore::SetString(STATE_KEY,
                             WriteJsonCompact(LoadingTipState{s.currentPhase, s.usedIds}));
    SettingsStore::Save();
}

bool LoadingTipManager::IsUsed(const std::string& id) {
    const auto& used = State().usedIds;
    return std::find(used.begin(), used.end(), id) != used.end();
}

// Example: with hints T01 and T03 both used, the pool is empty, so the kind becomes gossip, the
// used list is cleared and one gossip tip is drawn. The stored state then holds gossip and that
// single id.
std::string LoadingTipManager::GetNextTip() {
    Init();
    TipState& s = State();
    auto unusedOfPhase = [&s] {
        std::vector<const LoadingConfigData*> pool;
        for (const LoadingConfigData* tip : s.cycleTips)
            if (tip->type == s.currentPhase && !IsUsed(tip->id)) pool.push_back(tip);
        return pool;
    };
    std::vector<const LoadingConfigData*> pool = unusedOfPhase();
    if (pool.empty()) {
        // The cycle is complete (or its kind has no tips, or the stored kind is
        // unknown): the other kind's cycle begins.
        s.currentPhase = std::string(s.currentPhase == HINT ? GOSSIP : HINT);
        s.usedIds.clear();
        pool = unusedOfPhase();
        if (pool.empty()) {
            // Only one kind in the table: a repeat this time, and the next cycle starts
            // again with the kind that has tips.  Nothing is stored.
            if (const LoadingConfigData* any = PickUniformly(s.cycleTips)) return any->text;
            return NO_TIP;
        }
    }
    const LoadingConfigData* tip = PickUniformly(pool);
    s.usedIds.push_back(tip->id);
    SaveState();
    return tip->text;
}

// The first row with this id wins, whatever its type. The death texts gathered on the way matter
// only when no id matches.
std::string LoadingTipManager::GetDeathTip(std::string_view deathId) {
    Init();
    const TipState& s = State();
    std::vector<const LoadingConfigData*> deathTexts;
    for (const LoadingConfigData& row : s.fullConfig.items) {
        if (row.id == deathId) return row.text;
        if (row.type == DEATH) deathTexts.push_back(&row);
    }
    if (const LoadingConfigData* row = PickUniformly(deathTexts)) return row->text;
    return NO_DEATH_TIP;
}

}  // namespace lantern
