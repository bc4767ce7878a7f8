#pragma once
// What a panel asks of the rewarded-video ads: watch one for a reward, and the answer
// (true only when the player earned it) comes once, on the main thread, a frame or
// more later.  RewardVideoAdManager implements it and registers itself through
// Collaborator<RewardedVideoAds>; a panel tests for presence before asking.
#include <functional>
#include <string>

namespace lantern {

// The two things a rewarded video pays for.
inline constexpr const char* DEATH_REVIVE_SCENARIO = "death_revive";
inline constexpr const char* TOOL_REPAIR_SCENARIO = "tool_repair";

class RewardedVideoAds {
public:
    virtual ~RewardedVideoAds() = default;
    virtual void ShowRewardVideo(const std::string& scenarioId,
                                 std::function<void(bool)> onRewardComplete) = 0;
    // Forgets the request waiting for its answer without answering it.
    virtual void CancelCurrentReward() = 0;
};

}  // namespace lantern
