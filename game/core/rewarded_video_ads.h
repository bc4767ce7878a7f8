#pragma once
// What a panel asks of the rewarded-video ads: watch one for a reward, and the answer
// comes once, on the main thread, a frame or more later.  RewardVideoAdManager
// implements it and registers itself through Collaborator<RewardedVideoAds>; a panel
// tests for presence before asking.
#include <functional>
#include <string>
#include <utility>

namespace lantern {

// The two things a rewarded video pays for.
inline constexpr const char* DEATH_REVIVE_SCENARIO = "death_revive";
inline constexpr const char* TOOL_REPAIR_SCENARIO = "tool_repair";

// How a request for a video ended.  A panel tells the player apart a video they closed
// early, which is their choice, from one that never came, which they may try again.
enum class RewardVideoResult {
    Rewarded,     // watched to its reward
    NotRewarded,  // shown, and closed before the reward
    Unavailable,  // none could be shown: the load failed or had no answer in time, or
                  // playback failed
};

class RewardedVideoAds {
public:
    virtual ~RewardedVideoAds() = default;
    virtual void RequestRewardVideo(const std::string& scenarioId,
                                    std::function<void(RewardVideoResult)> onResult) = 0;
    // Forgets the request waiting for its answer without answering it.
    virtual void CancelCurrentReward() = 0;

    // The same request for a caller that only asks whether the reward was earned.
    void ShowRewardVideo(const std::string& scenarioId,
                         std::function<void(bool)> onRewardComplete) {
        RequestRewardVideo(scenarioId,
                           [done = std::move(onRewardComplete)](RewardVideoResult result) {
                               if (done) done(result == RewardVideoResult::Rewarded);
                           });
    }
};

}  // namespace lantern
