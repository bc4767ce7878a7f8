#include "game/party/return_button_handler.h"

#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/templates/gear_corner.h"
#include "menu_fixture.h"

namespace lantern::testing {
namespace {

using ReturnButtonTest = MenuTest;

TEST_F(ReturnButtonTest, PageButtonsFollowTheToolCount) {
    // Three tools fill one page, so the page buttons stay hidden until t7 makes a second.
    for (const char* id : {"t3", "t5", "t6"})
        tools->AddTool(id);
    tools->ShowToolList();
    EXPECT_FALSE(Visible("Bar/PageLeftButton"));
    tools->AddTool("t7");
    EXPECT_TRUE(Visible("Bar/PageLeftButton"));
    EXPECT_TRUE(Visible("Bar/PageRightButton"));
    Menu("Bar/PageRightButton")->GetComponent<Button>()->Click();
    EXPECT_EQ(tools->CurrentPage(), 1);
    // Back to one page: the view drops from page 1 to page 0.
    tools->RemoveTool("t7");
    EXPECT_FALSE(Visible("Bar/PageRightButton"));
    EXPECT_EQ(tools->CurrentPage(), 0);
}

TEST_F(ReturnButtonTest, AcrossViews) {
    // C1 counts through its parent P1, which makes five parents at four to a page.
    for (const char* id : {"C1", "N1", "D1", "R1", "X1"})
        infos->AddOwnedSubInfo(id);
    infos->ShowInfoList();
    EXPECT_TRUE(Visible("Bar/PageLeftButton"));  // five parents: two pages
    EXPECT_FALSE(Visible("Bar/ReturnButton"));

    characters->ShowCharacterDetail("墨川");  // from the parent list: nothing stays
    EXPECT_FALSE(Visible("Bar/PageLeftButton"));
    EXPECT_FALSE(Visible("Bar/ReturnButton"));

    infos->ShowInfoList();
    infos->OnParentMoreClicked("P1");
    EXPECT_TRUE(Visible("Bar/ReturnButton"));
    EXPECT_FALSE(Visible("Bar/PageLeftButton"));
    Node* bar = Menu("Bar");
    // Exactly two siblings follow the return button in the bar.
    EXPECT_EQ(Menu("Bar/ReturnButton")->SiblingIndex(), static_cast<int>(bar->ChildCount()) - 3);

    // Leaving in a child list keeps the return button until it is pressed.
    tools->ShowToolList();
    EXPECT_TRUE(Visible("Bar/ReturnButton"));
    Menu("Bar/ReturnButton")->GetComponent<Button>()->Click();
    EXPECT_FALSE(Visible("Bar/ReturnButton"));
    EXPECT_FALSE(infos->IsInSubList());
}

// The bar lines its buttons up: the view buttons from the left, the return and page
// buttons at the right end short of the gear, the return button in its place while the
// page buttons are hidden (it must not jump when they come and go).
TEST_F(ReturnButtonTest, TheBarKeepsTheReturnButtonsPlaceWithoutThePageButtons) {
    auto box = [this](std::string_view path) {
        return Menu(path)->GetComponent<RectTransform>()->CanvasRect();
    };
    infos->AddOwnedSubInfo("C1");
    infos->ShowInfoList();
    infos->OnParentMoreClicked("P1");
    Frames(1);
    ASSERT_TRUE(Visible("Bar/ReturnButton"));
    ASSERT_FALSE(Visible("Bar/PageLeftButton"));
    const Rect bar = box("Bar");
    const Rect back = box("Bar/ReturnButton");
    const Rect left = box("Bar/PageLeftButton");
    const Rect right = box("Bar/PageRightButton");
    EXPECT_FLOAT_EQ(right.x + right.width, bar.x + bar.width - gear_corner::GEAR_REACH - 24);
    EXPECT_GT(left.x, back.x + back.width);
    EXPECT_GT(right.x, left.x + left.width);
    float x = bar.x;
    for (const char* button : {"Bar/CharacterButton", "Bar/ToolButton", "Bar/InfoButton"}) {
        SCOPED_TRACE(button);
        const Rect r = box(button);
        EXPECT_GT(r.x, x);
        EXPECT_FLOAT_EQ(r.y + r.height / 2, bar.y + bar.height / 2) << "centred in the bar";
        x = r.x + r.width;
    }
    EXPECT_LT(x, back.x);

    tools->ShowToolList();  // the return button stays; page buttons come with a page more
    for (const char* id : {"t3", "t5", "t6", "t7"})
        tools->AddTool(id);
    Frames(1);
    ASSERT_TRUE(Visible("Bar/PageLeftButton"));
    EXPECT_EQ(box("Bar/ReturnButton"), back);
    EXPECT_EQ(box("Bar/PageLeftButton"), left);
}

}  // namespace
}  // namespace lantern::testing
