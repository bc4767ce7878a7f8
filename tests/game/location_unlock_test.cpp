// Unlocking places on a small scene of two maps: the locked look, the reveal held back
// while the event panel is open and played on the map the place is on, locks that
// cancel a waiting reveal, the save operations, and the two reveal animations.
#include <gtest/gtest.h>

#include "engine/ui/pointer_events.h"
#include "game/presentation/headless_event_view.h"
#include "game/story/location_unlock_manager.h"
#include "game/story/map_manager.h"
#include "story_scene_fixture.h"
#include "support/reduced_motion_scope.h"
#include "support/scene_session.h"

namespace lantern {
namespace {

constexpr const char* LOCKED = "Arts/Locations/locked";

class LocationUnlocking : public testing::StorySceneTest {
protected:
    void SetUp() override {
        StorySceneTest::SetUp();
        PutTable("events", R"({"s": [{"事件ID": "E1", "事件描述内容": "门开着。"}]})");
        PutTable("rewards", R"([
  {"奖励ID": "R_OPEN", "事件描述内容": "钥匙找到了。", "地图开关": [
     {"Symbol": "+", "Location": "当铺"}, {"Symbol": "+", "Location": "公园", "SubLocation": "长椅"},
     {"Symbol": "+", "Location": ""}]},
  {"奖励ID": "R_FLIP", "事件描述内容": "又锁上了。", "地图开关": [
     {"Symbol": "+", "Location": "当铺"}, {"Symbol": "-", "Location": "当铺"}]}
])");
        BuildScene();
        world_ = MakeNode("World");
        park_ = MakeNode("Park");
    }

    // A location on `map`; `picture` false makes an invisible tap area.
    Location* Place(Node* map, std::string name, bool requireUnlock, bool picture = true) {
        Node* node = map->AddChild(name);
        node->SetActive(false);
        auto* sprite = node->AddComponent<SpriteRenderer>();
        if (picture) sprite->sprite = "Arts/Locations/" + name;
        sprite->size = {2, 1.5f};
        sprite->sortingOrder = 10;
        node->AddComponent<BoxTapArea>()->size = {2, 1.5f};
        auto* location = node->AddComponent<Location>();
        location->locationName = std::move(name);
        location->eventID = "E1";
        location->requireUnlock = requireUnlock;
        location->lockedSprite = LOCKED;
        node->SetActive(true);
        return location;
    }

    // The managers come once the locations are built, as the game scene makes them.
    void StartManagers() {
        Node* node = MakeNode("MapManager");
        node->SetActive(false);
        maps_ = node->AddComponent<MapManager>();
        maps_->worldMapRoot = world_;
        maps_->subMapRoots = {park_};
        node->SetActive(true);
        unlocks_ = MakeNode("LocationUnlockManager")->AddComponent<LocationUnlockManager>();
        Frames(1);  // every location's first frame
    }

    static SpriteRenderer* Sprite(Location* location) {
        return location->GetComponent<SpriteRenderer>();
    }
    static Node* Overlay(Location* location) {
        Node* overlay = location->GetNode()->FindChild("UnlockOverlay");
        return overlay && !overlay->IsDestroyPending() ? overlay : nullptr;
    }
    void OpenPanel(Location* at) {
        at->HandleEvent();
        Frames(1);
        ASSERT_TRUE(panel_->IsPanelActive());
    }

    Node* world_ = nullptr;
    Node* park_ = nullptr;
    MapManager* maps_ = nullptr;
    LocationUnlockManager* unlocks_ = nullptr;
};

TEST_F(LocationUnlocking, NewUnlockWhileThePanelIsOpenShowsTheLockedLookAndRevealsAfterClose) {
    Location* shop = Place(world_, "灯笼铺", false);
    Location* pawn = Place(world_, "当铺", true);
    StartManagers();
    EXPECT_EQ(Sprite(pawn)->sprite, LOCKED);
    EXPECT_FALSE(pawn->IsTappable());
    EXPECT_TRUE(shop->IsTappable());

    OpenPanel(shop);
    unlocks_->Unlock("当铺");
    EXPECT_TRUE(unlocks_->IsUnlocked("当铺"));
    EXPECT_TRUE(unlocks_->IsPendingAnimation("当铺"));
    EXPECT_EQ(Sprite(pawn)->sprite, LOCKED);
    EXPECT_TRUE(pawn->IsTappable());
    // Reveals wait while the panel is open, whoever asks.
    unlocks_->TryPlayPendingAnimations();
    EXPECT_EQ(Overlay(pawn), nullptr);

    testing::SceneFlow()->CloseEventPanel();
    ASSERT_NE(Overlay(pawn), nullptr);
    EXPECT_FALSE(unlocks_->IsPendingAnimation("当铺"));
    RunSeconds(1);
    EXPECT_EQ(Overlay(pawn), nullptr);
    EXPECT_EQ(Sprite(pawn)->sprite, "Arts/Locations/当铺");
    EXPECT_FLOAT_EQ(Sprite(pawn)->color.a, 1);
    // A second unlock of the same name changes nothing.
    unlocks_->Unlock("当铺");
    EXPECT_FALSE(unlocks_->IsPendingAnimation("当铺"));
}

TEST_F(LocationUnlocking, RevealOfAPlaceOnAnotherMapWaitsUntilThePlayerEntersIt) {
    Location* shop = Place(world_, "灯笼铺", false);
    Location* bench = Place(park_, "长椅", true);
    StartManagers();

    OpenPanel(shop);
    unlocks_->Unlock("长椅");
    testing::SceneFlow()->CloseEventPanel();
    EXPECT_TRUE(unlocks_->IsPendingAnimation("长椅"));
    EXPECT_EQ(Overlay(bench), nullptr);

    // The park has never been shown: its places wake only now.
    maps_->EnterSubMap("Park");
    EXPECT_FALSE(unlocks_->IsPendingAnimation("长椅"));
    Node* overlay = Overlay(bench);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->GetComponent<SpriteRenderer>()->sprite, LOCKED);
    RunSeconds(1);
    EXPECT_EQ(Overlay(bench), nullptr);
    EXPECT_EQ(Sprite(bench)->sprite, "Arts/Locations/长椅");
    EXPECT_FLOAT_EQ(Sprite(bench)->color.a, 1);
    EXPECT_TRUE(bench->IsTappable());
}

TEST_F(LocationUnlocking, OutcomeUnlocksRevealAfterItsTextEachOnItsMap) {
    Location* shop = Place(world_, "灯笼铺", false);
    Location* pawn = Place(world_, "当铺", true);
    Location* bench = Place(park_, "长椅", true);
    StartManagers();
    HeadlessEventView view(testing::SceneSession());
    shop->HandleEvent();
    flow_->HandleReward(testing::SceneEvents()->GetRewardById("R_OPEN"), Event("E1"), nullptr, true,
                        false);
    // The text is on screen: both are unlocked, neither revealed.
    ASSERT_EQ(view.Shows(), HeadlessEventView::Showing::ContinueText);
    EXPECT_TRUE(unlocks_->IsUnlocked("当铺"));
    EXPECT_TRUE(unlocks_->IsUnlocked("长椅"));  // a sub-location goes by its own name
    EXPECT_FALSE(unlocks_->IsUnlocked("公园"));
    EXPECT_EQ(Overlay(pawn), nullptr);
    EXPECT_TRUE(pawn->IsTappable());

    ASSERT_TRUE(view.Continue());  // an ordinary outcome closes the visit
    EXPECT_FALSE(view.IsOpen());
    EXPECT_NE(Overlay(pawn), nullptr);
    EXPECT_TRUE(unlocks_->IsPendingAnimation("长椅"));
    maps_->EnterSubMap("Park");
    EXPECT_NE(Overlay(bench), nullptr);
    RunSeconds(1);
    EXPECT_EQ(Sprite(pawn)->sprite, "Arts/Locations/当铺");
    EXPECT_TRUE(bench->IsTappable());
}

TEST_F(LocationUnlocking, OutcomeThatUnlocksAndLocksLeavesThePlaceLocked) {
    Location* shop = Place(world_, "灯笼铺", false);
    Location* pawn = Place(world_, "当铺", true);
    StartManagers();
    HeadlessEventView view(testing::SceneSession());
    shop->HandleEvent();
    flow_->HandleReward(testing::SceneEvents()->GetRewardById("R_FLIP"), Event("E1"), nullptr, true,
                        false);
    ASSERT_TRUE(view.Continue());
    EXPECT_FALSE(unlocks_->IsUnlocked("当铺"));
    EXPECT_FALSE(unlocks_->IsPendingAnimation("当铺"));
    EXPECT_FALSE(pawn->IsTappable());
    EXPECT_EQ(Overlay(pawn), nullptr);
}

TEST_F(LocationUnlocking, LockBeforeTheRevealCancelsIt) {
    Location* shop = Place(world_, "灯笼铺", false);
    Location* pawn = Place(world_, "当铺", true);
    StartManagers();
    OpenPanel(shop);
    unlocks_->Unlock("当铺");
    unlocks_->Lock("当铺");
    EXPECT_FALSE(unlocks_->IsUnlocked("当铺"));
    EXPECT_FALSE(unlocks_->IsPendingAnimation("当铺"));
    EXPECT_FALSE(pawn->IsTappable());
    testing::SceneFlow()->CloseEventPanel();
    RunSeconds(1);
    EXPECT_EQ(Overlay(pawn), nullptr);
    EXPECT_EQ(Sprite(pawn)->sprite, LOCKED);
    // Locking a name that is not unlocked changes nothing.
    unlocks_->Lock("灯笼铺");
    EXPECT_TRUE(shop->IsTappable());
}

TEST_F(LocationUnlocking, NamesWithoutAPlaceSurviveRestoreAndNewGame) {
    Location* pawn = Place(world_, "当铺", true);
    Location* tower = Place(world_, "钟楼", true);
    StartManagers();
    unlocks_->Unlock("无名之地");  // an outcome may name a place this scene lacks
    unlocks_->Unlock("钟楼");
    EXPECT_EQ(unlocks_->CaptureForSaveData(), (std::vector<std::string>{"无名之地", "钟楼"}));

    // A loaded game: the places it names are open as they are, with no reveal.
    unlocks_->RestoreFromSaveData({"当铺"});
    EXPECT_TRUE(unlocks_->IsUnlocked("无名之地"));
    EXPECT_TRUE(unlocks_->IsUnlocked("当铺"));
    EXPECT_FALSE(unlocks_->IsUnlocked("钟楼"));
    EXPECT_FALSE(unlocks_->IsPendingAnimation("当铺"));
    EXPECT_EQ(Sprite(pawn)->sprite, "Arts/Locations/当铺");
    EXPECT_TRUE(pawn->IsTappable());
    EXPECT_EQ(Sprite(tower)->sprite, LOCKED);
    EXPECT_FALSE(tower->IsTappable());

    // A new game locks every place; the given ones open at once, unrevealed.
    unlocks_->ResetToNewGame({"钟楼"});
    EXPECT_TRUE(unlocks_->IsUnlocked("无名之地"));
    EXPECT_FALSE(unlocks_->IsUnlocked("当铺"));
    EXPECT_FALSE(pawn->IsTappable());
    EXPECT_TRUE(unlocks_->IsUnlocked("钟楼"));
    EXPECT_FALSE(unlocks_->IsPendingAnimation("钟楼"));
    EXPECT_EQ(Sprite(tower)->sprite, "Arts/Locations/钟楼");
    unlocks_->TryPlayPendingAnimations();
    EXPECT_EQ(Overlay(tower), nullptr);

    unlocks_->ResetToNewGame();
    EXPECT_EQ(unlocks_->CaptureForSaveData(), std::vector<std::string>{"无名之地"});
    EXPECT_FALSE(tower->IsTappable());
}

TEST_F(LocationUnlocking, DuplicateAndEmptyNamesAreWarnedAndOnlyTheFirstIsRegistered) {
    Location* first = Place(world_, "当铺", true);
    Location* second = Place(park_, "当铺", true);
    Place(world_, "", false);
    StartManagers();
    EXPECT_TRUE(Logged("重复的地点名称或名称为空：当铺"));
    int emptyWarnings = 0;
    for (const LogLine& line : Logs())
        emptyWarnings +=
            line.level == LogLevel::Warning && line.message == "重复的地点名称或名称为空：";
    EXPECT_EQ(emptyWarnings, 1);
    EXPECT_EQ(unlocks_->FindLocation("当铺"), first);
    EXPECT_EQ(unlocks_->FindLocation("茶馆"), nullptr);
    EXPECT_EQ(unlocks_->LocationDict().size(), 1u);
    // Inactive places are registered too: the park was never shown.
    EXPECT_FALSE(second->GetNode()->ActiveInHierarchy());
}

// A place the scene hides while it is locked: no picture and no tap until it opens, and
// still none while its reveal waits; the reveal fades its own picture in.
TEST_F(LocationUnlocking, AHiddenPlaceIsNotThereUntilItsRevealFadesItIn) {
    Location* shop = Place(world_, "灯笼铺", false);
    Location* door = Place(world_, "暗门", true);
    door->hiddenWhileLocked = true;
    StartManagers();
    EXPECT_FALSE(Sprite(door)->Enabled());
    EXPECT_FALSE(door->IsTappable());
    EXPECT_EQ(door->Look(), LocationLook::Hidden);
    EXPECT_EQ(shop->Look(), LocationLook::Open);

    OpenPanel(shop);
    unlocks_->Unlock("暗门");
    EXPECT_FALSE(Sprite(door)->Enabled());  // waits for the panel to close
    EXPECT_EQ(door->Look(), LocationLook::Hidden);

    testing::SceneFlow()->CloseEventPanel();
    EXPECT_TRUE(Sprite(door)->Enabled());
    EXPECT_EQ(Sprite(door)->sprite, "Arts/Locations/暗门");
    EXPECT_EQ(door->Look(), LocationLook::Open);
    EXPECT_EQ(Overlay(door), nullptr);  // nothing locked to fade out
    RunSeconds(0.4);
    EXPECT_NEAR(Sprite(door)->color.a, 0.5f, 0.03f);
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(Sprite(door)->color.a, 1);
    EXPECT_TRUE(door->IsTappable());

    // Locked again, it is gone again.
    unlocks_->Lock("暗门");
    EXPECT_FALSE(Sprite(door)->Enabled());
    EXPECT_FALSE(door->IsTappable());
    EXPECT_EQ(door->Look(), LocationLook::Hidden);
}

// The two reveals, frame by frame: a cross-fade through the "UnlockOverlay" child when
// the place has a picture of its own, else the locked picture fades away.  0.8 s,
// InOutSine, so half-way both alphas are at one half.
TEST_F(LocationUnlocking, RevealAnimationsTakePointEightSecondsAndLeaveNoOverlay) {
    Location* pawn = Place(world_, "当铺", true);
    Location* ghost = Place(world_, "暗门", true, false);
    StartManagers();
    ASSERT_EQ(Sprite(ghost)->sprite, LOCKED);
    unlocks_->Unlock("当铺");
    unlocks_->Unlock("暗门");
    unlocks_->TryPlayPendingAnimations();

    Node* overlayNode = Overlay(pawn);
    ASSERT_NE(overlayNode, nullptr);
    auto* overlay = overlayNode->GetComponent<SpriteRenderer>();
    EXPECT_EQ(overlay->sprite, LOCKED);
    EXPECT_EQ(overlay->sortingOrder, 11);
    EXPECT_EQ(overlayNode->localPosition.x, 0);
    EXPECT_EQ(overlay->size.x, 2);
    EXPECT_EQ(Sprite(pawn)->sprite, "Arts/Locations/当铺");

    struct Moment {
        double at;  // seconds since the reveal started
        float pawnAlpha, overlayAlpha, ghostAlpha;
    };
    const Moment moments[] = {
        {0.0, 0, 1, 1},
        {0.2, 0.146f, 0.854f, 0.854f},  // (1 - cos(pi/4)) / 2
        {0.4, 0.5f, 0.5f, 0.5f},
        {0.6, 0.854f, 0.146f, 0.146f},
    };
    double elapsed = 0;
    for (const Moment& m : moments) {
        RunSeconds(m.at - elapsed);
        elapsed = m.at;
        SCOPED_TRACE(m.at);
        ASSERT_NE(Overlay(pawn), nullptr);
        EXPECT_NEAR(Sprite(pawn)->color.a, m.pawnAlpha, 0.03f);
        EXPECT_NEAR(overlay->color.a, m.overlayAlpha, 0.03f);
        EXPECT_NEAR(Sprite(ghost)->color.a, m.ghostAlpha, 0.03f);
        EXPECT_TRUE(Sprite(ghost)->Enabled());
    }
    RunSeconds(0.8 - elapsed + 2 * kStep);
    EXPECT_EQ(Overlay(pawn), nullptr);
    EXPECT_EQ(pawn->GetNode()->FindChild("UnlockOverlay"), nullptr);  // destroyed, not hidden
    EXPECT_FLOAT_EQ(Sprite(pawn)->color.a, 1);
    EXPECT_FALSE(Sprite(ghost)->Enabled());  // an invisible tap area from now on
    EXPECT_FLOAT_EQ(Sprite(ghost)->color.a, 1);
    EXPECT_TRUE(ghost->IsTappable());

    // Nothing to reveal once the place shows its own picture.
    pawn->PlayUnlockAnimation();
    ghost->PlayUnlockAnimation();
    EXPECT_EQ(Overlay(pawn), nullptr);
    EXPECT_FALSE(Sprite(ghost)->Enabled());
}

// 减少动态: both reveals end on the frame they start (no overlay left, the pictures as
// after the fade), and a tap opens the place's event without the press bounce.
TEST_F(LocationUnlocking, WithReducedMotionRevealsEndAtOnceAndATapActsWithoutABounce) {
    testing::ReducedMotionScope reduced;
    Location* pawn = Place(world_, "当铺", true);
    Location* ghost = Place(world_, "暗门", true, false);
    Location* door = Place(world_, "密室", true);
    door->hiddenWhileLocked = true;
    StartManagers();
    ASSERT_FALSE(Sprite(door)->Enabled());
    for (const char* name : {"当铺", "暗门", "密室"})
        unlocks_->Unlock(name);
    unlocks_->TryPlayPendingAnimations();

    EXPECT_EQ(Overlay(pawn), nullptr);
    EXPECT_EQ(Sprite(pawn)->sprite, "Arts/Locations/当铺");
    EXPECT_FLOAT_EQ(Sprite(pawn)->color.a, 1);
    EXPECT_FALSE(Sprite(ghost)->Enabled());
    EXPECT_FLOAT_EQ(Sprite(ghost)->color.a, 1);
    EXPECT_TRUE(Sprite(door)->Enabled());
    EXPECT_FLOAT_EQ(Sprite(door)->color.a, 1);

    const Vec3 scale = pawn->GetNode()->localScale;
    pawn->OnPointerClick(PointerEventData{});
    EXPECT_FALSE(pawn->IsAnimating());
    EXPECT_EQ(pawn->GetNode()->localScale, scale);
    Frames(1);  // a bounce would still be under way (0.2 s)
    EXPECT_TRUE(panel_->IsPanelActive());
}

}  // namespace
}  // namespace lantern
