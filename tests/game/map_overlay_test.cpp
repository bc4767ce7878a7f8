// What the bundled game scene draws over its maps: every place's name under its picture,
// greyed while the place is locked, absent while a hidden place is; a tap on a name is a
// tap on the place; and on the theatre's map a "返回" button back to the town.
#include <gtest/gtest.h>

#include "bundled_game_scene_fixture.h"
#include "engine/core/node.h"
#include "engine/ui/box_tap_area.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ortho_camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_renderer.h"
#include "game/presentation/event_panel_controller.h"
#include "game/scenes/map_overlay.h"
#include "game/story/location.h"
#include "game/story/location_unlock_manager.h"
#include "game/story/map_manager.h"
#include "game/story/place_names.h"
#include "support/scene_session.h"

namespace lantern {
namespace {

class MapOverlay : public testing::BundledGameSceneTest {
protected:
    Node* Tag(const std::string& name) const {
        return Find(std::string("MainCanvas/") + MAP_OVERLAY_NODE + "/" + name);
    }
    bool Shown(const std::string& name) const {
        Node* tag = Tag(name);
        return tag && tag->ActiveInHierarchy();
    }
    const PlaceNames* Names() const {
        return Find(std::string("MainCanvas/") + MAP_OVERLAY_NODE)->GetComponent<PlaceNames>();
    }
    Color TextColour(const std::string& name) const {
        return Tag(name)->FindChild("Text")->GetComponent<Label>()->color;
    }
    bool ReturnShown() const {
        Node* back = Find(std::string("MainCanvas/") + MAP_OVERLAY_NODE + "/SubMapReturn");
        return back && back->ActiveInHierarchy();
    }
    void OpenTheTheatre() {
        testing::InScene<LocationUnlockManager>()->Unlock("戏园");
        testing::InScene<LocationUnlockManager>()->TryPlayPendingAnimations();
        RunSeconds(1);
        testing::InScene<MapManager>()->EnterSubMap(std::string_view("Theater"));
        Frames(1);
    }
};

TEST_F(MapOverlay, EveryPlaceOfTheShownMapHasItsNameUnderItsPicture) {
    const auto& places = testing::InScene<LocationUnlockManager>()->LocationDict();
    ASSERT_EQ(Names()->Tags().size(), places.size());
    const OrthoCamera* camera = OrthoCamera::Main();
    for (const auto& [name, place] : places) {
        SCOPED_TRACE(name);
        Node* tag = Tag(name);
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(tag->FindChild("Text")->GetComponent<Label>()->text(), name);
        const bool onWorldMap = place->GetNode()->ActiveInHierarchy();
        EXPECT_EQ(Shown(name), onWorldMap);
        if (!onWorldMap) continue;
        // Centred below the place, inside the lower half of its picture's box.
        const auto* box = place->GetComponent<BoxTapArea>();
        const Vec2 centre = camera->WorldToScreen(box->WorldCenter());
        const Vec2 bottom = camera->WorldToScreen(box->WorldCenter() - Vec2(0, box->size.y / 2));
        const Vec2 at = tag->GetComponent<RectTransform>()->CanvasCenter();
        EXPECT_NEAR(at.x, centre.x, 1);
        EXPECT_GT(at.y, centre.y);
        EXPECT_LT(at.y, bottom.y);
        // Greyed while locked.
        const Color expected = place->requireUnlock ? Names()->locked.text : Names()->open.text;
        EXPECT_EQ(TextColour(name), expected);
    }
}

TEST_F(MapOverlay, ANameGoesFromGreyToOpenWithThePlacesReveal) {
    LocationUnlockManager* unlocks = testing::InScene<LocationUnlockManager>();
    unlocks->Unlock("当铺");
    Frames(1);
    EXPECT_EQ(TextColour("当铺"), Names()->locked.text);  // the reveal has not played
    unlocks->TryPlayPendingAnimations();
    RunSeconds(1);
    EXPECT_EQ(TextColour("当铺"), Names()->open.text);
}

TEST_F(MapOverlay, ATapOnANameIsATapOnThePlace) {
    EXPECT_FALSE(Tag("当铺")->GetComponent<Button>()->IsInteractable());  // locked
    ASSERT_TRUE(Click(std::string("MainCanvas/") + MAP_OVERLAY_NODE + "/灯笼铺"));
    RunSeconds(0.5);  // the place's press animation, then its event
    EventPanelController* panel = testing::InScene<EventPanelController>();
    ASSERT_TRUE(panel->IsPanelActive());
    EXPECT_EQ(
        panel->CurrentEventID(),
        testing::InScene<LocationUnlockManager>()->FindLocation("灯笼铺")->GetCurrentEventID());
}

// The scene file hides the space under the stage until the story opens it.
TEST_F(MapOverlay, AHiddenPlaceShowsNeitherItsPictureNorItsName) {
    OpenTheTheatre();
    Location* below = testing::InScene<LocationUnlockManager>()->FindLocation("台底");
    ASSERT_NE(below, nullptr);
    ASSERT_TRUE(below->hiddenWhileLocked);
    EXPECT_FALSE(below->GetComponent<SpriteRenderer>()->Enabled());
    EXPECT_FALSE(Shown("台底"));
    EXPECT_TRUE(Shown("化妆间"));  // locked, not hidden: greyed
    EXPECT_EQ(TextColour("化妆间"), Names()->locked.text);

    testing::InScene<LocationUnlockManager>()->Unlock("台底");
    testing::InScene<LocationUnlockManager>()->TryPlayPendingAnimations();
    Frames(1);
    EXPECT_TRUE(Shown("台底"));
    RunSeconds(1);
    EXPECT_FLOAT_EQ(TextColour("台底").a, Names()->open.text.a);
}

TEST_F(MapOverlay, TheTheatreHasAWayBackToTheTown) {
    EXPECT_FALSE(ReturnShown());
    OpenTheTheatre();
    ASSERT_EQ(testing::InScene<MapManager>()->GetCurrentMapName(), "Theater");
    EXPECT_TRUE(ReturnShown());
    EXPECT_FALSE(Shown("灯笼铺"));
    EXPECT_TRUE(Shown("戏台"));

    ASSERT_TRUE(Click(std::string("MainCanvas/") + MAP_OVERLAY_NODE + "/SubMapReturn"));
    Frames(1);
    EXPECT_TRUE(testing::InScene<MapManager>()->IsInWorldMap());
    EXPECT_FALSE(ReturnShown());
    EXPECT_TRUE(Shown("灯笼铺"));
    EXPECT_FALSE(Shown("戏台"));
}

}  // namespace
}  // namespace lantern
