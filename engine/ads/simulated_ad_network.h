#pragma once
// SimulatedAdNetwork: the ad SDK of desktop play, with no network behind it.  A load
// succeeds after a short delay; showing covers the screen with a placeholder
// advertisement (SimulatedAdScreen) that counts its video down, rewards once it has
// run to the end and closes on its close button.  Every event is reported from a
// worker thread of its own, as a real SDK's are.
//
// Timing follows the frame clock's wall time, and each report is handed over before
// the network goes on, so a scripted run at a fixed step sees the same frames every
// time.  For testing, loads or playbacks can be made to fail, or loads never to answer:
// by the FAILURE_KEY setting ("none", "load", "play", "silent"), read at each load and show, or
// by ForceFailure (the command line), which wins over the setting.  The video's length
// is a setting too (SECONDS_KEY, or ForceVideoSeconds).
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/ads/ad_sdk.h"
#include "engine/ads/serial_worker.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"

namespace lantern {

class Node;
class SimulatedAdScreen;

enum class SimulatedAdFailure {
    None,
    Load,    // every load fails
    Play,    // every show fails
    Silent,  // every load is taken and never answered
};

// "none", "load", "play" or "silent"; false for anything else.
bool ParseSimulatedAdFailure(std::string_view text, SimulatedAdFailure& failure);

class SimulatedAdNetwork : public AdSdk, public std::enable_shared_from_this<SimulatedAdNetwork> {
public:
    // ---- Settings
    static constexpr const char* FAILURE_KEY = "SimulatedAdFailure";
    static constexpr const char* SECONDS_KEY = "SimulatedAdSeconds";  // the video's length
    // The look of the advertisement, when the game registers one (else a plain one).
    static constexpr const char* SCREEN_TEMPLATE = "Prefabs/SimulatedAd";

    static constexpr float LOAD_DELAY_SECONDS = 0.8f;
    static constexpr float DEFAULT_VIDEO_SECONDS = 15;
    // Above every game canvas.
    static constexpr int SCREEN_SORTING_ORDER = 30000;

    // The error codes it reports.
    static constexpr const char* NO_FILL = "1003";
    static constexpr const char* PLAYBACK_FAILED = "2001";
    static constexpr const char* NOT_READY = "2002";
    static constexpr const char* ALREADY_SHOWING = "2003";

    SimulatedAdNetwork() = default;
    ~SimulatedAdNetwork() override;

    void ForceFailure(std::optional<SimulatedAdFailure> failure) { forcedFailure_ = failure; }
    // The same for the video's length, over the SECONDS_KEY setting.
    void ForceVideoSeconds(std::optional<float> seconds) { forcedSeconds_ = seconds; }

    // ---- AdSdk
    void SetGlobalCustomMap(AdExtras entries) override { globalCustomMap_ = std::move(entries); }
    void SetPlacementCustomMap(std::string placementId, AdExtras entries) override;
    void SetChannel(std::string channel) override { channel_ = std::move(channel); }
    void SetSubChannel(std::string subChannel) override { subChannel_ = std::move(subChannel); }
    void SetDebugLogging(bool enabled) override { debugLogging_ = enabled; }
    void Init(std::string appId, std::string appKey) override;
    bool IsRewardedVideoReady(std::string_view placementId) override;
    void LoadRewardedVideo(std::string placementId, AdExtras extra) override;
    void ShowRewardedVideo(std::string placementId,
                           std::optional<AdExtras> customData = std::nullopt) override;

    // ---- For tests and tools
    // The advertisement on screen, or null.
    SimulatedAdScreen* Screen() const;
    bool Initialized() const { return initialized_; }
    // Waits until every event reported so far has reached its subscribers.
    void WaitForReports() { reporter_.Drain(); }
    std::thread::id ReportThreadId() const { return reporter_.ThreadId(); }

private:
    struct PendingLoad {
        std::string placementId;
        double due = 0;  // Time::UnscaledNow() at which it answers
    };

    SimulatedAdFailure CurrentFailure() const;
    void Debug(std::string_view message) const;
    bool EnsureTicking();
    void Tick();
    void FinishLoad(const std::string& placementId);
    void ReportPlayFailure(std::string placementId, const char* code, std::string message);
    Node* BuildScreen();
    void CloseScreen(const std::string& placementId);

    float VideoSeconds() const;
    void Report(std::function<void()> raise);

    std::optional<SimulatedAdFailure> forcedFailure_;
    std::optional<float> forcedSeconds_;
    AdExtras globalCustomMap_;
    std::vector<std::pair<std::string, AdExtras>> placementCustomMaps_;
    std::string channel_, subChannel_;
    bool debugLogging_ = false;
    bool initialized_ = false;

    // Main thread only.
    std::set<std::string, std::less<>> ready_;
    std::vector<PendingLoad> pendingLoads_;
    Ref<Node> screenCanvas_;
    Ref<SimulatedAdScreen> screen_;
    Connection tick_;

    // Last: destroyed first, so no report runs while the rest is torn down.
    SerialWorker reporter_;
};

}  // namespace lantern
