#pragma once
// RewardVideoAdManager: the one place that talks to the rewarded-video ad SDK.  A
// caller asks for a video with a scenario and a callback and later gets exactly one
// answer: rewarded, closed before the reward, or unavailable.  When no ad is ready it
// loads one and shows it as soon as it has loaded; a load with no answer within
// LOAD_TIMEOUT_SECONDS counts as failed, so a panel waiting for it is never stuck.
// After each ad is closed it preloads the next.
//
// The SDK reports on its own threads.  Its handlers here only queue a step on the
// main-thread queue; all state below is read and written on the main thread alone,
// so the answer reaches the caller in the frame after the event.
// One lives for the whole process (a second copy destroys itself).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/ad_sdk.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/single_instance.h"
#include "game/core/collaborator.h"
#include "game/core/rewarded_video_ads.h"

namespace lantern {

class RewardVideoAdManager : public SingleInstance<RewardVideoAdManager>, public RewardedVideoAds {
public:
    // The rewarded-video placement; from the settings (AdIds) when the manager wakes.
    std::string placementId;
    // Wall-clock seconds a request waits for its ad to load before it is answered
    // unavailable.  A later answer of that load finds nothing waiting.
    static constexpr double LOAD_TIMEOUT_SECONDS = 10;

    // Makes a "RewardVideoAdManager" node below `parent` (it moves to the persistent root).
    static RewardVideoAdManager* Create(Node* parent);

    void RequestRewardVideo(const std::string& scenarioId,
                            std::function<void(RewardVideoResult)> onResult) override;
    void CancelCurrentReward() override;
    void PreloadRewardVideo() { LoadRewardVideo(); }
    void LoadRewardVideo();

    // Subscribes to the installed SDK's eight rewarded-video events, or lets go of them.
    void RegisterAdCallbacks();
    void UnregisterAdCallbacks();

    // ---- State, for tests and the log console
    bool HasPendingCallback() const { return static_cast<bool>(currentRewardCallback); }
    bool IsLoading() const { return isLoading; }
    bool RewardGranted() const { return rewardGranted; }
    bool IsWaitingForLoad() const { return loadDeadline_.has_value(); }

protected:
    void AwakeInstance() override;
    void OnDestroyInstance() override;
    void Update() override;

private:
    // ---- SDK event handlers: on the SDK's thread, they only queue the step below.
    void OnAdLoad(const AdInfo& info);
    void OnAdLoadFail(const AdError& error);
    void OnAdVideoStart(const AdInfo& info);
    void OnAdVideoEnd(const AdInfo& info);
    void OnAdVideoPlayFail(const AdError& error);
    void OnAdClick(const AdInfo& info);
    void OnReward(const AdInfo& info);
    void OnAdVideoClosed(const AdInfo& info);
    // Puts a step for this manager on the main-thread queue; it runs only if the
    // manager still lives then.
    void Post(std::function<void(RewardVideoAdManager&)> step) const;

    // ---- The steps, on the main thread
    void HandleAdLoaded(const AdInfo& info);
    void HandleAdLoadFailed(const AdError& error);
    void HandleAdVideoPlayFailed(const AdError& error);
    void HandleReward();
    void HandleAdVideoClosed();
    void HandleLoadTimedOut();
    // Calls the pending callback with `result` after dropping it, so the callback may
    // make a new request.
    void Answer(RewardVideoResult result);

    std::function<void(RewardVideoResult)> currentRewardCallback;
    bool isLoading = false;
    bool rewardGranted = false;
    // Time::UnscaledNow() by which the load the pending request waits for must answer.
    std::optional<double> loadDeadline_;

    std::shared_ptr<AdSdk> sdk_;
    std::vector<Connection> sdkEvents_;
    // Set before subscribing and never changed, so SDK threads may read it.
    Ref<RewardVideoAdManager> self_;
    // The queue of the thread whose game this manager serves: the SDK's threads post there.
    MainThreadQueue::Target home_;
    Collaborator<RewardedVideoAds>::Registration registration_;
};

}  // namespace lantern
