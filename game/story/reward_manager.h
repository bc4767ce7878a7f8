#pragma once
// RewardManager: a second, lenient index of the reward table.  Only the augment
// confirmation reads it (a success reward's durability change), and unlike
// EventManager's index it survives a repeated id: the later row wins.
#include <string_view>

#include "engine/core/single_instance.h"
#include "game/story/story_tables.h"

namespace lantern {

class RewardManager : public SingleInstance<RewardManager> {
public:
    void LoadRewards();
    // The lenient index of rows read elsewhere (a live reload, story_table_reload.h).
    void ReplaceRewards(const std::vector<RewardRef>& rows) {
        rewardDict = BuildLenientRewardIndex(rows);
    }
    RewardRef GetReward(std::string_view id) const;

protected:
    void AwakeInstance() override { LoadRewards(); }

private:
    RewardIndex rewardDict;
};

}  // namespace lantern
