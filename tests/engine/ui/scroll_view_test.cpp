// A scroll view in a headless run: dragging and the wheel move its content and stop at
// its ends, short content stays put, the indicator shows only when there is more to see,
// the pointer cannot reach what the viewport cuts away, and a drag that starts on a
// button scrolls without pressing it while a tap still presses it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/clip_stack.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/rect_clip.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_factory.h"
#include "support/headless_fixture.h"

namespace lantern {
namespace {

// A 600×400 viewport at (100, 100) on the 1920×1080 canvas, over a column of 100-high
// buttons; a button under the viewport's lower edge lies below the list, outside it.
class ScrollViewTest : public testing::HeadlessTest {
protected:
    static constexpr float kTop = 100, kLeft = 100, kWidth = 600, kHeight = 400, kCell = 100;

    void SetUp() override {
        HeadlessTest::SetUp();
        canvas = ui::CreateCanvas(SceneRoot(), "Canvas");
        below = ui::CreateButton(canvas, "Below", "下面");
        RectTransform::Ensure(below->GetNode())->Place({0, 0}, {kLeft, kTop + kHeight}, {600, 300});
        below->AddListener([this] { ++belowClicks; });
        view = ScrollView::Create(canvas, "List", {1, 1, 1, 1});
        RectTransform::Ensure(view->GetNode())->Place({0, 0}, {kLeft, kTop}, {kWidth, kHeight});
        auto* layout = view->content->GetNode()->AddComponent<VerticalLayoutGroup>();
        layout->childControlWidth = true;
    }
    void FillWith(int count) {
        for (int i = 0; i < count; ++i) {
            Button* cell = ui::CreateButton(view->content->GetNode(), "Cell" + std::to_string(i),
                                            "第" + std::to_string(i) + "条");
            RectTransform::Ensure(cell->GetNode())->sizeDelta = {100, kCell};
            cell->AddListener([this, i] { clicked.push_back(i); });
        }
        Frames(1);
    }
    // A press at `from`, moved in `steps` even steps to `to`, and released there.
    void Drag(Vec2 from, Vec2 to, int steps = 8) {
        PointerRouter::PointerDown(from);
        for (int s = 1; s <= steps; ++s)
            PointerRouter::PointerMove(Lerp(from, to, static_cast<float>(s) / steps));
        PointerRouter::PointerUp(to);
        Frames(1);
    }
    float CellTop(int i) {
        Node* cell = view->content->GetNode()->Child(static_cast<std::size_t>(i));
        return cell->GetComponent<RectTransform>()->CanvasRect().y;
    }
    bool IndicatorShown() { return view->indicator->GetNode()->ActiveInHierarchy(); }

    Node* canvas = nullptr;
    ScrollView* view = nullptr;
    Button* below = nullptr;
    int belowClicks = 0;
    std::vector<int> clicked;
};

TEST_F(ScrollViewTest, DragMovesTheContentWithTheFingerAndStopsAtItsEnds) {
    FillWith(10);  // 1000 high: 600 to scroll
    ASSERT_FLOAT_EQ(view->MaxOffset(), 600);
    struct Case {
        const char* name;
        float dy;        // finger movement, down positive
        float expected;  // offset after it, from the one before
    };
    const Case cases[] = {
        {"up brings later cells in", -250, 250},
        {"down goes back", 100, 150},
        {"past the end stops at the last cell", -2000, 600},
        {"past the start stops at the first cell", 5000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drag({400, 300}, {400, 300 + c.dy});
        EXPECT_FLOAT_EQ(view->Offset(), c.expected);
        EXPECT_FLOAT_EQ(CellTop(0), kTop - c.expected);
    }
    EXPECT_TRUE(clicked.empty()) << "no drag pressed the cell it started on";
    EXPECT_EQ(belowClicks, 0);
}

TEST_F(ScrollViewTest, TheWheelScrollsOnlyOverTheViewport) {
    FillWith(10);
    PointerRouter::Scroll({400, 300}, -2);  // towards the end
    EXPECT_FLOAT_EQ(view->Offset(), 2 * ScrollView::WHEEL_STEP);
    PointerRouter::Scroll({400, 300}, -100);
    EXPECT_FLOAT_EQ(view->Offset(), 600);
    PointerRouter::Scroll({400, 700}, 3);  // over the button below: not the list's
    EXPECT_FLOAT_EQ(view->Offset(), 600);
    PointerRouter::Scroll({400, 300}, 1);
    EXPECT_FLOAT_EQ(view->Offset(), 600 - ScrollView::WHEEL_STEP);
    PointerRouter::Scroll({400, 300}, 100);
    EXPECT_FLOAT_EQ(view->Offset(), 0);
}

TEST_F(ScrollViewTest, CellsCutAwayByTheViewportTakeNoTaps) {
    FillWith(10);
    // Cell 5 lies at 600..700, under the viewport's bottom (500): the tap there goes to
    // the button drawn below the list, not to the cell hidden at that point.
    TapAt(400, 650);
    EXPECT_TRUE(clicked.empty());
    EXPECT_EQ(belowClicks, 1);
    EXPECT_NE(PointerRouter::RaycastUI({400, 650}), view->content->GetNode()->Child(5));
    // Scrolled into view, the same cell takes the tap.
    view->SetOffset(500);
    Frames(1);
    TapAt(400, kTop + 50);
    EXPECT_EQ(clicked, std::vector<int>{5});
    // And cell 0, now above the viewport, is out of reach there.
    clicked.clear();
    TapAt(400, kTop - 50);
    EXPECT_TRUE(clicked.empty());
}

TEST_F(ScrollViewTest, ADragFromAButtonScrollsButATapStillPressesIt) {
    FillWith(10);
    struct Case {
        const char* name;
        float farthest, end;  // how far the finger goes (up negative), where it lifts
        bool presses;
    };
    const float drag = PointerRouter::DRAG_DISTANCE;
    const Case cases[] = {
        {"still", 0, 0, true},
        {"a finger's wobble", -6, 3, true},
        {"just short of a drag", -(drag - 1), -(drag - 1), true},
        {"a drag", -(drag + 6), -(drag + 6), false},
        {"a long drag", -200, -200, false},
        {"a drag that comes back to its start", -80, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->ScrollToTop();
        Frames(1);
        clicked.clear();
        const Vec2 onCell1{400, kTop + 150};
        PointerRouter::PointerDown(onCell1);
        PointerRouter::PointerMove({400, onCell1.y + c.farthest / 2});
        PointerRouter::PointerMove({400, onCell1.y + c.farthest});
        PointerRouter::PointerMove({400, onCell1.y + c.end});
        PointerRouter::PointerUp({400, onCell1.y + c.end});
        Frames(1);
        EXPECT_EQ(clicked, c.presses ? std::vector<int>{1} : std::vector<int>{});
        if (c.presses) {
            EXPECT_FLOAT_EQ(view->Offset(), 0) << "a tap does not scroll";
        }
    }
}

TEST_F(ScrollViewTest, ShortContentStaysAndTheIndicatorShowsOnlyWhenThereIsMore) {
    struct Case {
        int cells;
        bool scrolls;
    };
    for (const Case& c :
         {Case{0, false}, Case{3, false}, Case{4, false}, Case{5, true}, Case{12, true}}) {
        SCOPED_TRACE(c.cells);
        Node* content = view->content->GetNode();
        for (std::size_t i = 0; i < content->ChildCount(); ++i)
            content->Child(i)->Destroy();
        Frames(1);
        FillWith(c.cells);
        view->ScrollToTop();
        EXPECT_EQ(view->CanScroll(), c.scrolls);
        EXPECT_EQ(IndicatorShown(), c.scrolls);
        clicked.clear();
        Drag({400, kTop + 60}, {400, kTop + 20});  // on the first cell, if any
        PointerRouter::Scroll({400, 300}, -3);
        Frames(1);
        if (!c.scrolls) {
            EXPECT_FLOAT_EQ(view->Offset(), 0);
            // With nothing to scroll a sloppy tap is still a tap.
            EXPECT_EQ(clicked, c.cells > 0 ? std::vector<int>{0} : std::vector<int>{});
            if (c.cells > 0) {
                EXPECT_FLOAT_EQ(CellTop(0), kTop);
            }
        } else {
            EXPECT_GT(view->Offset(), 0);
        }
    }
}

TEST_F(ScrollViewTest, TheIndicatorTravelsTheViewportAsTheContentDoes) {
    FillWith(10);  // 400 of 1000 in view
    const Rect viewport = view->GetComponent<RectTransform>()->CanvasRect();
    auto bar = [&] { return view->indicator->Rect()->CanvasRect(); };
    EXPECT_FLOAT_EQ(bar().height, kHeight * kHeight / 1000);
    EXPECT_FLOAT_EQ(bar().y, viewport.y);
    EXPECT_LE(bar().x + bar().width, viewport.x + viewport.width);
    EXPECT_GT(bar().x, viewport.x + viewport.width - 20) << "at the right edge";
    view->ScrollToEnd();
    EXPECT_FLOAT_EQ(bar().y + bar().height, viewport.y + viewport.height);
    view->SetOffset(300);
    EXPECT_FLOAT_EQ(bar().y, viewport.y + (kHeight - bar().height) / 2);
    EXPECT_FALSE(view->indicator->raycastTarget) << "a tap on it reaches the cell under it";
}

TEST_F(ScrollViewTest, ScrollingToTheTopOfAListFromOneOfItsCells) {
    FillWith(10);
    view->ScrollToEnd();
    ScrollView::ScrollToTopOf(view->content->GetNode()->Child(3));
    EXPECT_FLOAT_EQ(view->Offset(), 0);
    ScrollView::ScrollToTopOf(below->GetNode());  // in no scroll view: nothing happens
    ScrollView::ScrollToTopOf(nullptr);
}

// ---- Clips

TEST(ClipStack, NestedClipsIntersectAndPoppingBringsTheOuterBack) {
    ClipStack clips({0, 0, 1920, 1080});
    EXPECT_TRUE(clips.AtBase());
    clips.Push({100, 100, 600, 400});
    clips.Push({-50, 300, 400, 900});  // reaches out on the left and below
    EXPECT_EQ(clips.Top(), (Rect{100, 300, 250, 200}));
    clips.Push({2000, 0, 10, 10});  // outside what is left
    EXPECT_TRUE(clips.IsEmpty());
    clips.Push({0, 0, 1920, 1080});  // an empty clip lets nothing through below it either
    EXPECT_TRUE(clips.IsEmpty());
    clips.Pop();
    clips.Pop();
    EXPECT_EQ(clips.Top(), (Rect{100, 300, 250, 200}));
    clips.Pop();
    clips.Pop();
    clips.Pop();  // the base stays
    EXPECT_TRUE(clips.AtBase());
    EXPECT_EQ(clips.Top(), (Rect{0, 0, 1920, 1080}));
}

TEST_F(ScrollViewTest, NestedClipsCutWhatThePointerReachesAndWhatShows) {
    FillWith(10);
    // A second clip inside the viewport, over its left half only.
    Node* inner = view->content->GetNode()->Child(1);
    inner->AddComponent<RectClip>();
    Button* wide = ui::CreateButton(inner, "Wide", "宽");
    RectTransform* wideRect = RectTransform::Ensure(wide->GetNode());
    wideRect->Place({0, 0}, {0, 0}, {2000, 100});
    int wideClicks = 0;
    wide->AddListener([&] { ++wideClicks; });
    Frames(1);
    TapAt(400, kTop + 150);
    EXPECT_EQ(wideClicks, 1);
    TapAt(800, kTop + 150);  // beyond the viewport, though inside both the button and cell
    EXPECT_EQ(wideClicks, 1);
    const std::optional<Rect> seen = RectClip::Visible(wide->GetNode(), wideRect->CanvasRect());
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(*seen, (Rect{kLeft, kTop + kCell, kWidth, kCell}));
    view->SetOffset(300);  // cell 1 above the viewport now
    EXPECT_FALSE(RectClip::Visible(wide->GetNode(), wideRect->CanvasRect()).has_value());
}

}  // namespace
}  // namespace lantern
