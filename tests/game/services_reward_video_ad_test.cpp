// RewardVideoAdManager and AdSdkInitializer against a scripted SDK that raises its
// events from worker threads: each request is answered once, on the main thread, in
// the frame after the event that decides it, or after ten seconds without an answer to
// the load it waits for.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/node.h"
#include "engine/storage/settings_store.h"
#include "game/core/collaborator.h"
#include "game/services/ad_ids.h"
#include "game/services/ad_sdk_initializer.h"
#include "game/services/reward_video_ad_manager.h"
#include "support/headless_fixture.h"
#include "support/scripted_ad_sdk.h"

namespace lantern {
namespace {

// The ad tests put a scripted SDK in place, ask for a video through a manager made on first use,
// raise SDK events by hand and then step frames or seconds. Answers gather in the fixture, while
// the SDK's lists of loads and shows tell what the manager asked of it. The order is what gives a
// check its meaning: between an event and the next frame it shows that nothing has acted yet,
// after the frame it shows the result. The last tests run the initializer against the same SDK and
// read back the ids and options it handed over.
constexpr const char* PLACEMENT = "your_reward_video_placement_id";
constexpr RewardVideoResult REWARDED = RewardVideoResult::Rewarded;
constexpr RewardVideoResult NOT_REWARDED = RewardVideoResult::NotRewarded;
constexpr RewardVideoResult UNAVAILABLE = RewardVideoResult::Unavailable;
using Results = std::vector<RewardVideoResult>;

class RewardVideoAdTest : public testing::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        sdk = std::make_shared<testing::ScriptedAdSdk>();
        AdSdk::Install(sdk);
        // Whether the SDK was started is remembered for the whole process, so it is forgotten
        // before and after a test; otherwise an initializer here could find the work already done.
        AdSdkInitializer::ForgetInitialization();
    }
    void TearDown() override {
        // The base fixture goes down first, so whatever it destroys still finds the SDK installed.
        HeadlessTest::TearDown();
        AdSdk::Install(nullptr);
        AdSdkInitializer::ForgetInitialization();
    }

    // Made on first use, so a test can remove the SDK or change a setting before the manager
    // exists. The pointer is kept afterwards: a test that destroys the manager must not call this
    // again.
    RewardVideoAdManager* Manager() {
        if (!manager) manager = RewardVideoAdManager::Create(SceneRoot());
        return manager;
    }
    // Asks for a video; its answers are recorded with the thread each came on.
    void Request(const std::string& scenario = "death_revive", Results* into = nullptr) {
        Results* target = into ? into : &answers;
        // The callback holds a bare pointer to the list, so a list passed in must outlive the last
        // event that could answer the request.
        Manager()->RequestRewardVideo(scenario, [this, target](RewardVideoResult result) {
            target->push_back(result);
            answerThreads.push_back(std::this_thread::get_id());
        });
    }
    // The SDK has an ad ready, the player is shown it.
    void RequestReadyAd() {
        sdk->ready.insert(PLACEMENT);
        Request();
        // A failure here ends this helper, not the test that called it.
        ASSERT_EQ(sdk->shows.size(), 1u);
    }

    std::shared_ptr<testing::ScriptedAdSdk> sdk;
    RewardVideoAdManager* manager = nullptr;
    Results answers;
    // Entry i belongs to answers[i] while requests use the default list and it is not cleared. An
    // answer to a list passed in still adds its thread here.
    std::vector<std::thread::id> answerThreads;
};

TEST_F(RewardVideoAdTest, ReadyAdAnswersTrueOnRewardAndPreloadsOnClose) {
    RequestReadyAd();
    EXPECT_TRUE(Logged("[RewardVideoAdManager] 广告已就绪，场景：death_revive"));
    EXPECT_EQ(sdk->shows[0].placementId, PLACEMENT);
    EXPECT_EQ(sdk->shows[0].customData, (AdExtras{{"Scenario", "death_revive"}}));
    EXPECT_TRUE(sdk->loads.empty());

    sdk->VideoStarted();
    sdk->VideoEnded();
    sdk->Reward();
    Frames(1);
    // The reward settles the request by itself, with the video not yet closed.
    EXPECT_EQ(answers, Results{REWARDED});
    EXPECT_TRUE(Logged("[RewardVideoAdManager] 广告视频开始播放"));
    EXPECT_TRUE(Logged("[RewardVideoAdManager] 广告视频播放结束"));
    EXPECT_TRUE(Logged("[RewardVideoAdManager] 触发激励回调"));

    sdk->Closed();
    Frames(1);
    EXPECT_EQ(answers, Results{REWARDED}) << "the close answers nothing more";
    ASSERT_EQ(sdk->loads.size(), 1u) << "the close preloads the next ad";
    EXPECT_EQ(sdk->loads[0].placementId, PLACEMENT);
    EXPECT_EQ(sdk->loads[0].extra, (AdExtras{{"UserId", "your_user_id"}}));
    EXPECT_TRUE(Manager()->IsLoading());
    // The granted flag is down again once the close has been handled; after a reward without a
    // close it is still up.
    EXPECT_FALSE(Manager()->RewardGranted());
}

TEST_F(RewardVideoAdTest, WithoutAReadyAdItLoadsAndShowsOnceLoaded) {
    Request("tool_repair");
    EXPECT_TRUE(Logged("[RewardVideoAdManager] 广告未就绪，开始加载，场景：tool_repair"));
    EXPECT_TRUE(Logged("[RewardVideoAdManager] 开始加载激励视频广告"));
    ASSERT_EQ(sdk->loads.size(), 1u);
    EXPECT_TRUE(sdk->shows.empty());

    sdk->LoadSucceeded(PLACEMENT);
    EXPECT_TRUE(sdk->shows.empty()) << "nothing acts on the SDK's thread";
    Frames(1);
    EXPECT_TRUE(Logged("[RewardVideoAdManager] 广告加载成功，广告位：" + std::string(PLACEMENT)));
    EXPECT_TRUE(Logged("[RewardVideoAdManager] 自动展示之前等待的广告"));
    ASSERT_EQ(sdk->shows.size(), 1u) << "shown without another request";
    // An ad shown after its load carries no custom data, unlike one shown at once, which carries
    // its scenario.
    EXPECT_FALSE(sdk->shows[0].customData.has_value());
    EXPECT_FALSE(Manager()->IsLoading());

    sdk->Reward();
    sdk->Closed();
    // Both events are handled in this one frame and must keep their order: a close taken before
    // its reward would answer NotRewarded.
    Frames(1);
    EXPECT_EQ(answers, Results{REWARDED});
}

// Every way a request ends without the reward answers so, once: a video closed early
// as not rewarded, one that never came as unavailable.
TEST_F(RewardVideoAdTest, EveryEndWithoutTheRewardAnswersOnce) {
    // adReady picks the path: true shows an ad at once, false leaves the request waiting for a
    // load. logged is null where the case checks no log line.
    struct Case {
        const char* name;
        bool adReady;
        std::function<void(testing::ScriptedAdSdk&)> end;
        RewardVideoResult answer;
        const char* logged;
    };
    // The cases share one manager, so state carries over: the early close starts a preload, and
    // the load failure case's request then waits on that load instead of starting another.
    const Case cases[] = {
        {"early close", true, [](auto& s) { s.VideoStarted(), s.Closed(); }, NOT_REWARDED, nullptr},
        {"load failure", false, [](auto& s) { s.LoadFailed("1003"); }, UNAVAILABLE,
         "[RewardVideoAdManager] 广告加载失败，错误码：1003"},
        {"play failure", true, [](auto& s) { s.PlayFailed("2001", "解码失败"); }, UNAVAILABLE,
         "[RewardVideoAdManager] 广告视频播放失败，错误码：2001，信息：解码失败"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        if (c.adReady) sdk->ready.insert(PLACEMENT);
        Request();
        c.end(*sdk);
        EXPECT_TRUE(answers.empty()) << "answered off the main thread";
        Frames(1);
        EXPECT_EQ(answers, Results{c.answer});
        if (c.logged) {
            EXPECT_TRUE(Logged(c.logged));
            EXPECT_TRUE(LoggedAtLeast(LogLevel::Error));
        }
        // Nothing that comes later answers this request again.
        sdk->Closed();
        Frames(1);
        EXPECT_EQ(answers, Results{c.answer});
        EXPECT_FALSE(Manager()->HasPendingCallback());
    }
}

TEST_F(RewardVideoAdTest, ASecondRequestDropsTheFirstUnanswered) {
    // One ready ad for two requests: the first uses it up, so the second takes the loading path.
    sdk->ready.insert(PLACEMENT);
    Results first, second;
    Request("death_revive", &first);
    Request("tool_repair", &second);
    EXPECT_TRUE(Logged("[RewardVideoAdManager] 发现未清理的旧回调，已强制取消"));
    EXPECT_TRUE(LoggedAtLeast(LogLevel::Warning));

    sdk->LoadSucceeded(PLACEMENT);  // the second request had to load
    Frames(1);
    sdk->Reward();
    sdk->Closed();
    Frames(1);
    // A dropped request hears nothing at all, not even NotRewarded.
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, Results{REWARDED});
}

TEST_F(RewardVideoAdTest, CancelledRequestIsNeverAnswered) {
    RequestReadyAd();
    // Cancelling drops the callback but not the video: its reward and close still arrive and are
    // handled, which is why the preload below still happens.
    Manager()->CancelCurrentReward();
    sdk->Reward();
    sdk->Closed();
    Frames(1);
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(Manager()->HasPendingCallback());
    EXPECT_EQ(sdk->loads.size(), 1u) << "the close still preloads";
}

TEST_F(RewardVideoAdTest, WorkerEventsActOnlyOnTheMainThreadAtTheNextFrame) {
    RequestReadyAd();
    sdk->Reward();  // raised and finished on a worker thread
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(Manager()->RewardGranted()) << "state changes only on the main thread";
    EXPECT_FALSE(Logged("触发激励回调"));

    Frames(1);
    // Fatal on failure, because the next line reads the first recorded thread.
    ASSERT_EQ(answers, Results{REWARDED});
    EXPECT_EQ(answerThreads[0], std::this_thread::get_id());
    EXPECT_TRUE(Manager()->RewardGranted());
}

TEST_F(RewardVideoAdTest, ALoadWhileOneIsOutIsSkipped) {
    Request();
    Manager()->PreloadRewardVideo();
    EXPECT_TRUE(Logged("[RewardVideoAdManager] 正在加载中，跳过重复请求"));
    EXPECT_EQ(sdk->loads.size(), 1u);
    // Skipping the second load must leave the state of the first alone, or its answer would find
    // nothing loading.
    EXPECT_TRUE(Manager()->IsLoading());
}

// A load that never answers would leave the panel that asked waiting for good: after
// ten seconds it counts as failed.  What the SDK says after that grants nothing twice
// and breaks nothing, and the next request loads afresh.
TEST_F(RewardVideoAdTest, ALoadWithNoAnswerInTenSecondsCountsAsFailed) {
    struct Case {
        const char* name;
        std::function<void(testing::ScriptedAdSdk&)> late;
    };
    const Case cases[] = {
        {"nothing more", [](auto&) {}},
        {"a late load failure", [](auto& s) { s.LoadFailed("1003"); }},
        {"a late load, its reward and close",
         [](auto& s) { s.LoadSucceeded(PLACEMENT), s.Reward(), s.Closed(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        // Keeps the case on the loading path: an ad left ready by an earlier late load would be
        // shown at once, and no timeout would run.
        sdk->ready.clear();
        // The SDK's list of loads grows from case to case, so the new load is counted from here.
        const std::size_t loadsBefore = sdk->loads.size();
        Request();
        ASSERT_EQ(sdk->loads.size(), loadsBefore + 1) << "it waits for a load";
        RunSeconds(9.9);
        EXPECT_TRUE(answers.empty()) << "still within the ten seconds";
        // 9.9 + 0.2 = 10.1 seconds since the request, so the two checks close in on the limit from
        // both sides.
        RunSeconds(0.2);
        EXPECT_EQ(answers, Results{UNAVAILABLE});
        EXPECT_TRUE(Logged("[RewardVideoAdManager] 广告加载超时，10 秒内没有回应"));
        EXPECT_FALSE(Manager()->IsLoading());
        EXPECT_FALSE(Manager()->HasPendingCallback());

        c.late(*sdk);
        // Eleven seconds outlast another full timeout, including that of the preload a late close
        // starts, so a second answer from a timer would show up here.
        RunSeconds(11);
        EXPECT_EQ(answers, Results{UNAVAILABLE}) << "answered once";
        EXPECT_TRUE(sdk->shows.empty()) << "a late load shows nothing nobody waits for";
    }
}

// A game asleep between frames wakes for the timeout: nothing else would wake it.
TEST_F(RewardVideoAdTest, TheTimeoutComesOnTimeInAGameRunOnlyOnTheFramesItAsksFor) {
    Request();
    Frames(1);
    // One frame of kStep has passed since the request, so that much less of the ten seconds is
    // left to sleep.
    EXPECT_NEAR(runtime().SecondsUntilFrameNeeded(), 10 - kStep, 1e-3);
    // Stays at -1 if no answer comes, far outside the range checked below.
    double answeredAt = -1;
    Manager()->RequestRewardVideo("death_revive", [&](RewardVideoResult result) {
        answers.push_back(result);
        answeredAt = Time::UnscaledNow();
    });
    IdleSeconds(30);
    EXPECT_EQ(answers, Results{UNAVAILABLE}) << "the first request was dropped unanswered";
    // The second request came one step after the start, so its time is up at 10 + kStep; two steps
    // of tolerance allow for the frame that notices it.
    EXPECT_NEAR(answeredAt, 10 + kStep, 2 * kStep) << "ten seconds after the second request";
}

TEST_F(RewardVideoAdTest, AfterATimeoutTheNextRequestLoadsAfresh) {
    Request();
    RunSeconds(10.1);
    ASSERT_EQ(answers, Results{UNAVAILABLE});
    // The player tries again: a load of its own, not a wait on the lost one.
    Request();
    // The timeout must have ended the loading state: otherwise this request would be skipped as a
    // duplicate and the count would stay at 1.
    EXPECT_EQ(sdk->loads.size(), 2u);
    EXPECT_FALSE(Logged("正在加载中，跳过重复请求"));
    sdk->LoadSucceeded(PLACEMENT);
    Frames(1);
    ASSERT_EQ(sdk->shows.size(), 1u);
    sdk->Reward();
    Frames(1);
    EXPECT_EQ(answers, (Results{UNAVAILABLE, REWARDED}));
}

TEST_F(RewardVideoAdTest, TheTenSecondsEndWhenTheLoadAnswers) {
    Request();
    // Two of the ten seconds are left when the load answers, so a timer still running would answer
    // Unavailable early in the thirty seconds below.
    RunSeconds(8);
    sdk->LoadSucceeded(PLACEMENT);
    Frames(1);
    ASSERT_EQ(sdk->shows.size(), 1u);
    EXPECT_FALSE(Manager()->IsWaitingForLoad());
    // The player watches a long video: its time is not the load's.
    RunSeconds(30);
    EXPECT_TRUE(answers.empty());
    sdk->Reward();
    sdk->Closed();
    Frames(1);
    EXPECT_EQ(answers, Results{REWARDED});
}

TEST_F(RewardVideoAdTest, ARewardAfterTheCloseDoesNotSwallowTheNextEarlyClose) {
    RequestReadyAd();
    sdk->Closed();
    Frames(1);
    ASSERT_EQ(answers, Results{NOT_REWARDED});
    sdk->Reward();  // late: nothing waits for it any more
    Frames(1);
    EXPECT_EQ(answers, Results{NOT_REWARDED});
    // The late reward raises the flag although no request is waiting. The next ad must not inherit
    // it.
    EXPECT_TRUE(Manager()->RewardGranted());

    // The next ad is closed early: its request must still get its false.
    sdk->LoadSucceeded(PLACEMENT);  // the preload
    // The preload finishes with nobody waiting, so its ad is kept for the request that follows.
    Frames(1);
    Request();
    sdk->Closed();
    Frames(1);
    EXPECT_EQ(answers, (Results{NOT_REWARDED, NOT_REWARDED}));
}

TEST_F(RewardVideoAdTest, ADestroyedManagerLetsGoOfTheSdk) {
    RequestReadyAd();
    // Shows that the manager was listening, so that the zero counts below mean it let go.
    EXPECT_EQ(sdk->Events().reward.SubscriberCount(), 1u);
    // Destroyed with its request still open and the video up; the frame completes the destruction
    // before the SDK raises its events.
    Manager()->GetNode()->Destroy();
    Frames(1);
    sdk->Reward();
    sdk->Closed();
    Frames(1);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(RewardVideoAdManager::Instance(), nullptr);
    EXPECT_EQ(sdk->Events().reward.SubscriberCount(), 0u);
    EXPECT_EQ(sdk->Events().closed.SubscriberCount(), 0u);
    EXPECT_EQ(Collaborator<RewardedVideoAds>::Get(), nullptr);
}

TEST_F(RewardVideoAdTest, ASecondManagerDestroysItselfAndTheFirstKeepsListening) {
    RewardVideoAdManager* first = Manager();
    RewardVideoAdManager::Create(SceneRoot());
    // Lets the second manager finish going. Its departure must neither clear the shared instance
    // and collaborator nor take the first one's subscription with it.
    Frames(1);
    EXPECT_EQ(RewardVideoAdManager::Instance(), first);
    EXPECT_EQ(Collaborator<RewardedVideoAds>::Get(), first);
    EXPECT_EQ(sdk->Events().loadSucceeded.SubscriberCount(), 1u);
    // Created under the scene root, the manager has moved to the persistent root.
    EXPECT_EQ(first->GetNode()->Parent(), runtime().PersistentRoot());
}

TEST_F(RewardVideoAdTest, WithoutAnSdkTheRequestIsAnsweredUnavailableNextFrame) {
    AdSdk::Install(nullptr);
    Request();
    // Even a request that cannot succeed is answered a frame later, not from inside the call that
    // makes it.
    EXPECT_TRUE(answers.empty());
    Frames(1);
    EXPECT_EQ(answers, Results{UNAVAILABLE});
    EXPECT_TRUE(LoggedAtLeast(LogLevel::Error));
}

TEST_F(RewardVideoAdTest, ThePlacementIsASetting) {
    SettingsStore::SetString(AdIds::REWARD_VIDEO_PLACEMENT_KEY, "placement_from_settings");
    // The SDK has an ad for this id alone, so asking for the default placement would start a load
    // and show nothing.
    sdk->ready.insert("placement_from_settings");
    Request();
    ASSERT_EQ(sdk->shows.size(), 1u);
    EXPECT_EQ(sdk->shows[0].placementId, "placement_from_settings");
}

TEST_F(RewardVideoAdTest, InitializerConfiguresAndStartsTheSdkOncePerProcess) {
    AdSdkInitializer* initializer = AdSdkInitializer::Create(SceneRoot());
    EXPECT_TRUE(AdSdkInitializer::IsInitialized());
    EXPECT_EQ(sdk->initCalls, 1);
    EXPECT_EQ(sdk->globalCustomMap.size(), 1u);
    AdIds ids = AdIds::FromSettings();
    // Fatal on failure, because the lookup with [] on the next line would add an empty entry for a
    // missing id.
    ASSERT_EQ(sdk->placementCustomMaps.count(ids.PLACEMENT_ID), 1u);
    EXPECT_EQ(sdk->placementCustomMaps[ids.PLACEMENT_ID].size(), 1u);
    EXPECT_FALSE(sdk->channel.empty());
    EXPECT_FALSE(sdk->subChannel.empty());
    EXPECT_TRUE(sdk->debugLogging);
    EXPECT_EQ(sdk->appId, ids.APP_ID);
    EXPECT_EQ(sdk->appKey, ids.APP_KEY);
    // The built-in development ids have the network's shapes.
    EXPECT_TRUE(IsLowerHexId(ids.APP_ID, AdIds::APP_ID_LENGTH));
    EXPECT_TRUE(IsLowerHexId(ids.APP_KEY, AdIds::APP_KEY_LENGTH));
    EXPECT_TRUE(IsLowerHexId(ids.PLACEMENT_ID, AdIds::PLACEMENT_ID_LENGTH));
    EXPECT_TRUE(Logged("[AdSdkInitializer] "));
    EXPECT_FALSE(LoggedAtLeast(LogLevel::Warning));
    Frames(1);
    EXPECT_EQ(initializer->GetNode()->Parent(), runtime().PersistentRoot());

    // A scene built again brings another initializer: it goes, the SDK is not touched.
    AdSdkInitializer* copy = AdSdkInitializer::Create(SceneRoot());
    Node* copyNode = copy->GetNode();
    // Read before the next frame, while the pending node still exists.
    EXPECT_TRUE(copyNode->IsDestroyPending());
    EXPECT_EQ(sdk->initCalls, 1);
}

TEST_F(RewardVideoAdTest, InitializerTakesTheIdsFromTheSettingsAndNeverLogsTheKey) {
    SettingsStore::SetString(AdIds::APP_ID_KEY, "0123456789abcd");
    SettingsStore::SetString(AdIds::APP_KEY_KEY, "SECRET-key-of-the-wrong-shape");
    SettingsStore::SetString(AdIds::PLACEMENT_ID_KEY, "abcdef01234567");
    AdSdkInitializer::Create(SceneRoot());
    EXPECT_EQ(sdk->appId, "0123456789abcd");
    // A key of the wrong shape is reported but still handed to the SDK unchanged.
    EXPECT_EQ(sdk->appKey, "SECRET-key-of-the-wrong-shape");
    EXPECT_EQ(sdk->placementCustomMaps.count("abcdef01234567"), 1u);
    // The malformed key is reported by the setting's name alone.
    EXPECT_TRUE(Logged(AdIds::APP_KEY_KEY));
    // The app id has the right shape, so its setting is not reported.
    EXPECT_FALSE(Logged(AdIds::APP_ID_KEY + std::string(" ")));
    // The key's value begins with SECRET, so a log line that quotes it from the start is caught at
    // whatever level it was written.
    for (const LogLine& line : Logs())
        EXPECT_EQ(line.message.find("SECRET"), std::string::npos) << line.message;
}

}  // namespace
}  // namespace lantern
