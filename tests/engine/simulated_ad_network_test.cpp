// The simulated ad network of desktop play: loads answer after their delay, the
// advertisement counts down and rewards only when watched to the end, failures can be
// configured, and every event comes from the network's own report thread.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/simulated_ad_network.h"
#include "engine/ads/simulated_ad_screen.h"
#include "engine/core/templates.h"
#include "engine/platform/app_runner.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "support/headless_fixture.h"

namespace lantern {
namespace {

// Passed to every load and show here, so each report should carry it back as its placementId.
constexpr const char* PLACEMENT = "placement_a";

// Records what the network reports as a list of event names, so a test compares the whole sequence
// and an extra or missing event fails it. Reports arrive on the network's thread while the test
// drives frames on its own, hence the mutex.
class SimulatedAdNetworkTest : public testing::HeadlessTest {
protected:
    // One delivered event. The code stays empty unless the event carried an AdError, and thread is
    // the one the callback ran on.
    struct Report {
        std::string event, placementId, code;
        std::thread::id thread;
    };

    void SetUp() override {
        HeadlessTest::SetUp();
        Templates::Clear();  // the plain look
        FreshNetwork();
    }
    // The callbacks capture this and write to reports under mutex. Members are destroyed in
    // reverse order of declaration, reports and mutex first, so the connections and the network
    // are released here while both still exist.
    void TearDown() override {
        HeadlessTest::TearDown();
        connections.clear();
        network.reset();
    }

    // Also called per case in the failure table, so that each sequence starts empty and comes from
    // one network only.
    void FreshNetwork() {
        connections.clear();
        reports.clear();
        network = std::make_shared<SimulatedAdNetwork>();
        network->Init("app", "key");
        RewardedVideoEvents& e = network->Events();
        Listen(e.loadSucceeded, "loadSucceeded");
        Listen(e.loadFailed, "loadFailed");
        Listen(e.videoStarted, "videoStarted");
        Listen(e.videoEnded, "videoEnded");
        Listen(e.videoPlayFailed, "videoPlayFailed");
        Listen(e.clicked, "clicked");
        Listen(e.reward, "reward");
        Listen(e.closed, "closed");
    }

    // A template because the events carry different data types; each has a placementId, but the
    // code is read from AdError alone. The name is captured by value, since the callback runs long
    // after this call has returned.
    template <class Data>
    void Listen(LockedEvent<const Data&>& event, std::string name) {
        connections.push_back(event.Subscribe([this, name](const Data& data) {
            // Runs on the delivering thread, so get_id() here records where the event came from,
            // not where it was subscribed.
            Report report{name, data.placementId, {}, std::this_thread::get_id()};
            if constexpr (std::is_same_v<Data, AdError>) report.code = data.code;
            std::lock_guard lock(mutex);
            reports.push_back(report);
        }));
    }
    // The events reported so far, in order, once the report thread has caught up.
    std::vector<std::string> Events() {
        // Waits before taking the mutex: the callbacks need it too, so waiting with it held would
        // block the report thread for good.
        network->WaitForReports();
        std::lock_guard lock(mutex);
        std::vector<std::string> names;
        for (auto& r : reports)
            names.push_back(r.event);
        return names;
    }
    // Runs 0.05 s past the delay so that frame rounding can't leave the load pending. A failed
    // ASSERT_TRUE returns from this helper only, and the caller carries on.
    void LoadNow() {
        network->LoadRewardedVideo(PLACEMENT, {});
        RunSeconds(SimulatedAdNetwork::LOAD_DELAY_SECONDS + 0.05);
        ASSERT_TRUE(network->IsRewardedVideoReady(PLACEMENT));
    }
    // May return null, for instance when the load failed, so callers check before using it. After
    // closing the ad they ask network->Screen() again rather than use this pointer.
    SimulatedAdScreen* ShowNow() {
        LoadNow();
        network->ShowRewardedVideo(PLACEMENT, AdExtras{{"Scenario", "test"}});
        Frames(1);
        return network->Screen();
    }
    std::string Countdown(SimulatedAdScreen* screen) { return screen->countdownLabel->text(); }

    std::shared_ptr<SimulatedAdNetwork> network;
    std::vector<Connection> connections;
    std::mutex mutex;
    std::vector<Report> reports;  // guarded by mutex
};

TEST_F(SimulatedAdNetworkTest, ALoadSucceedsAfterItsDelayFromTheReportThread) {
    network->LoadRewardedVideo(PLACEMENT, {{"UserId", "u"}});
    RunSeconds(SimulatedAdNetwork::LOAD_DELAY_SECONDS - 0.1);
    EXPECT_FALSE(network->IsRewardedVideoReady(PLACEMENT));
    EXPECT_TRUE(Events().empty());

    // 0.1 s short of the delay plus 0.15 s makes 0.05 s past it.
    RunSeconds(0.15);
    EXPECT_TRUE(network->IsRewardedVideoReady(PLACEMENT));
    // Readiness belongs to one placement; a load for one doesn't make another ready.
    EXPECT_FALSE(network->IsRewardedVideoReady("another_placement"));
    ASSERT_EQ(Events(), std::vector<std::string>{"loadSucceeded"});
    // Read without the lock, as in the other tests, after Events() has let the report thread catch
    // up.
    EXPECT_EQ(reports[0].placementId, PLACEMENT);
    EXPECT_EQ(reports[0].thread, network->ReportThreadId());
    EXPECT_NE(reports[0].thread, std::this_thread::get_id());
}

// A game asleep between frames wakes when the load is due.
TEST_F(SimulatedAdNetworkTest, ALoadAsksForTheFrameItIsDueIn) {
    network->LoadRewardedVideo(PLACEMENT, {});
    // Before any frame has run the whole delay remains; one frame later it is shorter by one step.
    EXPECT_NEAR(runtime().SecondsUntilFrameNeeded(), SimulatedAdNetwork::LOAD_DELAY_SECONDS, 1e-6);
    Frames(1);
    EXPECT_NEAR(runtime().SecondsUntilFrameNeeded(), SimulatedAdNetwork::LOAD_DELAY_SECONDS - kStep,
                1e-4);
    IdleSeconds(SimulatedAdNetwork::LOAD_DELAY_SECONDS);
    EXPECT_TRUE(network->IsRewardedVideoReady(PLACEMENT));
    // Once the load has answered, nothing is due, so the wait is infinite.
    EXPECT_EQ(runtime().SecondsUntilFrameNeeded(), std::numeric_limits<double>::infinity());
}

TEST_F(SimulatedAdNetworkTest, AnAdWatchedToTheEndRewardsAndThenCloses) {
    SimulatedAdScreen* screen = ShowNow();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(network->IsRewardedVideoReady(PLACEMENT)) << "showing uses the ad up";
    EXPECT_EQ(Events(), (std::vector<std::string>{"loadSucceeded", "videoStarted"}));
    EXPECT_EQ(Countdown(screen), "Reward in 15 s");

    RunSeconds(5);
    EXPECT_EQ(Countdown(screen), "Reward in 10 s");
    EXPECT_FALSE(screen->Completed());
    // 5 s and 10.05 s make 15.05 s, just past the 15 s length.
    RunSeconds(10.05);
    EXPECT_TRUE(screen->Completed());
    EXPECT_EQ(Countdown(screen), "Reward earned");
    // The reward comes at the end of the video, before the player closes anything; "closed"
    // follows only after the button.
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"loadSucceeded", "videoStarted", "videoEnded", "reward"}));

    ASSERT_TRUE(screen->closeButton->Click());
    Frames(1);
    EXPECT_EQ(network->Screen(), nullptr);
    EXPECT_EQ(Events().back(), "closed");
    EXPECT_EQ(Events().size(), 5u);
    for (auto& r : reports)
        EXPECT_EQ(r.thread, network->ReportThreadId()) << r.event;
}

TEST_F(SimulatedAdNetworkTest, ClosingEarlyEarnsNothing) {
    SimulatedAdScreen* screen = ShowNow();
    ASSERT_NE(screen, nullptr);
    RunSeconds(3);
    ASSERT_TRUE(screen->actionButton->Click());
    ASSERT_TRUE(screen->closeButton->Click());
    // Closed about 3 s into a 15 s video, then run well past its end: a countdown still going
    // after the close would add "videoEnded" or "reward" to the list.
    RunSeconds(20);
    EXPECT_EQ(network->Screen(), nullptr);
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"loadSucceeded", "videoStarted", "clicked", "closed"}));
}

TEST_F(SimulatedAdNetworkTest, TheVideoLengthIsASetting) {
    SettingsStore::SetFloat(SimulatedAdNetwork::SECONDS_KEY, 3);
    SimulatedAdScreen* screen = ShowNow();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Countdown(screen), "Reward in 3 s");
    RunSeconds(3.05);
    EXPECT_TRUE(screen->Completed());
}

TEST_F(SimulatedAdNetworkTest, FailuresComeFromTheSettingOrTheForcedChoice) {
    struct Case {
        const char* name;
        const char* setting;  // null leaves it unset
        // Empty lets the setting decide, while None is a choice of its own that overrides a
        // setting of "load".
        std::optional<SimulatedAdFailure> forced;
        std::vector<std::string> events;
        const char* code;  // of the first failure
    };
    const Case cases[] = {
        {"load by setting",
         "load",
         std::nullopt,
         {"loadFailed", "videoPlayFailed"},
         SimulatedAdNetwork::NO_FILL},
        {"play by setting",
         "play",
         std::nullopt,
         {"loadSucceeded", "videoPlayFailed"},
         SimulatedAdNetwork::PLAYBACK_FAILED},
        {"play forced",
         nullptr,
         SimulatedAdFailure::Play,
         {"loadSucceeded", "videoPlayFailed"},
         SimulatedAdNetwork::PLAYBACK_FAILED},
        {"forced none wins",
         "load",
         SimulatedAdFailure::None,
         {"loadSucceeded", "videoStarted"},
         ""},
        {"silent by setting: the load never answers",
         "silent",
         std::nullopt,
         {"videoPlayFailed"},
         SimulatedAdNetwork::NOT_READY},
        {"unknown setting fails nothing",
         "sometimes",
         std::nullopt,
         {"loadSucceeded", "videoStarted"},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshNetwork();
        if (c.setting) SettingsStore::SetString(SimulatedAdNetwork::FAILURE_KEY, c.setting);
        network->ForceFailure(c.forced);
        network->LoadRewardedVideo(PLACEMENT, {});
        // Long enough for the load to answer in the cases that expect an answer; in the silent
        // case the show then finds no ad.
        RunSeconds(1);
        network->ShowRewardedVideo(PLACEMENT);
        Frames(1);
        EXPECT_EQ(Events(), c.events);
        std::string code;
        for (auto& r : reports) {
            // Keeps the first code that isn't empty. For "load by setting" that is NO_FILL from
            // loadFailed, not the code of the videoPlayFailed after it; a loadSucceeded has none
            // and is passed over.
            if (code.empty()) code = r.code;
        }
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(network->Screen() != nullptr, c.events.back() == "videoStarted");
        // The next case may leave the setting unset: "play forced" follows "play by setting" and
        // would pass on the leftover value even if forcing did nothing.
        SettingsStore::DeleteKey(SimulatedAdNetwork::FAILURE_KEY);
    }
}

TEST_F(SimulatedAdNetworkTest, ShowingWithoutAReadyAdOrOverAnotherFails) {
    network->ShowRewardedVideo(PLACEMENT);
    ASSERT_EQ(Events(), std::vector<std::string>{"videoPlayFailed"});
    EXPECT_EQ(reports.back().code, SimulatedAdNetwork::NOT_READY);

    ASSERT_NE(ShowNow(), nullptr);
    // Loads a second ad while the first is on screen, so the refusal below can't be for want of a
    // ready ad.
    LoadNow();
    network->ShowRewardedVideo(PLACEMENT);
    EXPECT_EQ(Events().back(), "videoPlayFailed");
    EXPECT_EQ(reports.back().code, SimulatedAdNetwork::ALREADY_SHOWING);
}

TEST(AppOptions, AdFailureFlagTakesNoneLoadPlayOrSilent) {
    for (const char* value : {"none", "load", "play", "silent"}) {
        const char* argv[] = {"lantern", "--ad-failure", value};
        AppOptions options;
        std::string error;
        EXPECT_TRUE(ParseAppOptions(3, const_cast<char**>(argv), options, error)) << value;
        EXPECT_EQ(options.adFailure, value);
    }
    // A value outside the four makes parsing return false, with an error that lists the accepted
    // ones.
    const char* argv[] = {"lantern", "--ad-failure", "often"};
    AppOptions options;
    std::string error;
    EXPECT_FALSE(ParseAppOptions(3, const_cast<char**>(argv), options, error));
    EXPECT_EQ(error, "--ad-failure wants none, load, play or silent");
}

}  // namespace
}  // namespace lantern
