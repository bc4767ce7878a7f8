#include "game/story/reward_manager.h"

#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace lantern {

void RewardManager::LoadRewards() {
    rewardDict.clear();
    // A missing file is already reported by EventManager, which reads the same one.
    const auto text = Resources::LoadText("Data/rewards");
    if (!text) return;
    std::vector<RewardRef> rows;
    std::string error;
    if (!ParseRewardRows(*text, rows, error)) {
        Log::Error("[RewardManager] 解析 rewards.json 失败: " + error);
        return;
    }
    rewardDict = BuildLenientRewardIndex(rows);
}

RewardRef RewardManager::GetReward(std::string_view id) const {
    auto it = rewardDict.find(id);
    return it == rewardDict.end() ? nullptr : it->second;
}

}  // namespace lantern
