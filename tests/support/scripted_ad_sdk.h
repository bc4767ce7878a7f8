#pragma once
// ScriptedAdSdk: an ad SDK whose answers the test gives.  It records every call, keeps
// a ready flag per placement as the test sets it, and raises each event from a thread
// of its own (joined before the call returns), as a real SDK does, so what listens can
// only queue work for the main thread.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/ad_sdk.h"

namespace lantern::testing {

class ScriptedAdSdk : public AdSdk {
public:
    struct Show {
        std::string placementId;
        std::optional<AdExtras> customData;
    };
    struct Load {
        std::string placementId;
        AdExtras extra;
    };

    // ---- What was asked
    AdExtras globalCustomMap;
    std::map<std::string, AdExtras> placementCustomMaps;
    std::string channel, subChannel, appId, appKey;
    bool debugLogging = false;
    int initCalls = 0;
    std::vector<Load> loads;
    std::vector<Show> shows;

    // ---- What it answers
    std::set<std::string, std::less<>> ready;

    void SetGlobalCustomMap(AdExtras entries) override { globalCustomMap = std::move(entries); }
    void SetPlacementCustomMap(std::string placementId, AdExtras entries) override {
        placementCustomMaps[std::move(placementId)] = std::move(entries);
    }
    void SetChannel(std::string value) override { channel = std::move(value); }
    void SetSubChannel(std::string value) override { subChannel = std::move(value); }
    void SetDebugLogging(bool enabled) override { debugLogging = enabled; }
    void Init(std::string id, std::string key) override {
        ++initCalls;
        appId = std::move(id);
        appKey = std::move(key);
    }
    bool IsRewardedVideoReady(std::string_view placementId) override {
        return ready.find(placementId) != ready.end();
    }
    void LoadRewardedVideo(std::string placementId, AdExtras extra) override {
        loads.push_back({std::move(placementId), std::move(extra)});
    }
    void ShowRewardedVideo(std::string placementId, std::optional<AdExtras> customData) override {
        ready.erase(placementId);
        shows.push_back({std::move(placementId), std::move(customData)});
    }

    // ---- Events, each from a worker thread
    void LoadSucceeded(const std::string& placementId) {
        ready.insert(placementId);
        FromWorker([&] { Events().loadSucceeded.Invoke({placementId}); });
    }
    void LoadFailed(const std::string& code) {
        FromWorker([&] { Events().loadFailed.Invoke({"", code, "no fill"}); });
    }
    void VideoStarted() {
        FromWorker([&] { Events().videoStarted.Invoke({}); });
    }
    void VideoEnded() {
        FromWorker([&] { Events().videoEnded.Invoke({}); });
    }
    void PlayFailed(const std::string& code, const std::string& message) {
        FromWorker([&] { Events().videoPlayFailed.Invoke({"", code, message}); });
    }
    void Clicked() {
        FromWorker([&] { Events().clicked.Invoke({}); });
    }
    void Reward() {
        FromWorker([&] { Events().reward.Invoke({}); });
    }
    void Closed() {
        FromWorker([&] { Events().closed.Invoke({}); });
    }

private:
    template <class F>
    static void FromWorker(F raise) {
        std::thread worker(raise);
        worker.join();
    }
};

}  // namespace lantern::testing
