#pragma once
// AdSdk: the rewarded-video ad SDK as the game sees it.  The platform installs one
// implementation per process (the simulated network on desktop, a scripted fake in
// tests); the game reaches it through AdSdk::Current() and tests for presence.
//
// Calls are made on the main thread.  The eight rewarded-video events arrive on the
// SDK's own threads: a subscriber must not touch the scene there, only hand the work to
// the main thread (MainThreadQueue).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ads/locked_event.h"

namespace lantern {

// Extra and custom data passed with loads and shows: text keys and values.
using AdExtras = std::map<std::string, std::string>;

struct AdInfo {
    std::string placementId;
};

struct AdError {
    std::string placementId;
    std::string code;
    std::string message;
};

struct RewardedVideoEvents {
    LockedEvent<const AdInfo&> loadSucceeded;
    LockedEvent<const AdError&> loadFailed;
    LockedEvent<const AdInfo&> videoStarted;
    LockedEvent<const AdInfo&> videoEnded;
    LockedEvent<const AdError&> videoPlayFailed;
    LockedEvent<const AdInfo&> clicked;
    LockedEvent<const AdInfo&> reward;
    LockedEvent<const AdInfo&> closed;
};

class AdSdk {
public:
    virtual ~AdSdk() = default;

    // ---- Configuration, before Init
    virtual void SetGlobalCustomMap(AdExtras entries) = 0;
    virtual void SetPlacementCustomMap(std::string placementId, AdExtras entries) = 0;
    virtual void SetChannel(std::string channel) = 0;
    virtual void SetSubChannel(std::string subChannel) = 0;
    virtual void SetDebugLogging(bool enabled) = 0;
    // Starts the SDK; the outcome is the SDK's own business (no answer comes back).
    virtual void Init(std::string appId, std::string appKey) = 0;

    // ---- Rewarded video
    virtual bool IsRewardedVideoReady(std::string_view placementId) = 0;
    // Answers later with loadSucceeded or loadFailed.
    virtual void LoadRewardedVideo(std::string placementId, AdExtras extra) = 0;
    // Shows the ready ad: videoStarted … (reward) … closed, or videoPlayFailed.
    virtual void ShowRewardedVideo(std::string placementId,
                                   std::optional<AdExtras> customData = std::nullopt) = 0;

    RewardedVideoEvents& Events() { return events_; }

    // ---- The process's SDK
    // The installed SDK, or null.  Holders keep it alive; its threads stop when the
    // last holder lets go.
    static std::shared_ptr<AdSdk> Current();
    // Replaces the installed SDK; null leaves none.
    static void Install(std::shared_ptr<AdSdk> sdk);

private:
    RewardedVideoEvents events_;
};

}  // namespace lantern
