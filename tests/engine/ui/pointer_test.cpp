/*
 * Sends simulated taps, presses and drags through the pointer router and checks who receives them:
 * a canvas button, a slider, or a world tap area seen through the camera. The fixture's two
 * counters, clicks for the button and taps for the area, show which side took each one. Points are
 * in surface pixels with y growing downwards, while world y grows upwards. Many tests change one
 * property of the button or of something covering it and then tap the same centre point, (960,
 * 540), again.
 */
#include <gtest/gtest.h>

#include "engine/platform/screen.h"
#include "engine/ui/box_tap_area.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ortho_camera.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_query.h"
#include "support/headless_fixture.h"

namespace lantern {
namespace {

using testing::HeadlessTest;

// A canvas with a 400×200 button in the middle, and a world tap area under it.
class PointerTest : public HeadlessTest {
protected:
    // The orthographic size is half the view's height, so 1080 pixels show 10.8 units, 100 pixels
    // each. The 2 by 2 area therefore reaches 100 pixels either side of the centre, wholly behind
    // the button, which spans x 760 to 1160 and y 440 to 640.
    void SetUp() override {
        HeadlessTest::SetUp();
        Node* cameraNode = MakeNode("Camera");
        cameraNode->AddComponent<OrthoCamera>()->orthographicSize = 5.4f;  // 100 px per unit
        Node* spot = MakeNode("Spot");
        area = spot->AddComponent<BoxTapArea>();
        area->size = {2, 2};
        tapConnection = area->onTap.Subscribe([this] { ++taps; });

        canvas = ui::CreateCanvas(SceneRoot(), "Canvas");
        button = ui::CreateButton(canvas, "Open", "打开");
        button->GetComponent<RectTransform>()->sizeDelta = {400, 200};
        button->AddListener([this] { ++clicks; });
        Frames(1);
    }
    Node* canvas = nullptr;
    Button* button = nullptr;
    BoxTapArea* area = nullptr;
    Connection tapConnection;
    int clicks = 0, taps = 0;
};

// A panel whose button sits elsewhere in the tree: destroying the panel must silence the
// listener it added, although the button lives on.
class CountingPanel : public Component {
public:
    // Borrowed from the test, which must set it before the first click: Count dereferences it
    // without a check.
    int* clicks = nullptr;
    void Count() { ++*clicks; }
};

TEST_F(PointerTest, AnOwnedListenerStopsWithItsOwnerWhileTheButtonLivesOn) {
    int panelClicks = 0;
    auto* panel = MakeNode("Panel")->AddComponent<CountingPanel>();
    panel->clicks = &panelClicks;
    // Passing the panel as owner ties the listener to its lifetime. The lambda holds a bare
    // pointer, which would dangle if it could still run after the panel is destroyed.
    button->AddListener(*panel, [panel] { panel->Count(); });
    TapAt(960, 540);
    EXPECT_EQ(panelClicks, 1);
    panel->GetNode()->Destroy();
    Frames(1);
    TapAt(960, 540);
    EXPECT_EQ(panelClicks, 1);
    EXPECT_EQ(clicks, 2);  // the button's own listener still runs
}

TEST_F(PointerTest, TapOnAButtonClicksItAndNotTheWorldBelow) {
    TapAt(960, 540);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(taps, 0);
    TapAt(960 + 190, 540 + 90);  // inside, near the corner
    EXPECT_EQ(clicks, 2);
    TapAt(960 + 250, 540);  // beside the button, still on the 200 px tap area
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(taps, 0);
    TapAt(960 + 50, 540);
    EXPECT_EQ(clicks, 3);
    TapAt(10, 10);
    EXPECT_EQ(taps, 0);
}

// The canvas itself takes no taps once its button is inactive. Going 90 pixels up the surface
// means subtracting from y, yet gives a positive world y.
TEST_F(PointerTest, WorldTapAreasGetWhatNoUiTakes) {
    button->GetNode()->SetActive(false);
    TapAt(960 + 90, 540 - 90);  // world (0.9, 0.9)
    EXPECT_EQ(taps, 1);
    TapAt(960 + 110, 540);  // world x 1.1: outside the 2×2 area
    EXPECT_EQ(taps, 1);
}

// Neither a press on the button released elsewhere nor a press elsewhere released on it counts as
// a click.
TEST_F(PointerTest, PressAndReleaseMustMeetOnTheSameTarget) {
    PointerRouter::PointerDown({960, 540});
    PointerRouter::PointerUp({10, 10});
    PointerRouter::PointerDown({10, 10});
    PointerRouter::PointerUp({960, 540});
    EXPECT_EQ(clicks, 0);
}

// Being half transparent does not stop the panel from blocking; what counts is that it is a
// raycast target, is active and is drawn above the button.
TEST_F(PointerTest, RaycastBlockingPanelCoversWhatLiesBelow) {
    Image* panel = ui::CreateImage(canvas, "Panel", {0, 0, 0, 0.5f});
    panel->GetComponent<RectTransform>()->StretchToParent();
    Frames(1);
    TapAt(960, 540);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(PointerRouter::RaycastUI({960, 540}), panel->GetNode());

    // A panel that is no raycast target, or whose group lets the pointer through, or
    // that is drawn below the button, does not block.
    struct Case {
        const char* name;
        void (*change)(Image*);
    };
    const Case passes[] = {
        {"no raycast target", [](Image* p) { p->raycastTarget = false; }},
        {"group does not block",
         [](Image* p) { p->GetNode()->AddComponent<CanvasGroup>()->blocksRaycasts = false; }},
        {"drawn first", [](Image* p) { p->GetNode()->SetAsFirstSibling(); }},
        {"inactive", [](Image* p) { p->GetNode()->SetActive(false); }},
    };
    for (const Case& c : passes) {
        Image* cover = ui::CreateImage(canvas, c.name);
        cover->GetComponent<RectTransform>()->StretchToParent();
        c.change(cover);
        // The first panel still covers the button and would hide the effect of the change under
        // test.
        panel->GetNode()->SetActive(false);
        // Clicks add up over the cases, so each one is measured against the count just before its
        // tap.
        int before = clicks;
        TapAt(960, 540);
        EXPECT_EQ(clicks, before + 1) << c.name;
        cover->GetNode()->Destroy();
        Frames(1);
    }
}

// Sorting order is compared before tree order: at 10 the overlay blocks although it is the first
// sibling, and at -1 it drops below the button's canvas.
TEST_F(PointerTest, HigherSortingOrderCanvasIsOnTop) {
    Node* overlay = ui::CreateCanvas(SceneRoot(), "Overlay", 10);
    ui::CreateImage(overlay, "Blocker")->GetComponent<RectTransform>()->StretchToParent();
    overlay->SetAsFirstSibling();  // tree order would put it below
    TapAt(960, 540);
    EXPECT_EQ(clicks, 0);
    overlay->GetComponent<Canvas>()->sortingOrder = -1;
    TapAt(960, 540);
    EXPECT_EQ(clicks, 1);
}

// Each of the three ways to block must refuse both a direct Click and a tap, and show the disabled
// tint. Each change is undone before the next, so a case is judged alone, and clicks stays 0
// through the whole loop.
TEST_F(PointerTest, ButtonIsClickableOnlyWhenInteractable) {
    struct Case {
        const char* name;
        void (*change)(Button*);
        void (*undo)(Button*);
    };
    const Case blocked[] = {
        {"own flag", [](Button* b) { b->SetInteractable(false); },
         [](Button* b) { b->SetInteractable(true); }},
        {"canvas group",
         [](Button* b) {
             // The group goes on the canvas, the button's parent, to show that the flag reaches
             // down to descendants.
             b->GetNode()->Parent()->AddComponent<CanvasGroup>()->interactable = false;
         },
         [](Button* b) { b->GetNode()->Parent()->GetComponent<CanvasGroup>()->Destroy(); }},
        {"disabled component", [](Button* b) { b->SetEnabled(false); },
         [](Button* b) { b->SetEnabled(true); }},
    };
    for (const Case& c : blocked) {
        c.change(button);
        Frames(1);
        EXPECT_FALSE(button->IsInteractable()) << c.name;
        EXPECT_FALSE(button->Click()) << c.name;
        TapAt(960, 540);
        EXPECT_EQ(clicks, 0) << c.name;
        EXPECT_EQ(button->GetComponent<Image>()->tint, button->disabledColor) << c.name;
        c.undo(button);
        Frames(1);
        EXPECT_TRUE(button->IsInteractable()) << c.name;
        EXPECT_EQ(button->GetComponent<Image>()->tint, button->normalColor) << c.name;
    }
    EXPECT_TRUE(Click("Canvas/Open"));
    EXPECT_EQ(clicks, 1);
}

// Both kinds of listener must go: the one added through AddListener in SetUp and the one
// subscribed directly to onClick, even while its Connection is still held.
TEST_F(PointerTest, RemoveAllListenersDropsEverySubscriber) {
    int scoped = 0;
    Connection c = button->onClick.Subscribe([&] { ++scoped; });
    button->RemoveAllListeners();
    button->Click();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(scoped, 0);
}

TEST_F(PointerTest, ScaledCanvasMapsSurfacePoints) {
    // Points are on the drawing surface, which is never less than 1080 tall: a small
    // window keeps the reference surface, a large one has its own size and scales the
    // canvas up (this canvas follows the width).  The button is 400 units wide.
    struct Case {
        int width, height;
        float centreX, centreY, unit;  // the surface's centre, surface pixels per unit
    };
    // The first window keeps the 1920 by 1080 surface, so a unit is one pixel; the others scale by
    // 2880 / 1920 = 1.5 and 2400 / 1920 = 1.25. At 1.5 the right edge is at 1440 + 200 × 1.5 =
    // 1740, so the taps at 1725 and 1755 fall on either side of it.
    for (const Case& c : {Case{960, 540, 960, 540, 1}, Case{2880, 1620, 1440, 810, 1.5f},
                          Case{2400, 1080, 1200, 540, 1.25f}}) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        Screen::SetSize(c.width, c.height);
        clicks = 0;
        TapAt(c.centreX, c.centreY);
        EXPECT_EQ(clicks, 1);
        TapAt(c.centreX + 190 * c.unit, c.centreY);  // just inside the right edge
        EXPECT_EQ(clicks, 2);
        TapAt(c.centreX + 210 * c.unit, c.centreY);  // just outside
        EXPECT_EQ(clicks, 2);
    }
}

// The hit test follows the transformed shape. Turned, the button reaches 100 pixels sideways and
// 200 up and down, so an offset of 150 misses in x and hits in y. At half scale it reaches 100
// sideways, so 150 misses and 90 hits.
TEST_F(PointerTest, RotatedAndScaledRectsHitTheirShape) {
    Node* node = button->GetNode();
    node->localRotation = 90;  // now 200 wide and 400 tall
    EXPECT_FALSE(PointerRouter::RaycastUI({960 + 150, 540}));
    EXPECT_TRUE(PointerRouter::RaycastUI({960, 540 + 150}));
    node->localRotation = 0;
    node->localScale = {0.5f, 0.5f, 1};
    EXPECT_FALSE(PointerRouter::RaycastUI({960 + 150, 540}));
    EXPECT_TRUE(PointerRouter::RaycastUI({960 + 90, 540}));
}

TEST_F(PointerTest, SliderFollowsPressAndDrag) {
    Node* node = ui::CreateImage(canvas, "Slider")->GetNode();
    node->GetComponent<RectTransform>()->Place({0, 0}, {100, 100}, {1000, 40});
    auto* slider = node->AddComponent<Slider>();
    // Starts outside the slider's range, so a final 1 can only have come from the event.
    float last = -1;
    Connection c = slider->onValueChanged.Subscribe([&](float v) { last = v; });
    // The track starts at x 100 and is 1000 wide, so the press gives (350 - 100) / 1000 = 0.25 at
    // once, before any drag.
    PointerRouter::PointerDown({350, 120});
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    // Once pressed, the slider keeps following a pointer that has left its rect, and the value
    // stops at 1.
    PointerRouter::PointerMove({2000, 500});
    EXPECT_FLOAT_EQ(slider->value(), 1);
    PointerRouter::PointerUp({2000, 500});
    EXPECT_FLOAT_EQ(last, 1);
    slider->SetValue(-0.2f);
    EXPECT_FLOAT_EQ(slider->value(), 0);
}

TEST_F(PointerTest, TextQueriesFindTheTopMostClickable) {
    Node* found = ui_query::FindClickableShowing("打开");
    ASSERT_EQ(found, button->GetNode());
    Vec2 center;
    ASSERT_TRUE(ui_query::ScreenCenterOf(found, center));
    EXPECT_EQ(center, Vec2(960, 540));
    // A later sibling is drawn on top, so it wins over the first button with the same text until
    // it is made inactive.
    Button* second = ui::CreateButton(canvas, "Second", "打开");
    EXPECT_EQ(ui_query::FindClickableShowing("打开"), second->GetNode());
    second->GetNode()->SetActive(false);
    EXPECT_EQ(ui_query::FindClickableShowing("打开"), button->GetNode());
    EXPECT_EQ(ui_query::FindClickableShowing("关闭"), nullptr);
    EXPECT_EQ(LabelText("Canvas/Open/Text"), "打开");
}

}  // namespace
}  // namespace lantern
