// The map as a newcomer first sees it, drawn by the SDL renderer in a 960×540 window
// (map_overlay_screenshots.cmake): every place's name is drawn under it, large enough to
// read in that window, in parchment when the place is open and grey while it is locked;
// closing the belongings view shows the map where the view was; the theatre's map has
// a "返回" button that leads back to the town.  Without LANTERN_MAP_OVERLAY_SHOTS it
// skips.
#include <gtest/gtest.h>

#include "cli/rendered_game_scene.h"
#include "cli/screenshot_picture.h"
#include "engine/ui/rect_transform.h"
#include "game/core/palette.h"
#include "game/scenes/map_overlay.h"
#include "game/story/location.h"
#include "game/story/location_unlock_manager.h"
#include "game/story/map_manager.h"
#include "game/story/place_names.h"
#include "support/scene_session.h"

namespace lantern {
namespace {

using testing::Box;
using testing::Picture;
using testing::Rgb;
using testing::ToRgb;

constexpr int WINDOW_HEIGHT = 540;

class MapOverlayScreenshot : public testing::RenderedGameScene {
protected:
    void SetUp() override {
        StartRendered("LANTERN_MAP_OVERLAY_SHOTS", 960, WINDOW_HEIGHT, Opening::Read);
    }
    Picture Shot(const char* name) { return Picture(Shoot(std::string(name) + ".png")); }

    static Box BoxOf(const Node* node) {
        const Rect r = node->GetComponent<RectTransform>()->CanvasRect();
        return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.x + r.width),
                static_cast<int>(r.y + r.height)};
    }
    Node* Overlay(const std::string& child) const {
        return Find(std::string("MainCanvas/") + MAP_OVERLAY_NODE + "/" + child);
    }
    // How many pixel rows of the box hold the colour: the drawn height of its text.
    static int RowsWith(const Picture& picture, Box box, Rgb colour) {
        int rows = 0;
        for (int y = box.top; y < box.bottom; ++y)
            rows += testing::CountNear(picture, {box.left, y, box.right, y + 1}, colour, 40) > 0;
        return rows;
    }
};

TEST_F(MapOverlayScreenshot, EveryPlaceOnTheMapShowsItsNameLargeEnoughToRead) {
    const Picture map = Shot("map_names");
    ASSERT_TRUE(map.Loaded());
    // The picture is the drawing surface; the window shows it at this scale.
    const double toWindow = static_cast<double>(WINDOW_HEIGHT) / map.Height();
    const auto* names =
        Find(std::string("MainCanvas/") + MAP_OVERLAY_NODE)->GetComponent<PlaceNames>();
    int checked = 0;
    for (const PlaceNames::Tag& tag : names->Tags()) {
        if (!tag.node->ActiveInHierarchy()) continue;  // the theatre's places
        const std::string name = tag.node->Name();
        SCOPED_TRACE(name);
        const bool open = tag.place->Look() == LocationLook::Open;
        const Rgb text = ToRgb(open ? names->open.text : names->locked.text);
        const Box box = BoxOf(tag.node.Get());
        EXPECT_GT(testing::ShareNear(map, box, text, 40), 0.04) << "no name drawn";
        // Chinese text reads from about 14 pixels up.
        EXPECT_GE(RowsWith(map, box, text) * toWindow, 14) << "the name is drawn too small";
        if (!open) {
            EXPECT_LT(testing::ShareNear(map, box, ToRgb(names->open.text), 30), 0.01)
                << "a locked place's name is greyed";
        }
        ++checked;
    }
    EXPECT_EQ(checked, 8);  // the town's eight places
}

TEST_F(MapOverlayScreenshot, ClosingTheBelongingsViewShowsTheMapBehindIt) {
    Node* view = Find("MainCanvas/BottomMenu/Views");
    ASSERT_NE(view, nullptr);
    const Box area = BoxOf(view);
    const Rgb panel = ToRgb(palette::PANEL);
    const Picture open = Shot("view_open");
    // The panel's ground, around the portrait, the skill box and the finger-tall buttons.
    EXPECT_GT(testing::ShareNear(open, area, panel, 12), 0.35) << "the view covers the map";

    ASSERT_TRUE(Click("MainCanvas/BottomViewClose"));
    Frames(2);
    const Picture closed = Shot("view_closed");
    EXPECT_LT(testing::ShareNear(closed, area, panel, 12), 0.1) << "the map shows";
    EXPECT_GT(testing::Difference(open, closed, area), 40);

    ASSERT_TRUE(Click("MainCanvas/BottomMenu/Bar/CharacterButton"));
    Frames(2);
    const Picture again = Shot("view_reopened");
    EXPECT_LT(testing::Difference(open, again, area), 5) << "the bar opens it again";
}

TEST_F(MapOverlayScreenshot, TheTheatreHasAReturnButtonBackToTheTown) {
    ASSERT_TRUE(Click("MainCanvas/BottomViewClose"));
    testing::InScene<LocationUnlockManager>()->Unlock("戏园");
    testing::InScene<LocationUnlockManager>()->TryPlayPendingAnimations();
    RunSeconds(1);
    testing::InScene<MapManager>()->EnterSubMap(std::string_view("Theater"));
    Frames(2);
    Node* back = Overlay("SubMapReturn");
    ASSERT_TRUE(back && back->ActiveInHierarchy());
    const Picture theatre = Shot("theatre");
    EXPECT_GT(testing::ShareNear(theatre, BoxOf(back), ToRgb(palette::ACCENT), 20), 0.4);
    // The mode icon stays in its corner, the way back beside it, neither over the other.
    Node* modeIcon = Find("MainCanvas/ModeSwitch");
    ASSERT_TRUE(modeIcon && modeIcon->ActiveInHierarchy());
    const Box icon = BoxOf(modeIcon);
    EXPECT_LE(icon.right, BoxOf(back).left) << "the return button covers the mode icon";
    EXPECT_LT(testing::ShareNear(theatre, icon, ToRgb(palette::NIGHT_SKY), 12), 0.8)
        << "the mode icon is drawn";
    const Box stageName = BoxOf(Overlay("戏台"));
    EXPECT_GT(testing::ShareNear(theatre, stageName, ToRgb(palette::PARCHMENT), 40), 0.04);

    ASSERT_TRUE(Click(std::string("MainCanvas/") + MAP_OVERLAY_NODE + "/SubMapReturn"));
    Frames(2);
    const Picture town = Shot("back_in_town");
    EXPECT_TRUE(testing::InScene<MapManager>()->IsInWorldMap());
    EXPECT_LT(testing::ShareNear(town, BoxOf(back), ToRgb(palette::ACCENT), 20), 0.05);
    EXPECT_GT(testing::ShareNear(town, BoxOf(Overlay("灯笼铺")), ToRgb(palette::PARCHMENT), 40),
              0.04);
}

}  // namespace
}  // namespace lantern
