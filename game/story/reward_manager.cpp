/*
 * Fills a lookup from reward id to row out of the reward table, then serves GetReward from it.
 */
#include "game/story/reward_manager.h"

#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace lantern {

void RewardManager::LoadRewards() {
    // Emptied before reading, so a missing or broken file leaves no rows from an earlier load.
    rewardDict.clear();
    // A missing file is already reported by EventManager, which reads the same one.
    std::vector<RewardRef> rows;
    std::string error;
    switch (LoadRewardTable(rows, error)) {
        case RewardTableRead::Missing:
            return;
        case RewardTableRead::Broken:
            Log::Error("[RewardManager] 解析 rewards.json 失败: " + error);
            return;
        case RewardTableRead::Read:
            break;
    }
    rewardDict = BuildLenientRewardIndex(rows);
}

RewardRef RewardManager::GetReward(std::string_view id) const {
    auto it = rewardDict.find(id);
    // Null for an unknown id, and for every id after a failed load.
    return it == rewardDict.end() ? nullptr : it->second;
}

}  // namespace lantern
