#include "game/services/reward_video_ad_manager.h"

#include <utility>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/text/format.h"
#include "game/services/ad_ids.h"

namespace lantern {

namespace {
constexpr const char* PREFIX = "[RewardVideoAdManager] ";

void Info(const std::string& message) {
    Log::Info(PREFIX + message);
}
void Warn(const std::string& message) {
    Log::Warning(PREFIX + message);
}
void Error(const std::string& message) {
    Log::Error(PREFIX + message);
}
}  // namespace

RewardVideoAdManager* RewardVideoAdManager::Create(Node* parent) {
    return parent->AddChild("RewardVideoAdManager")->AddComponent<RewardVideoAdManager>();
}

void RewardVideoAdManager::AwakeInstance() {
    MakePersistent();
    placementId = AdIds::FromSettings().placementId;
    self_ = this;
    home_ = MainThreadQueue::Current();
    RegisterAdCallbacks();
    registration_ = Collaborator<RewardedVideoAds>::Register(this);
}

void RewardVideoAdManager::OnDestroyInstance() {
    // Withdrawn first, so no caller is handed the manager while its callbacks are being taken
    // down.
    registration_.Withdraw();
    UnregisterAdCallbacks();
}

void RewardVideoAdManager::RegisterAdCallbacks() {
    // Drops earlier subscriptions, so a repeated call does not handle each event twice.
    UnregisterAdCallbacks();
    sdk_ = AdSdk::Current();
    if (!sdk_) {
        Warn("没有安装广告 SDK，激励视频不可用");
        return;
    }
    RewardedVideoEvents& events = sdk_->Events();
    // Makes one subscriber out of a member function, for AdInfo and AdError alike. It holds a bare
    // `this`, so the connections must be dropped before the manager goes.
    auto bind = [this](auto handler) {
        return [this, handler](const auto& data) { (this->*handler)(data); };
    };
    sdkEvents_.push_back(events.loadSucceeded.Subscribe(bind(&RewardVideoAdManager::OnAdLoad)));
    sdkEvents_.push_back(events.loadFailed.Subscribe(bind(&RewardVideoAdManager::OnAdLoadFail)));
    sdkEvents_.push_back(
        events.videoStarted.Subscribe(bind(&RewardVideoAdManager::OnAdVideoStart)));
    sdkEvents_.push_back(events.videoEnded.Subscribe(bind(&RewardVideoAdManager::OnAdVideoEnd)));
    sdkEvents_.push_back(
        events.videoPlayFailed.Subscribe(bind(&RewardVideoAdManager::OnAdVideoPlayFail)));
    sdkEvents_.push_back(events.clicked.Subscribe(bind(&RewardVideoAdManager::OnAdClick)));
    sdkEvents_.push_back(events.reward.Subscribe(bind(&RewardVideoAdManager::OnReward)));
    sdkEvents_.push_back(events.closed.Subscribe(bind(&RewardVideoAdManager::OnAdVideoClosed)));
}

void RewardVideoAdManager::UnregisterAdCallbacks() {
    // Dropping a connection waits for a handler running on an SDK thread, and none runs
    // after it, so the handlers never see this manager half torn down.
    sdkEvents_.clear();
    // From here on requests are answered with false, until RegisterAdCallbacks finds an SDK again.
    sdk_.reset();
}

// ---- Requests

void RewardVideoAdManager::RequestRewardVideo(const std::string& scenarioId,
                                              std::function<void(RewardVideoResult)> onResult) {
    if (currentRewardCallback) {
        Warn("发现未清理的旧回调，已强制取消");
        currentRewardCallback = nullptr;
    }
    loadDeadline_.reset();
    if (!sdk_) {
        // Without an SDK no event will ever answer; answer in the next frame, as the
        // SDK's answers come, so the caller never sees its answer before this returns.
        Error("没有安装广告 SDK，无法展示广告，场景：" + scenarioId);
        currentRewardCallback = std::move(onResult);
        Post([](RewardVideoAdManager& manager) { manager.Answer(RewardVideoResult::Unavailable); });
        return;
    }
    if (sdk_->IsRewardedVideoReady(placementId)) {
        Info("广告已就绪，场景：" + scenarioId);
        currentRewardCallback = std::move(onResult);
        rewardGranted = false;
        sdk_->ShowRewardedVideo(placementId, AdExtras{{"Scenario", scenarioId}});
        return;
    }
    Warn("广告未就绪，开始加载，场景：" + scenarioId);
    currentRewardCallback = std::move(onResult);
    // Counted from the request, also when it joins a load already out.
    loadDeadline_ = Time::UnscaledNow() + LOAD_TIMEOUT_SECONDS;
    LoadRewardVideo();
}

void RewardVideoAdManager::CancelCurrentReward() {
    currentRewardCallback = nullptr;
    loadDeadline_.reset();
}

void RewardVideoAdManager::LoadRewardVideo() {
    if (isLoading) {
        Info("正在加载中，跳过重复请求");
        return;
    }
    if (!sdk_) {
        Error("没有安装广告 SDK，无法加载广告");
        return;
    }
    // Stays set until the loaded or the failed step clears it, which keeps a second load from
    // starting in between.
    isLoading = true;
    Info("开始加载激励视频广告");
    sdk_->LoadRewardedVideo(placementId, AdExtras{{"UserId", "your_user_id"}});
}

void RewardVideoAdManager::Answer(RewardVideoResult result) {
    loadDeadline_.reset();
    if (auto callback = std::exchange(currentRewardCallback, nullptr)) callback(result);
}

// ---- SDK threads

void RewardVideoAdManager::Post(std::function<void(RewardVideoAdManager&)> step) const {
    MainThreadQueue::Enqueue(home_, [self = self_, step = std::move(step)] {
        if (RewardVideoAdManager* manager = self.Get()) step(*manager);
    });
}

void RewardVideoAdManager::OnAdLoad(const AdInfo& info) {
    // The info is copied into the step, which runs after this handler has returned and its
    // reference may be gone.
    Post([info](RewardVideoAdManager& m) { m.HandleAdLoaded(info); });
}
void RewardVideoAdManager::OnAdLoadFail(const AdError& error) {
    Post([error](RewardVideoAdManager& m) { m.HandleAdLoadFailed(error); });
}
void RewardVideoAdManager::OnAdVideoStart(const AdInfo&) {
    Post([](RewardVideoAdManager&) { Info("广告视频开始播放"); });
}
void RewardVideoAdManager::OnAdVideoEnd(const AdInfo&) {
    Post([](RewardVideoAdManager&) { Info("广告视频播放结束"); });
}
void RewardVideoAdManager::OnAdVideoPlayFail(const AdError& error) {
    Post([error](RewardVideoAdManager& m) { m.HandleAdVideoPlayFailed(error); });
}
void RewardVideoAdManager::OnAdClick(const AdInfo&) {
    Post([](RewardVideoAdManager&) { Info("广告被点击"); });
}
void RewardVideoAdManager::OnReward(const AdInfo&) {
    Post([](RewardVideoAdManager& m) { m.HandleReward(); });
}
void RewardVideoAdManager::OnAdVideoClosed(const AdInfo&) {
    Post([](RewardVideoAdManager& m) { m.HandleAdVideoClosed(); });
}

// ---- Main thread

void RewardVideoAdManager::HandleAdLoaded(const AdInfo& info) {
    Info("广告加载成功，广告位：" + info.placementId);
    isLoading = false;
    loadDeadline_.reset();
    if (currentRewardCallback && sdk_) {
        Info("自动展示之前等待的广告");
        rewardGranted = false;
        sdk_->ShowRewardedVideo(placementId);
    }
}

void RewardVideoAdManager::HandleAdLoadFailed(const AdError& error) {
    Error("广告加载失败，错误码：" + error.code);
    isLoading = false;
    Answer(RewardVideoResult::Unavailable);
}

void RewardVideoAdManager::HandleAdVideoPlayFailed(const AdError& error) {
    Error("广告视频播放失败，错误码：" + error.code + "，信息：" + error.message);
    Answer(RewardVideoResult::Unavailable);
}

void RewardVideoAdManager::HandleReward() {
    // Kept even when nothing waits.  A reward that comes after its ad's close is left
    // over, though: each show starts clear, or it would swallow the next ad's early
    // close and leave that request unanswered.
    rewardGranted = true;
    Info("触发激励回调");
    Answer(RewardVideoResult::Rewarded);
}

void RewardVideoAdManager::HandleAdVideoClosed() {
    if (!rewardGranted) Answer(RewardVideoResult::NotRewarded);
    rewardGranted = false;
    LoadRewardVideo();
}

void RewardVideoAdManager::Update() {
    if (!loadDeadline_) return;
    if (Time::UnscaledNow() >= *loadDeadline_) {
        HandleLoadTimedOut();
    } else if (Runtime* runtime = Runtime::Current()) {
        runtime->RequestFrameAt(*loadDeadline_);  // a game asleep wakes for the timeout
    }
}

void RewardVideoAdManager::HandleLoadTimedOut() {
    Error(FormatText("广告加载超时，{0} 秒内没有回应", LOAD_TIMEOUT_SECONDS));
    // The load is given up: the next request starts one of its own instead of waiting
    // for this one.  Should it still answer, a success only leaves an ad ready and a
    // failure finds nothing to answer.
    isLoading = false;
    Answer(RewardVideoResult::Unavailable);
}

}  // namespace lantern
