// The bundled maps leave every location in the open: the bottom menu's view is docked
// on the right from the start and the bar sits along the bottom, so a location placed
// under either could be neither seen nor tapped.  Each location's box — with a margin
// around it — must be free of UI, and taps inside it must reach that location and no
// neighbour, on the world map and on every sub-map.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "bundled_game_scene_fixture.h"
#include "engine/core/node.h"
#include "engine/ui/box_tap_area.h"
#include "engine/ui/ortho_camera.h"
#include "engine/ui/pointer_router.h"
#include "game/story/location.h"

namespace lantern {
namespace {

// Canvas pixels that must stay clear of UI around each location, so its picture is
// not cut by the panel's or the bar's edge.
constexpr float kMargin = 16;
// Taps probe this far inside the box's corners.
constexpr float kInset = 4;

class GameSceneLayout : public testing::BundledGameSceneTest {
protected:
    // Every location of the shown map: its box on screen is clear of UI with a margin,
    // and taps at its centre and near its corners land on it.
    void ExpectEveryLocationInTheOpen(Node* map) {
        const OrthoCamera* camera = OrthoCamera::Main();
        ASSERT_NE(camera, nullptr);
        int checked = 0;
        for (size_t i = 0; i < map->ChildCount(); ++i) {
            Node* node = map->Child(i);
            const auto* location = node->GetComponent<Location>();
            auto* area = node->GetComponent<BoxTapArea>();
            if (!location || !area) continue;
            ++checked;
            // Locked places are drawn all the same and open later: tap them as if open.
            area->SetEnabled(true);
            const std::string name = map->Name() + "/" + location->locationName;

            const Vec2 centre = camera->WorldToScreen(area->WorldCenter());
            const float ppu = camera->PixelsPerUnit();
            const Vec2 half{area->size.x * node->localScale.x * ppu / 2,
                            area->size.y * node->localScale.y * ppu / 2};
            const float left = centre.x - half.x, right = centre.x + half.x;
            const float top = centre.y - half.y, bottom = centre.y + half.y;

            // Inside the canvas, with the margin.
            EXPECT_GE(left, kMargin) << name;
            EXPECT_GE(top, kMargin) << name;
            EXPECT_LE(right, 1920 - kMargin) << name;
            EXPECT_LE(bottom, 1080 - kMargin) << name;

            const std::array<Vec2, 5> taps{
                Vec2{centre.x, centre.y}, Vec2{left + kInset, top + kInset},
                Vec2{right - kInset, top + kInset}, Vec2{left + kInset, bottom - kInset},
                Vec2{right - kInset, bottom - kInset}};
            for (const Vec2& tap : taps) {
                const PointerRouter::Hit hit = PointerRouter::HitTest(tap);
                EXPECT_EQ(hit.uiNode, nullptr) << name << " is covered at " << tap.x << "," << tap.y
                                               << " by " << hit.uiNode->Name();
                EXPECT_EQ(hit.tapArea, area)
                    << name << " is not reached at " << tap.x << "," << tap.y;
            }
            const std::array<Vec2, 4> surroundings{
                Vec2{left - kMargin, top - kMargin}, Vec2{right + kMargin, top - kMargin},
                Vec2{left - kMargin, bottom + kMargin}, Vec2{right + kMargin, bottom + kMargin}};
            for (const Vec2& point : surroundings) {
                const Node* ui = PointerRouter::RaycastUI(point);
                EXPECT_EQ(ui, nullptr) << name << " has no margin at " << point.x << "," << point.y
                                       << ": " << ui->Name();
            }
        }
        EXPECT_GT(checked, 0) << map->Name() << " has no locations";
    }
};

TEST_F(GameSceneLayout, EveryLocationOfEveryMapIsClearOfTheMenuAndTappable) {
    // The character view is docked on the right from the start.
    Node* view = Find("MainCanvas/BottomMenu/Views/CharacterView");
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->ActiveInHierarchy());

    Node* world = Find("WorldMap");
    ASSERT_NE(world, nullptr);
    ASSERT_TRUE(world->ActiveInHierarchy());
    ExpectEveryLocationInTheOpen(world);

    // Each sub-map some location leads to.
    std::vector<Node*> subMaps;
    for (size_t i = 0; i < world->ChildCount(); ++i) {
        const auto* location = world->Child(i)->GetComponent<Location>();
        if (location && location->subMapRoot.Get()) subMaps.push_back(location->subMapRoot.Get());
    }
    ASSERT_FALSE(subMaps.empty());
    for (Node* subMap : subMaps) {
        // Shown the way the map manager shows one: the world map hidden, the sub-map in.
        world->SetActive(false);
        for (Node* other : subMaps)
            other->SetActive(other == subMap);
        Frames(2);
        ASSERT_TRUE(view->ActiveInHierarchy());
        ExpectEveryLocationInTheOpen(subMap);
    }
}

}  // namespace
}  // namespace lantern
