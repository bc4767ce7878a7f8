// The information view's lists scroll inside their panel in the bundled game: 物证 holds
// more clues than the panel shows at once, and every one of them can be brought into
// view by dragging or the wheel, while nothing of the list reaches the bar below the
// panel and the bar's 返回 keeps taking taps.  A list opened again starts at its top.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "bundled_game_scene_fixture.h"
#include "engine/core/node.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/rect_clip.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "game/party/info_spawner.h"
#include "support/scene_session.h"

namespace lantern {
namespace {

constexpr const char* kViewport = "MainCanvas/InfoView/InfoPanel/Cells";
constexpr const char* kBar = "MainCanvas/BottomMenu/Bar";
constexpr const char* kReturn = "MainCanvas/BottomMenu/Bar/ReturnButton";
constexpr const char* kEvidence = "InfClue00";  // 物证

class InfoListScroll : public testing::BundledGameSceneTest {
protected:
    void SetUp() override {
        BundledGameSceneTest::SetUp();
        if (HasFatalFailure()) return;
        InfoSpawner* infos = testing::InScene<InfoSpawner>();
        for (const InfoItem& row : infos->GetAllInfos())
            infos->AddOwnedSubInfo(row.id);
        ASSERT_TRUE(Click("MainCanvas/BottomMenu/Bar/InfoButton"));
        Frames(1);
        view = Find(kViewport)->GetComponent<ScrollView>();
        ASSERT_NE(view, nullptr);
    }
    void OpenEvidence() {
        testing::InScene<InfoSpawner>()->OnParentMoreClicked(kEvidence);
        Frames(2);
    }
    Node* Content() { return view->content->GetNode(); }
    Rect CanvasRectOf(const Node* node) {
        return node->GetComponent<RectTransform>()->CanvasRect();
    }
    Rect Viewport() { return CanvasRectOf(view->GetNode()); }
    // A finger drag over the middle of the list.
    void DragBy(float dy) {
        const Vec2 from = Viewport().Center();
        PointerRouter::PointerDown(from);
        for (int s = 1; s <= 6; ++s)
            PointerRouter::PointerMove({from.x, from.y + dy * s / 6});
        PointerRouter::PointerUp({from.x, from.y + dy});
        Frames(1);
    }
    // Nothing of the list shows outside its viewport, and the bar's 返回 takes a tap.
    void ExpectTheBarInTheClear() {
        const Rect viewport = Viewport();
        EXPECT_LE(viewport.y + viewport.height, CanvasRectOf(Find(kBar)).y);
        for (std::size_t i = 0; i < Content()->ChildCount(); ++i) {
            const Rect cell = CanvasRectOf(Content()->Child(i));
            const std::optional<Rect> shown = RectClip::Visible(Content()->Child(i), cell);
            if (!shown) continue;
            EXPECT_GE(shown->y, viewport.y) << "cell " << i;
            EXPECT_LE(shown->y + shown->height, viewport.y + viewport.height) << "cell " << i;
        }
        Node* returnButton = Find(kReturn);
        ASSERT_TRUE(returnButton->ActiveInHierarchy());
        Node* hit = PointerRouter::RaycastUI(CanvasRectOf(returnButton).Center());
        EXPECT_TRUE(hit == returnButton || (hit && hit->Parent() == returnButton));
    }
    bool WhollyInView(std::size_t cell) {
        const Rect rect = CanvasRectOf(Content()->Child(cell));
        const std::optional<Rect> shown = RectClip::Visible(Content()->Child(cell), rect);
        return shown && *shown == rect;
    }

    ScrollView* view = nullptr;
};

TEST_F(InfoListScroll, EveryEvidenceClueCanBeBroughtIntoViewAndTheBarStaysClear) {
    OpenEvidence();
    ASSERT_EQ(Content()->ChildCount(), 11u) << "物证 has eleven clues in the bundled story";
    EXPECT_FALSE(Find("MainCanvas/BottomMenu/Bar/PageLeftButton")->ActiveInHierarchy());
    EXPECT_FALSE(Find("MainCanvas/BottomMenu/Bar/PageRightButton")->ActiveInHierarchy());
    ASSERT_TRUE(view->CanScroll()) << "the eleven do not fit the panel";
    EXPECT_TRUE(view->indicator->GetNode()->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(view->Offset(), 0);
    EXPECT_TRUE(WhollyInView(0));
    EXPECT_FALSE(WhollyInView(9));
    ExpectTheBarInTheClear();

    // Dragging up a screen's tenth at a time: each clue is wholly in view at some point.
    std::vector<bool> seen(11, false);
    for (int step = 0; step < 40 && view->Offset() < view->MaxOffset(); ++step) {
        for (std::size_t i = 0; i < 11; ++i)
            seen[i] = seen[i] || WhollyInView(i);
        DragBy(-108);
        ExpectTheBarInTheClear();
    }
    for (std::size_t i = 0; i < 11; ++i)
        seen[i] = seen[i] || WhollyInView(i);
    EXPECT_FLOAT_EQ(view->Offset(), view->MaxOffset());
    for (std::size_t i = 0; i < 11; ++i)
        EXPECT_TRUE(seen[i]) << "clue " << i << " never wholly in view";
    const Rect last = CanvasRectOf(Content()->Child(Content()->ChildCount() - 1));
    EXPECT_LE(last.y + last.height, Viewport().y + Viewport().height);

    // The wheel brings the first back.
    PointerRouter::Scroll(Viewport().Center(), 100);
    Frames(1);
    EXPECT_FLOAT_EQ(view->Offset(), 0);
}

TEST_F(InfoListScroll, AListOpenedAgainStartsAtItsTop) {
    OpenEvidence();
    DragBy(-400);
    ASSERT_GT(view->Offset(), 0);
    ASSERT_TRUE(Click(kReturn));
    Frames(1);
    EXPECT_FALSE(testing::InScene<InfoSpawner>()->IsInSubList());
    EXPECT_FLOAT_EQ(view->Offset(), 0) << "the parent list";
    OpenEvidence();
    EXPECT_FLOAT_EQ(view->Offset(), 0) << "the same entry again";

    DragBy(-400);
    ASSERT_GT(view->Offset(), 0);
    // Closing the view and opening it again shows the parent list from its top.
    ASSERT_TRUE(Click("MainCanvas/BottomMenu/Bar/InfoButton"));
    Frames(1);
    if (!Find(kViewport)->ActiveInHierarchy()) {
        ASSERT_TRUE(Click("MainCanvas/BottomMenu/Bar/InfoButton"));
        Frames(1);
    }
    EXPECT_FLOAT_EQ(view->Offset(), 0);
}

}  // namespace
}  // namespace lantern
