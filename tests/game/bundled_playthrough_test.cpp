// The bundled chapter played through the headless view on the real game scene: outcome
// texts and what follows them, information and tools gained, members joining, places
// unlocked by outcomes and revealed once the panel closes, the theatre entered.
#include <gtest/gtest.h>

#include "bundled_game_scene_fixture.h"
#include "game/party/character_spawner.h"
#include "game/party/info_spawner.h"
#include "game/party/tool_spawner.h"
#include "game/presentation/headless_event_view.h"
#include "game/story/location.h"
#include "game/story/location_unlock_manager.h"
#include "game/story/map_manager.h"

namespace lantern {
namespace {

using Showing = HeadlessEventView::Showing;

class BundledPlaythrough : public testing::BundledGameSceneTest {
protected:
    // Made after the scene, so it is the view in use rather than the panel.
    void SetUp() override {
        BundledGameSceneTest::SetUp();
        headless = std::make_unique<HeadlessEventView>();
        view = headless.get();
    }
    Location* Place(std::string_view path) {
        Node* node = Find(path);
        return node ? node->GetComponent<Location>() : nullptr;
    }
    // A tap once its press animation is over.
    void Tap(std::string_view path) {
        Location* place = Place(path);
        ASSERT_NE(place, nullptr) << path;
        ASSERT_TRUE(place->IsTappable()) << path;
        place->ExecuteClickAction();
        Frames(1);
    }
    void Choose(std::string_view label) {
        ASSERT_EQ(view->Shows(), Showing::Options);
        ASSERT_TRUE(view->Choose(label)) << label;
    }
    // The augment area confirmed with the member in the slot and a certain chance.
    void Succeed(std::string_view label) {
        Choose(label);
        ASSERT_EQ(view->Shows(), Showing::Augment) << label;
        const CharacterData* hero = CharacterSpawner::Instance()->GetCharacterData("墨川");
        ASSERT_TRUE(view->ConfirmAugment(1.0f, {hero, nullptr}));
    }
    void Fail(std::string_view label) {
        Choose(label);
        ASSERT_EQ(view->Shows(), Showing::Augment) << label;
        ASSERT_TRUE(view->ConfirmAugment(0.0f));
    }
    std::string Shown() const { return view->ShownEvent() ? view->ShownEvent()->EventID : ""; }
    void Close() {
        view->Close();
        StoryFlow::Instance()->CloseEventPanel();
        Frames(1);
    }

    std::unique_ptr<HeadlessEventView> headless;
    HeadlessEventView* view = nullptr;
};

TEST_F(BundledPlaythrough, OutcomesOpenTheTownAndTheTheatre) {
    InfoSpawner* infos = InfoSpawner::Instance();
    ToolSpawner* tools = ToolSpawner::Instance();
    CharacterSpawner* team = CharacterSpawner::Instance();
    LocationUnlockManager* unlocks = LocationUnlockManager::Instance();
    ASSERT_FALSE(Place("WorldMap/钟楼")->IsTappable());
    ASSERT_FALSE(Place("WorldMap/戏园")->IsTappable());

    // The newsstand: an "Ask" outcome with a text, an item and a tool, then its list.
    Tap("WorldMap/报亭");
    ASSERT_EQ(Shown(), "R1D1E06A");
    Choose("买一份今天的晚报");
    ASSERT_EQ(view->Shows(), Showing::ContinueText);
    EXPECT_NE(view->ContinueText().find("哑伯收了钱"), std::string::npos);
    EXPECT_NE(view->ContinueText().find("获得工具"), std::string::npos);
    EXPECT_NE(view->ContinueText().find("获得信息"), std::string::npos);
    ASSERT_TRUE(view->Continue());
    EXPECT_EQ(Shown(), "R1D1E06A");
    ASSERT_EQ(view->Shows(), Showing::Options);
    EXPECT_TRUE(view->IsConsumed(0));  // "Ask" used it up
    EXPECT_TRUE(infos->HasOwnedSubInfo("InfNews01"));
    EXPECT_TRUE(tools->HasTool("Tool06"));
    EXPECT_TRUE(infos->IsListContainerActive());  // the new item's list, not the tool list
    Choose("离开报亭");
    EXPECT_FALSE(view->IsOpen());

    // The lantern shop: the evening paper opens the back room; the diary unlocks the
    // bell tower, revealed once the panel is closed.
    Tap("WorldMap/灯笼铺");
    Choose("走进里屋，向苏伯问起那一夜");
    ASSERT_EQ(Shown(), "R1D1E01C");
    Choose("接过日记");
    ASSERT_EQ(view->Shows(), Showing::ContinueText);
    EXPECT_TRUE(unlocks->IsUnlocked("钟楼"));
    EXPECT_TRUE(unlocks->IsPendingAnimation("钟楼"));
    ASSERT_TRUE(view->Continue());
    Choose("告辞");
    EXPECT_FALSE(unlocks->IsPendingAnimation("钟楼"));
    RunSeconds(1);  // the reveal
    Tap("WorldMap/钟楼");
    EXPECT_EQ(Shown(), "R1D1E09A");
    Close();

    // The teahouse: a failed question leads to the arm wrestling, which 老周 joins
    // after; the outcome also opens the back door of the pharmacy.
    Tap("WorldMap/雨巷茶馆");
    Fail("向林小满打听那一夜");
    ASSERT_EQ(Shown(), "R1D1E02B");
    Succeed("和老周掰手腕");
    ASSERT_EQ(view->Shows(), Showing::ContinueText);
    EXPECT_NE(view->ContinueText().find("行动成功"), std::string::npos);
    EXPECT_NE(view->ContinueText().find("加入队伍"), std::string::npos);
    ASSERT_TRUE(view->Continue());  // "Single": back to the list, the option used up
    EXPECT_EQ(Shown(), "R1D1E02B");
    EXPECT_TRUE(view->IsConsumed(0));
    EXPECT_TRUE(team->IsCharacterInTeam("role03"));
    Close();
    RunSeconds(1);
    Tap("WorldMap/药铺后门");
    EXPECT_EQ(Shown(), "R1D1E08A");
    Close();

    // The pier: 老周 takes the boat under the bridge; the marks there unlock the theatre.
    Tap("WorldMap/石桥码头");
    Choose("请老周撑船进桥洞");
    ASSERT_EQ(Shown(), "R1D1E03C");
    Choose("记下桥洞里的记号");
    ASSERT_TRUE(view->Continue());
    Choose("回到岸上");
    RunSeconds(1);

    // The theatre is a map place: a tap enters its sub-map.
    Tap("WorldMap/戏园");
    EXPECT_EQ(MapManager::Instance()->GetCurrentMapName(), "Theater");
    Frames(1);
    Tap("Theater/戏台");
    EXPECT_EQ(Shown(), "R1D1E10A");
    Choose("离开戏园，回到镇上");  // "mainmap": back to the world, no text
    EXPECT_FALSE(view->IsOpen());
    EXPECT_TRUE(MapManager::Instance()->IsInWorldMap());
    EXPECT_FALSE(LoggedAtLeast(LogLevel::Error));
}

}  // namespace
}  // namespace lantern
