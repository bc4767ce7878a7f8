#pragma once
// RewardManager: a second, lenient index of the reward table, a plain part of the game
// session.  Only the augment costs read it (a success reward's durability change), and
// unlike EventManager's index it survives a repeated id: the later row wins.
#include <string_view>

#include "game/story/story_tables.h"

namespace lantern {

class RewardManager {
public:
    void LoadRewards();
    // The lenient index of rows read elsewhere (a live reload, story_table_reload.h).
    void ReplaceRewards(const std::vector<RewardRef>& rows) {
        rewardDict = BuildLenientRewardIndex(rows);
    }
    RewardRef GetReward(std::string_view id) const;

private:
    RewardIndex rewardDict;
};

}  // namespace lantern
