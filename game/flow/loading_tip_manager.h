#pragma once
// LoadingTipManager: the tips of the loading scene, from "Data/loadingConfig".
// Ordinary loads show hints ("提示") and gossip ("八卦") one kind at a time, each tip
// once per cycle in random order; the kind and the tips shown in this cycle are kept in
// the settings store under "LoadingTipState", so the rotation goes on across launches.
// A load after a death shows that death's own text, or a random death text ("死亡").
// Process-wide; main thread only.  The table is read once per process.
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/json/json_fields.h"

namespace lantern {

struct LoadingConfigData {
    std::string id;    // the tip's id; for a death text, the death it belongs to
    std::string type;  // "提示", "八卦" or "死亡"
    std::string text;
};

template <>
struct JsonFields<LoadingConfigData> {
    static constexpr auto fields = std::tuple{
        Field("id", &LoadingConfigData::id),
        Field("type", &LoadingConfigData::type),
        Field("text", &LoadingConfigData::text),
    };
};

struct LoadingConfigTable {
    std::vector<LoadingConfigData> items;
};

template <>
struct JsonFields<LoadingConfigTable> {
    static constexpr auto fields = std::tuple{Field("items", &LoadingConfigTable::items)};
};

class LoadingTipManager {
public:
    static constexpr const char* STATE_KEY = "LoadingTipState";
    static constexpr const char* CONFIG_RESOURCE = "Data/loadingConfig";
    static constexpr std::string_view HINT = "提示";
    static constexpr std::string_view GOSSIP = "八卦";
    static constexpr std::string_view DEATH = "死亡";
    static constexpr const char* NO_DEATH_TIP = "即将返回主菜单……";
    // Shown when the table has no hint or gossip at all; the load goes on regardless.
    static constexpr const char* NO_TIP = "雨还没停，灯还亮着……";

    // The next ordinary tip; moves the rotation on and stores it.
    static std::string GetNextTip();
    // The text of the death `deathId`; the rotation is neither used nor changed.
    static std::string GetDeathTip(std::string_view deathId);

    // ---- For tests
    static const std::string& CurrentPhase() { return State().currentPhase; }
    static const std::vector<std::string>& UsedIds() { return State().usedIds; }
    // Forgets the table and the rotation, as at a new launch.
    static void Reset();

private:
    struct TipState {
        bool initialized = false;
        LoadingConfigTable fullConfig;
        std::vector<const LoadingConfigData*> cycleTips;
        std::string currentPhase;
        std::vector<std::string> usedIds;  // in the order they were shown
    };
    static TipState& State();
    static void Init();
    static void LoadState();
    static void SaveState();
    static bool IsUsed(const std::string& id);
};

}  // namespace lantern
