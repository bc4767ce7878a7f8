// The revive and repair offers with the real ad manager over a scripted SDK, on the
// frame clock: while the video loads they say "正在加载…" and keep both buttons locked;
// a video that cannot be shown (a failed load, no answer in ten seconds, a failed
// playback) unlocks them with a line saying so, and the offer stays open to try again
// or to let go.  A late answer of the lost load grants nothing.
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/ad_sdk.h"
#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/ui/button.h"
#include "game/party/revive_panel_controller.h"
#include "game/party/tool_repair_panel_controller.h"
#include "game/services/reward_video_ad_manager.h"
#include "game/templates/party_templates.h"
#include "support/headless_fixture.h"
#include "support/scripted_ad_sdk.h"

namespace lantern::testing {
namespace {

constexpr const char* PLACEMENT = "your_reward_video_placement_id";

// What each offer reports back to its owner.
struct Answers {
    int declined = 0;  // gave up, let the tool go, or the video was closed early
    int granted = 0;   // revived, repaired
};

struct Offer {
    const char* name;
    const char* panel;  // its path under the canvas
    // Opens the offer under `canvas`, counting its answers.
    std::function<void(Node* canvas, Answers& answers)> open;
    bool (*isOpen)();
};

const Offer OFFERS[] = {
    {"revive", "MainCanvas/RevivePanel",
     [](Node* canvas, Answers& a) {
         Templates::Instantiate(REVIVE_PANEL_TEMPLATE, canvas)
             ->GetComponent<RevivePanelController>()
             ->Setup(
                 "墨川", [&a] { ++a.declined; }, [&a] { ++a.granted; }, {});
     },
     &RevivePanelController::IsAnyPanelOpen},
    {"repair", "MainCanvas/ToolRepairPanel",
     [](Node* canvas, Answers& a) {
         Templates::Instantiate(TOOL_REPAIR_PANEL_TEMPLATE, canvas)
             ->GetComponent<ToolRepairPanelController>()
             ->Setup(
                 "放大镜", 1, [&a] { ++a.declined; }, [&a] { ++a.granted; });
     },
     &ToolRepairPanelController::IsAnyPanelOpen},
};

class VideoOffers : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        sdk = std::make_shared<ScriptedAdSdk>();
        AdSdk::Install(sdk);
        Templates::Clear();
        RegisterEndingTemplates();
        canvas = MakeNode("MainCanvas");
        manager = RewardVideoAdManager::Create(SceneRoot());
    }
    void TearDown() override {
        Templates::Clear();
        HeadlessTest::TearDown();
        AdSdk::Install(nullptr);
    }

    std::string Path(const Offer& offer, const char* part) {
        return std::string(offer.panel) + "/Frame/Paper/" + part;
    }
    bool Pressable(const Offer& offer, const char* button) {
        Node* node = Find(Path(offer, button));
        return node && node->GetComponent<Button>()->IsInteractable();
    }
    const char* CancelButton(const Offer& offer) {
        return std::string(offer.name) == "revive" ? "GiveUpButton" : "CancelButton";
    }
    // The status line, or "" while it is hidden.
    std::string Status(const Offer& offer) {
        Node* line = Find(Path(offer, "StatusText"));
        if (!line || !line->ActiveInHierarchy()) return "";
        return LabelText(Path(offer, "StatusText"));
    }
    void ExpectWaiting(const Offer& offer) {
        EXPECT_EQ(Status(offer), "正在加载…");
        EXPECT_FALSE(Pressable(offer, "WatchVideoButton"));
        EXPECT_FALSE(Pressable(offer, CancelButton(offer)));
    }
    void ExpectOfferedAgain(const Offer& offer, const Answers& answers) {
        EXPECT_TRUE(offer.isOpen());
        EXPECT_EQ(Status(offer), "视频暂时无法播放，请稍后再试");
        EXPECT_TRUE(Pressable(offer, "WatchVideoButton"));
        EXPECT_TRUE(Pressable(offer, CancelButton(offer)));
        EXPECT_EQ(answers.declined, 0) << "the player chose nothing";
        EXPECT_EQ(answers.granted, 0);
    }

    // Opens the offer with an ad ready or not, and asks for the video.
    void OpenAndWatch(const Offer& offer, Answers& answers, bool adReady) {
        sdk->ready.clear();
        if (adReady) sdk->ready.insert(PLACEMENT);
        offer.open(canvas, answers);
        Frames(1);
        EXPECT_EQ(Status(offer), "") << "no line before the video is asked for";
        ASSERT_TRUE(Click(Path(offer, "WatchVideoButton")));
    }
    // The offer is gone with one answer given; the preload its close started is ended.
    void ExpectSettled(const Offer& offer, const Answers& answers, Answers expected) {
        EXPECT_EQ(answers.granted, expected.granted);
        EXPECT_EQ(answers.declined, expected.declined);
        EXPECT_FALSE(offer.isOpen());
        sdk->LoadFailed("1003");
        Frames(1);
    }

    std::shared_ptr<ScriptedAdSdk> sdk;
    RewardVideoAdManager* manager = nullptr;
    Node* canvas = nullptr;
};

TEST_F(VideoOffers, AVideoThatCannotBeShownLeavesTheOfferOpenWithALineSayingSo) {
    struct Failure {
        const char* name;
        bool adReady;
        std::function<void()> fail;
    };
    const Failure failures[] = {
        {"the load fails", false, [this] { sdk->LoadFailed("1003"); }},
        {"the load never answers", false,
         [this] { RunSeconds(RewardVideoAdManager::LOAD_TIMEOUT_SECONDS); }},
        {"playback fails", true, [this] { sdk->PlayFailed("2001", "解码失败"); }},
    };
    for (const Offer& offer : OFFERS) {
        for (const Failure& failure : failures) {
            SCOPED_TRACE(std::string(offer.name) + ": " + failure.name);
            Answers answers;
            OpenAndWatch(offer, answers, failure.adReady);
            ExpectWaiting(offer);
            RunSeconds(5);
            ExpectWaiting(offer);

            failure.fail();
            Frames(1);
            ExpectOfferedAgain(offer, answers);

            // Trying again with an ad that plays to its reward grants it once.
            sdk->ready.insert(PLACEMENT);
            ASSERT_TRUE(Click(Path(offer, "WatchVideoButton")));
            sdk->Reward();
            sdk->Closed();
            Frames(2);
            ExpectSettled(offer, answers, {.declined = 0, .granted = 1});
        }
    }
}

TEST_F(VideoOffers, ALateLoadAfterTheTimeoutGrantsNothingAndLettingGoStillWorks) {
    for (const Offer& offer : OFFERS) {
        SCOPED_TRACE(offer.name);
        Answers answers;
        OpenAndWatch(offer, answers, false);
        RunSeconds(RewardVideoAdManager::LOAD_TIMEOUT_SECONDS + 0.1);
        ExpectOfferedAgain(offer, answers);

        // The lost load answers now, and the SDK goes on as if it were shown.
        sdk->LoadSucceeded(PLACEMENT);
        sdk->Reward();
        sdk->Closed();
        Frames(2);
        EXPECT_TRUE(sdk->shows.empty());
        ExpectOfferedAgain(offer, answers);

        ASSERT_TRUE(Click(Path(offer, CancelButton(offer))));
        Frames(1);
        ExpectSettled(offer, answers, {.declined = 1, .granted = 0});
    }
}

// A video the player closes before its reward is their answer, as it was: the revive
// offer reports the failure (its owner offers it anew) and the repair lets the tool go.
TEST_F(VideoOffers, AVideoClosedEarlyStillEndsTheOffer) {
    for (const Offer& offer : OFFERS) {
        SCOPED_TRACE(offer.name);
        Answers answers;
        OpenAndWatch(offer, answers, true);
        sdk->Closed();
        Frames(2);
        ExpectSettled(offer, answers, {.declined = 1, .granted = 0});
    }
}

}  // namespace
}  // namespace lantern::testing
