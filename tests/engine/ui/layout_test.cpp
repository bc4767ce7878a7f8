/*
 * Pins UI layout down to exact canvas rectangles, from anchors and pivots through stacked, row and
 * grid groups to the canvas scale factor. The group tests build a container at a known offset, add
 * children with given sizes, rebuild, then compare rectangles in canvas space, so the container's
 * offset is part of the expected numbers. Changed settings or children show up in the rectangles
 * after ForceRebuild or a frame. The scale factor cases need no scene and run on a bare scaler.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_scaler.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "support/headless_fixture.h"

namespace lantern {
namespace {

using testing::HeadlessTest;

class LayoutTest : public HeadlessTest {
protected:
    // The offset (100, 50) is not zero, so a group that forgot to add its own position would fail.
    // Expected x and y values below start from it.
    Node* MakeGroupNode(Vec2 size) {
        Node* canvas = ui::CreateCanvas(SceneRoot(), "Canvas");
        Node* group = ui::CreateRect(canvas, "Group");
        group->GetComponent<RectTransform>()->Place({0, 0}, {100, 50}, size);
        return group;
    }
    // Sets the size alone; the position is left for the group to assign.
    RectTransform* AddChild(Node* group, Vec2 size) {
        auto* rt = ui::CreateRect(group, "Item")->GetComponent<RectTransform>();
        rt->sizeDelta = size;
        return rt;
    }
};

TEST_F(LayoutTest, RectsFollowAnchorsAndPivot) {
    Node* canvas = ui::CreateCanvas(SceneRoot(), "Canvas");
    auto* rt = ui::CreateRect(canvas, "Box")->GetComponent<RectTransform>();
    struct Case {
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect expected;
    };
    // The canvas is 1920 by 1080 with y growing downwards. With equal anchors sizeDelta is the
    // size itself: the third box ends 10 left of and 20 above the bottom right corner, so x is
    // 1920 - 10 - 100 = 1810. With stretched anchors it is added to the anchored span: 1920 - 40 =
    // 1880 wide.
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {910, 515, 100, 50}},
        {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {1810, 1010, 100, 50}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -80}, {20, 40, 1880, 1000}},
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120}, {0, 960, 1920, 120}},  // bottom bar
    };
    for (const Case& c : cases) {
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.position;
        rt->sizeDelta = c.sizeDelta;
        EXPECT_EQ(rt->CanvasRect(), c.expected);
    }
}

TEST_F(LayoutTest, VerticalGroupStacksActiveChildren) {
    Node* node = MakeGroupNode({300, 600});
    auto* group = node->AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom: a starts at x 100 + 10 and y 50 + 20.
    group->padding = {10, 10, 20, 0};
    group->spacing = 5;
    RectTransform* a = AddChild(node, {100, 40});
    RectTransform* hidden = AddChild(node, {100, 1000});
    RectTransform* b = AddChild(node, {200, 60});
    hidden->GetNode()->SetActive(false);
    group->ForceRebuild();
    EXPECT_EQ(a->CanvasRect(), (Rect{110, 70, 100, 40}));
    // 70 + 40 + 5 = 115: the hidden child adds neither its height nor a second spacing.
    EXPECT_EQ(b->CanvasRect(), (Rect{110, 115, 200, 60}));
    // Widest child plus side padding, 200 + 20, by top padding, heights and one spacing, 20 + 40 +
    // 5 + 60.
    EXPECT_EQ(group->PreferredSize(), Vec2(220, 125));

    group->childControlWidth = true;
    group->childAlignment = ChildAlignment::UpperCenter;
    group->ForceRebuild();
    // The controlled width is the inner width, 300 - 20 = 280, which leaves centring no room to
    // move the child.
    EXPECT_EQ(a->CanvasRect(), (Rect{110, 70, 280, 40}));
}

// A row of buttons as a bar lays it out: centred across the row, a button that comes and
// goes keeping its slot when asked, a spacer pushing the rest to the far end.
TEST_F(LayoutTest, HorizontalGroupLinesChildrenUpAndKeepsSlotsWhenAsked) {
    Node* node = MakeGroupNode({600, 100});  // at 100, 50
    auto* row = node->AddComponent<HorizontalLayoutGroup>();
    row->padding = {10, 20, 0, 0};
    row->spacing = 10;
    row->childAlignment = ChildAlignment::MiddleLeft;
    RectTransform* a = AddChild(node, {100, 40});
    RectTransform* gone = AddChild(node, {50, 1000});
    gone->GetNode()->SetActive(false);  // no element: takes no place
    RectTransform* b = AddChild(node, {80, 60});
    auto* bSlot = b->GetNode()->AddComponent<LayoutElement>();
    bSlot->keepSlotWhenHidden = true;
    RectTransform* c = AddChild(node, {60, 20});
    c->GetNode()->AddComponent<LayoutElement>()->gapBefore = 4;
    row->ForceRebuild();
    EXPECT_EQ(a->CanvasRect(), (Rect{110, 80, 100, 40}));
    EXPECT_EQ(b->CanvasRect(), (Rect{220, 70, 80, 60}));
    // gapBefore replaces the spacing instead of adding to it: 220 + 80 + 4 = 304.
    EXPECT_EQ(c->CanvasRect(), (Rect{304, 90, 60, 20}));
    EXPECT_EQ(row->PreferredSize(), Vec2(284, 60));

    b->GetNode()->SetActive(false);
    row->ForceRebuild();
    EXPECT_EQ(c->CanvasRect().x, 304) << "the hidden one keeps its slot";
    bSlot->keepSlotWhenHidden = false;
    row->ForceRebuild();
    EXPECT_EQ(c->CanvasRect().x, 214) << "the rest close up";
    row->childAlignment = ChildAlignment::MiddleCenter;
    row->ForceRebuild();
    // With b's slot gone the content is 100 + 4 + 60 = 164 wide, centred in the inner width of 600
    // - 30 = 570.
    EXPECT_EQ(a->CanvasRect().x, 110 + (570 - 164) / 2);

    // A flexible spacer after the first: the others stand at the far end.
    bSlot->keepSlotWhenHidden = true;
    RectTransform* spacer = AddChild(node, {0, 0});
    spacer->GetNode()->AddComponent<LayoutElement>()->flexibleWidth = true;
    spacer->GetNode()->SetSiblingIndex(1);
    row->ForceRebuild();
    EXPECT_EQ(a->CanvasRect().x, 110);
    // The spacer takes what the rest leaves: 100 + 10 + 10 + 80 + 4 + 60 = 264, with a spacing on
    // both its sides.
    EXPECT_EQ(spacer->CanvasRect().width, 570 - 264);
    // The hidden b is still positioned: 110 + 100 + 10 + 306 + 10 = 536.
    EXPECT_EQ(b->CanvasRect().x, 536);
    EXPECT_EQ(c->CanvasRect(), (Rect{620, 90, 60, 20})) << "its right edge on the padding";
}

TEST_F(LayoutTest, GridGroupFillsRowsByConstraint) {
    Node* node = MakeGroupNode({500, 500});
    auto* grid = node->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 80};
    grid->spacing = {10, 20};
    grid->padding = {5, 5, 5, 5};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    RectTransform* cells[5];
    // The odd size shows that cellSize overrides the child's own.
    for (auto*& cell : cells)
        cell = AddChild(node, {1, 1});
    grid->ForceRebuild();
    EXPECT_EQ(cells[0]->CanvasRect(), (Rect{105, 55, 100, 80}));
    EXPECT_EQ(cells[2]->CanvasRect(), (Rect{325, 55, 100, 80}));
    EXPECT_EQ(cells[3]->CanvasRect(), (Rect{105, 155, 100, 80}));
    // Three columns and two rows: 10 + 300 + 20 by 10 + 160 + 20.
    EXPECT_EQ(grid->PreferredSize(), Vec2(330, 190));

    // Four columns need 430 units and five would need 540, so the fifth cell wraps.
    grid->constraint = GridLayoutGroup::Constraint::Flexible;  // 490 inner: 4 columns
    grid->ForceRebuild();
    EXPECT_EQ(cells[3]->CanvasRect().x, 435);
    EXPECT_EQ(cells[4]->CanvasRect(), (Rect{105, 155, 100, 80}));
}

// No ForceRebuild here: a frame alone must pick up new children and a changed active state.
TEST_F(LayoutTest, GroupsRebuildEveryFrame) {
    Node* node = MakeGroupNode({300, 600});
    node->AddComponent<VerticalLayoutGroup>();
    RectTransform* a = AddChild(node, {100, 40});
    RectTransform* b = AddChild(node, {100, 40});
    Frames(1);
    EXPECT_EQ(b->CanvasRect().y, 90);
    a->GetNode()->SetActive(false);
    Frames(1);
    EXPECT_EQ(b->CanvasRect().y, 50);
}

TEST(CanvasScaler, ScaleFactors) {
    struct Case {
        CanvasScaler::ScaleMode mode;
        float match, constant;
        Vec2 screen;
        float expected;
    };
    using M = CanvasScaler::ScaleMode;
    // Match 0 follows the width and 1 the height. At 0.5 the plain mean of 2 and 0.5 would be
    // 1.25, while the logarithmic one gives 1. A constant factor of 0 falls back to 1.
    const Case cases[] = {
        {M::ScaleWithScreenSize, 0, 1, {1920, 1080}, 1},
        {M::ScaleWithScreenSize, 0, 1, {960, 540}, 0.5f},
        {M::ScaleWithScreenSize, 0, 1, {2560, 1080}, 2560.0f / 1920},
        {M::ScaleWithScreenSize, 1, 1, {2560, 1080}, 1},
        {M::ScaleWithScreenSize, 0.5f, 1, {3840, 540}, 1},  // log average of 2 and 0.5
        {M::ConstantPixelSize, 0, 2, {640, 480}, 2},
        {M::ConstantPixelSize, 0, 0, {640, 480}, 1},
    };
    for (const Case& c : cases) {
        CanvasScaler scaler;
        scaler.uiScaleMode = c.mode;
        scaler.matchWidthOrHeight = c.match;
        scaler.scaleFactor = c.constant;
        EXPECT_NEAR(scaler.ScaleFactorFor(c.screen), c.expected, 1e-5f);
    }
}

}  // namespace
}  // namespace lantern
