// Endings and deaths in the real game scene: the ending panel of a death-table row with
// and without its revive offer, the revive panel of a death and what a revive brings
// back (the event of the visit on screen, or its puzzle restarted at HP 30), giving up
// into game over "油尽灯枯", and the way home through the loading scene.
#include <functional>
#include <memory>

#include "bundled_game_scene_fixture.h"
#include "engine/core/play_milestones.h"
#include "engine/core/scene_manager.h"
#include "engine/json/json_reader.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_query.h"
#include "game/core/collaborator.h"
#include "game/core/loading_bridge.h"
#include "game/core/rewarded_video_ads.h"
#include "game/party/character_spawner.h"
#include "game/party/end_panel_controller.h"
#include "game/party/revive_panel_controller.h"
#include "game/scenes/game_loading_scene.h"
#include "game/story/event_manager.h"
#include "game/story/location.h"
#include "game/story/puzzle_controllers.h"
#include "game/story/story_endings.h"
#include "game/story/story_flow.h"
#include "game/story/story_records.h"
#include "support/answering_ads.h"
#include "support/scene_session.h"

namespace lantern::testing {
namespace {

struct FakePasswordPuzzle : Component, PasswordPuzzle {
    // Static because the game builds the puzzle from a template and the test never holds the
    // instance. It keeps its entries between tests, so a test that counts them clears it first.
    static inline std::vector<std::pair<std::string, const CharacterData*>> initialized;
    void Initialize(const std::string& puzzleId, const CharacterData* character) override {
        initialized.emplace_back(puzzleId, character);
    }
};

class StoryEndingsTest : public BundledGameSceneTest {
protected:
    void SetUp() override {
        BundledGameSceneTest::SetUp();
        flow = testing::SceneFlow();
        team = testing::InScene<CharacterSpawner>();
        ASSERT_TRUE(flow && team && testing::InScene<StoryEndings>());
        LoadingBridge::Clear();
    }
    void TearDown() override {
        LoadingBridge::Clear();
        BundledGameSceneTest::TearDown();
    }
    EventRef Event(const char* id) { return testing::SceneEvents()->GetEventById(id); }
    static RewardRef Ending(const char* id) {
        auto row = std::make_shared<RewardRow>();
        row->RewardID = id;
        row->Nature = "End";
        return row;
    }
    void Die() {
        team->SetCharacterCurrentHp("墨川", 0);
        Frames(2);  // the revive panel opens through the main-thread queue
    }
    std::string ShownEventId() {
        auto* panel = testing::InScene<EventPanelController>();
        if (!panel || !panel->IsPanelActive() || !flow->Visit().currentEvent) return {};
        return flow->Visit().currentEvent->EventID;
    }
    int Hp() { return team->GetCharacterCurrentHp("墨川"); }

    AnsweringAds ads;
    StoryFlow* flow = nullptr;
    CharacterSpawner* team = nullptr;
};

TEST_F(StoryEndingsTest, AnEndingWithARevivePlaysTheEventBeforeItAgain) {
    flow->ShowEventPanel(Event("R1D1E06A"));
    testing::SceneFlow()->CloseEventPanel();  // what the "End" continuation does first
    testing::InScene<StoryEndings>()->ShowEndPanel(Ending("END_ShuiDiDeng"));
    Frames(1);
    EXPECT_EQ(LabelText("MainCanvas/EndPanel/EndingTitleText"), "水底灯");
    ASSERT_TRUE(Find("MainCanvas/EndPanel/ReviveByAdButton")->ActiveInHierarchy());

    ASSERT_TRUE(Click("MainCanvas/EndPanel/ReviveByAdButton"));
    EXPECT_EQ(ads.scenarios, (std::vector<std::string>{"death_revive"}));
    auto* home = Find("MainCanvas/EndPanel/ReturnHomeButton")->GetComponent<Button>();
    EXPECT_FALSE(home->IsInteractable());
    ads.Answer(false);  // closed early: the panel stays, both ways open again
    EXPECT_TRUE(home->IsInteractable());
    EXPECT_TRUE(Logged("广告观看失败或中途关闭"));

    ASSERT_TRUE(Click("MainCanvas/EndPanel/ReviveByAdButton"));
    ads.Answer(true);
    Frames(1);
    EXPECT_EQ(Find("MainCanvas/EndPanel"), nullptr);
    EXPECT_EQ(ShownEventId(), "R1D1E06A");
}

TEST_F(StoryEndingsTest, TheReturnButtonComesBackAfterThreeSecondsWithoutAnAnswer) {
    testing::InScene<StoryEndings>()->ShowEndPanel(Ending("END_ShuiDiDeng"));
    Frames(1);
    ASSERT_TRUE(Click("MainCanvas/EndPanel/ReviveByAdButton"));
    auto* home = Find("MainCanvas/EndPanel/ReturnHomeButton")->GetComponent<Button>();
    RunSeconds(2.9);
    EXPECT_FALSE(home->IsInteractable());
    RunSeconds(0.2);
    EXPECT_TRUE(home->IsInteractable());
    EXPECT_FALSE(
        Find("MainCanvas/EndPanel/ReviveByAdButton")->GetComponent<Button>()->IsInteractable());
}

TEST_F(StoryEndingsTest, EndingRowsWithoutARevive) {
    testing::InScene<StoryEndings>()->ShowEndPanel(Ending("END_LiZhen"));
    Frames(1);
    EXPECT_EQ(LabelText("MainCanvas/EndPanel/EndingTitleText"), "离镇");
    EXPECT_FALSE(Find("MainCanvas/EndPanel/ReviveByAdButton")->ActiveInHierarchy());
    // A second ending replaces the first panel.
    testing::InScene<StoryEndings>()->ShowEndPanel(Ending("END_XiSan"));
    Frames(1);
    EXPECT_EQ(LabelText("MainCanvas/EndPanel/EndingTitleText"), "戏散");

    // No row: an error, and the player stays on the map.
    testing::InScene<StoryEndings>()->ShowEndPanel(Ending("END_Nowhere"));
    Frames(1);
    EXPECT_TRUE(Logged("未找到死亡ID为 END_Nowhere 的配置，请检查 DeathTable.json"));
    EXPECT_TRUE(Logged("无法为奖励 END_Nowhere 找到对应的死亡/结局配置"));
    EXPECT_EQ(Find("MainCanvas/EndPanel"), nullptr);
}

TEST_F(StoryEndingsTest, ARevivedDeathReplaysTheEventOfTheVisitOnScreen) {
    Location* kiosk = Find("WorldMap/报亭")->GetComponent<Location>();
    // Goes through the location's own click action, so the visit belongs to the newsstand and not
    // to a panel opened directly.
    kiosk->ExecuteClickAction();  // the visit on screen: the newsstand
    ASSERT_EQ(ShownEventId(), "R1D1E06A");
    // Another place wakes after it and takes the death slot.
    Node* late = Find("WorldMap")->AddChild("晚到的地方");
    // Given another event, so replaying the wrong place would show R1D1E01A in place of R1D1E06A.
    late->AddComponent<Location>()->eventID = "R1D1E01A";
    Frames(2);

    Die();
    ASSERT_TRUE(RevivePanelController::IsAnyPanelOpen());
    EXPECT_EQ(LabelText("MainCanvas/RevivePanel/Frame/Paper/MessageText"),
              "墨川心力即将衰竭！\n游戏即将结束！");
    // A fall while the panel is open opens nothing more.
    team->SetCharacterCurrentHp("墨川", 5);
    Die();
    ASSERT_TRUE(Click("MainCanvas/RevivePanel/Frame/Paper/WatchVideoButton"));
    EXPECT_EQ(ads.scenarios.size(), 1u);
    ads.Answer(true);
    Frames(1);
    // The revive sets HP to 30 regardless of the 5 it had been raised to in between.
    EXPECT_EQ(Hp(), 30);
    EXPECT_FALSE(RevivePanelController::IsAnyPanelOpen());
    EXPECT_EQ(ShownEventId(), "R1D1E06A");
    EXPECT_NE(Find("MainCanvas/ReviveSuccessPanel"), nullptr);
    EXPECT_EQ(LabelText("MainCanvas/ReviveSuccessPanel/Frame/Paper/MessageText"),
              "墨川已经急救成功!");
    ASSERT_TRUE(Click("MainCanvas/ReviveSuccessPanel/Frame/Paper/ConfirmButton"));
    Frames(1);
    EXPECT_EQ(Find("MainCanvas/ReviveSuccessPanel"), nullptr);
    EXPECT_FALSE(team->IsInvincible());
}

// The revive's confirmation is made after the puzzle it restarts, so it is drawn over it
// and takes the tap: under a puzzle that covers the screen it could not be seen or closed.
TEST_F(StoryEndingsTest, ADeathInAPuzzleRestartsItThenASecondOneTakesTheEventPath) {
    Templates::Register("Prefabs/Puzzle/PuzzleCode", [](Node* parent) {
        Image* cover = ui::CreateImage(parent, "PuzzleCode", Color{0, 0, 0, 1});
        cover->Rect()->StretchToParent();
        cover->GetNode()->AddComponent<FakePasswordPuzzle>();
        return cover->GetNode();
    });
    FakePasswordPuzzle::initialized.clear();
    flow->ShowEventPanel(Event("R1D1E06A"));
    // The puzzle an outcome started, as the visit keeps it.
    flow->RecordPuzzleInProgress(PuzzleKind::Password, "PW01", team->GetCharacterData("墨川"));
    testing::SceneFlow()->CloseEventPanel();

    Die();
    ASSERT_TRUE(Click("MainCanvas/RevivePanel/Frame/Paper/WatchVideoButton"));
    ads.Answer(true);
    Frames(1);
    ASSERT_EQ(FakePasswordPuzzle::initialized.size(), 1u);
    EXPECT_EQ(FakePasswordPuzzle::initialized[0].first, "PW01");
    EXPECT_EQ(FakePasswordPuzzle::initialized[0].second, team->GetCharacterData("墨川"));
    EXPECT_NE(Find("MainCanvas/PuzzleCode"), nullptr);
    EXPECT_EQ(Hp(), 30);
    EXPECT_FALSE(flow->Visit().puzzle.isInPuzzle);
    EXPECT_EQ(ShownEventId(), "");
    Node* confirmation = Find("MainCanvas/ReviveSuccessPanel");
    ASSERT_NE(confirmation, nullptr);
    EXPECT_GT(confirmation->SiblingIndex(), Find("MainCanvas/PuzzleCode")->SiblingIndex());
    EXPECT_EQ(LabelText("MainCanvas/ReviveSuccessPanel/Frame/Paper/MessageText"),
              "墨川已经急救成功!");
    Vec2 at;
    ASSERT_TRUE(ui_query::ScreenCenterOf(
        Find("MainCanvas/ReviveSuccessPanel/Frame/Paper/ConfirmButton"), at));
    TapAt(at.x, at.y);
    Frames(1);
    EXPECT_EQ(Find("MainCanvas/ReviveSuccessPanel"), nullptr) << "a tap on 好 closes it";

    // Dying again inside the restarted puzzle replays the event instead.
    Die();
    ASSERT_TRUE(Click("MainCanvas/RevivePanel/Frame/Paper/WatchVideoButton"));
    ads.Answer(true);
    Frames(1);
    EXPECT_EQ(FakePasswordPuzzle::initialized.size(), 1u);
    EXPECT_EQ(ShownEventId(), "R1D1E06A");
}

TEST_F(StoryEndingsTest, GivingUpEndsInGameOverAndTheWayHomeGoesThroughLoading) {
    bool homeBuilt = false;
    // Registered under the game's own scene name, with a builder that only notes that it ran; the
    // real start menu is not needed.
    SceneManager::Register(GAME_START_SCENE_NAME, [&homeBuilt](Node*) { homeBuilt = true; });
    RegisterGameLoadingScene();
    flow->ShowEventPanel(Event("R1D1E06A"));
    Die();
    ads.scenarios.clear();
    // A video asked for and then given up on: its late reward revives nobody.
    ASSERT_TRUE(Click("MainCanvas/RevivePanel/Frame/Paper/GiveUpButton"));
    // Giving up cancels at the ad manager, which drops the callback, so no later reward can reach
    // the closed panel.
    EXPECT_EQ(ads.cancels, 1);
    Frames(1);
    EXPECT_FALSE(RevivePanelController::IsAnyPanelOpen());
    EXPECT_EQ(LabelText("MainCanvas/EndPanel/EndingTitleText"), "油尽灯枯");
    EXPECT_EQ(LabelText("MainCanvas/EndPanel/EndingDescText"),
              "这个人心力衰竭一头倒下了。啊哦，游戏结束");
    EXPECT_FALSE(Find("MainCanvas/EndPanel/ReviveByAdButton")->ActiveInHierarchy());
    // The way into game over restores nothing.
    EXPECT_EQ(Hp(), 0);

    ASSERT_TRUE(Click("MainCanvas/EndPanel/ReturnHomeButton"));
    Frames(1);
    EXPECT_EQ(LoadingBridge::TargetScene, std::optional<std::string>(GAME_START_SCENE_NAME));
    EXPECT_EQ(LoadingBridge::DeathId, std::optional<std::string>(""));  // game over has no row
    // The button leads to the loading scene, not straight home; the real target waits in the
    // bridge.
    EXPECT_EQ(SceneManager::ActiveSceneName(), GAME_LOADING_SCENE_NAME);
    // The start scene is not built at 1.5 seconds but is by 2.5, so the loading scene holds the
    // player for a time in between.
    RunSeconds(1.5);
    EXPECT_FALSE(homeBuilt);
    RunSeconds(1);
    EXPECT_TRUE(homeBuilt);
}

// What a run went through, as the game notes it for unattended play: each event shown,
// a death, its revive, a puzzle opened, the game over — each with where it happened.
TEST_F(StoryEndingsTest, TheGameNotesEachMilestoneOfARun) {
    Templates::Register("Prefabs/Puzzle/PuzzleCode", [](Node* parent) {
        Node* node = parent->AddChild("PuzzleCode");
        node->AddComponent<FakePasswordPuzzle>();
        return node;
    });
    std::vector<std::string> noted;
    Connection recorder = PlayMilestones::OnReached().Subscribe(
        [&noted](const std::string& kind, const std::string& id) {
            noted.push_back(kind + " " + id);
        });
    auto reviveByVideo = [this] {
        ASSERT_TRUE(Click("MainCanvas/RevivePanel/Frame/Paper/WatchVideoButton"));
        ads.Answer(true);
        Frames(1);
        if (Find("MainCanvas/ReviveSuccessPanel")) {
            ASSERT_TRUE(Click("MainCanvas/ReviveSuccessPanel/Frame/Paper/ConfirmButton"));
        }
        Frames(1);
    };

    flow->ShowEventPanel(Event("R1D1E06A"));
    Die();
    reviveByVideo();
    // A death in a puzzle the event started: the revive opens the puzzle again.
    flow->RecordPuzzleInProgress(PuzzleKind::Password, "PW01");
    Die();
    reviveByVideo();
    Die();
    ASSERT_TRUE(Click("MainCanvas/RevivePanel/Frame/Paper/GiveUpButton"));
    Frames(1);

    const std::vector<std::string> expected = {
        "event R1D1E06A",
        "death R1D1E06A",
        "revive R1D1E06A",
        "event R1D1E06A",
        "death R1D1E06A",
        "revive R1D1E06A",
        "puzzle PW01",
        "death R1D1E06A",
        std::string("ending ") + StoryEndings::GAME_OVER_MILESTONE};
    EXPECT_EQ(noted, expected);
}

// A revive video that fails or is closed early revives nobody, and the death stands:
// the revive panel comes back, to try again or to give up.
TEST_F(StoryEndingsTest, AFailedReviveVideoOffersThePanelAgain) {
    struct Case {
        const char* name;
        bool secondVideo;  // else give up the second time
    };
    const Case cases[] = {{"then a video that works", true}, {"then giving up", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        team->SetCharacterCurrentHp("墨川", 50);
        flow->ShowEventPanel(Event("R1D1E06A"));
        Die();
        ASSERT_TRUE(Click("MainCanvas/RevivePanel/Frame/Paper/WatchVideoButton"));
        ads.Answer(false);
        Frames(2);
        ASSERT_TRUE(RevivePanelController::IsAnyPanelOpen());
        EXPECT_EQ(Hp(), 0);
        EXPECT_EQ(testing::InScene<StoryEndings>()->CurrentEndPanel(), nullptr);
        if (c.secondVideo) {
            ASSERT_TRUE(Click("MainCanvas/RevivePanel/Frame/Paper/WatchVideoButton"));
            ads.Answer(true);
            Frames(1);
            EXPECT_EQ(Hp(), 30);
            EXPECT_EQ(ShownEventId(), "R1D1E06A");
            ASSERT_TRUE(Click("MainCanvas/ReviveSuccessPanel/Frame/Paper/ConfirmButton"));
            Frames(1);
        } else {
            ASSERT_TRUE(Click("MainCanvas/RevivePanel/Frame/Paper/GiveUpButton"));
            Frames(1);
            EXPECT_EQ(LabelText("MainCanvas/EndPanel/EndingTitleText"), "油尽灯枯");
            testing::InScene<StoryEndings>()->CurrentEndPanel()->Destroy();
            Frames(1);
        }
        EXPECT_FALSE(RevivePanelController::IsAnyPanelOpen());
        EXPECT_FALSE(team->IsInvincible());
    }
}

TEST_F(StoryEndingsTest, WithoutAnAdManagerTheRevivePanelGivesUp) {
    // Takes the fake out of the registry, so the panel finds no ad manager when the button is
    // pressed.
    ads.registration.Withdraw();
    Die();
    ASSERT_TRUE(Click("MainCanvas/RevivePanel/Frame/Paper/WatchVideoButton"));
    Frames(1);
    EXPECT_TRUE(Logged("RewardVideoAdManager 未初始化"));
    // With no video to be had, asking for one leads to game over at once; the player is not left
    // on a panel that cannot help.
    EXPECT_EQ(LabelText("MainCanvas/EndPanel/EndingTitleText"), "油尽灯枯");
}

}  // namespace
}  // namespace lantern::testing

namespace lantern::testing {
namespace {

TEST_F(StoryEndingsTest, EveryEndingOfTheBundledStoryHasItsRow) {
    const auto text = Resources::LoadText("Data/rewards");
    ASSERT_TRUE(text);
    std::vector<RewardRow> rewards;
    JsonReader reader;
    ASSERT_TRUE(reader.ReadArray(*text, rewards, JsonKeyMatch::IgnoreAsciiCase));
    int endings = 0;
    for (const RewardRow& reward : rewards) {
        if (reward.Nature.Kind() != RewardNature::End) continue;
        ++endings;
        const DeathData* row =
            testing::InScene<StoryEndings>()->GetDeathDataByRewardId(reward.RewardID);
        ASSERT_NE(row, nullptr) << reward.RewardID;
        EXPECT_FALSE(row->endingName.empty()) << reward.RewardID;
        EXPECT_FALSE(row->endingDesc.empty()) << reward.RewardID;
    }
    EXPECT_GT(endings, 0);
}

}  // namespace
}  // namespace lantern::testing
