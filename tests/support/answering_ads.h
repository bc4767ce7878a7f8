#pragma once
// AnsweringAds: the rewarded videos as a panel sees them, answered by the test.  It
// registers itself as the game's RewardedVideoAds while it lives, records each request's
// scenario and keeps the one waiting answer; Answer(true) is a video watched to its
// reward, Answer(false) one closed before it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/core/collaborator.h"
#include "game/core/rewarded_video_ads.h"

namespace lantern::testing {

struct AnsweringAds : RewardedVideoAds {
    std::vector<std::string> scenarios;
    std::function<void(RewardVideoResult)> pending;
    int cancels = 0;
    Collaborator<RewardedVideoAds>::Registration registration =
        Collaborator<RewardedVideoAds>::Register(this);

    void RequestRewardVideo(const std::string& scenarioId,
                            std::function<void(RewardVideoResult)> done) override {
        scenarios.push_back(scenarioId);
        pending = std::move(done);
    }
    void CancelCurrentReward() override {
        ++cancels;
        pending = nullptr;
    }
    void Answer(RewardVideoResult result) {
        auto done = std::exchange(pending, nullptr);
        ASSERT_TRUE(done) << "no video was asked for";
        done(result);
    }
    void Answer(bool rewarded) {
        Answer(rewarded ? RewardVideoResult::Rewarded : RewardVideoResult::NotRewarded);
    }
};

}  // namespace lantern::testing
