/*
 * Checks that the bar's page and return buttons follow the open view and the number of pages. The
 * tests change the managers and read the buttons straight away without running a frame, so the
 * handler has to react within the call. AcrossViews is one long path in which each step starts
 * from the state the last one left.
 */
#include "game/party/return_button_handler.h"

#include "engine/ui/button.h"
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

}  // namespace
}  // namespace lantern::testing
