// The belongings views close, so that the whole map shows: a tap on the open view's
// button where the view starts (the protagonist, the first page), or the close button
// shown while a view is open; the bar's buttons open them again.
#include "game/party/bottom_menu.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/party/character_main_panel.h"
#include "menu_fixture.h"

namespace lantern::testing {
namespace {

class BottomMenuClose : public MenuTest {
protected:
    bool CloseShown() const {
        Node* close = Find("MainCanvas/BottomViewClose");
        return close && close->ActiveInHierarchy();
    }
    void Press(std::string_view path) {
        Node* node = Menu(path);
        ASSERT_NE(node, nullptr) << path;
        EXPECT_TRUE(node->GetComponent<Button>()->Click()) << path;
        Frames(1);
    }
    void PressClose() {
        EXPECT_TRUE(Click("MainCanvas/BottomViewClose"));
        Frames(1);
    }
    bool Selected(std::string_view button) const {
        return Menu(button)->GetComponent<Image>()->sprite == "Arts/UI/BottomMenu/ButtonSelected";
    }
    BottomMenu* Owner() const { return Find("MainCanvas/BottomMenu")->GetComponent<BottomMenu>(); }
};

TEST_F(BottomMenuClose, TheOpenViewsButtonClosesItAndOpensItAgain) {
    // A new game opens the protagonist's panel.
    ASSERT_TRUE(characters->IsDetailPanelOpen());
    EXPECT_TRUE(CloseShown());
    struct Case {
        const char* button;
        BottomView view;
    };
    for (const Case& c :
         {Case{"Bar/CharacterButton", BottomView::Characters},
          Case{"Bar/ToolButton", BottomView::Tools}, Case{"Bar/InfoButton", BottomView::Infos}}) {
        SCOPED_TRACE(c.button);
        if (!Owner()->IsOpen(c.view)) Press(c.button);
        ASSERT_TRUE(Owner()->IsOpen(c.view));
        EXPECT_TRUE(Selected(c.button));
        Press(c.button);  // the open one: closed
        EXPECT_FALSE(Owner()->IsAnyOpen());
        EXPECT_FALSE(Selected(c.button));
        EXPECT_FALSE(CloseShown());
        Press(c.button);  // and open again from the bar
        EXPECT_TRUE(Owner()->IsOpen(c.view));
        EXPECT_TRUE(CloseShown());
    }
    // Another view's button still switches views, as before.
    Press("Bar/ToolButton");
    EXPECT_TRUE(Owner()->IsOpen(BottomView::Tools));
    EXPECT_FALSE(Owner()->IsOpen(BottomView::Infos));
}

// Elsewhere in its view, the button first brings the view back to where it starts.
TEST_F(BottomMenuClose, AwayFromItsStartTheButtonReturnsThereFirst) {
    characters->AddCharacterToTeam("A");
    characters->ShowCharacterDetail("A");
    Frames(1);
    Press("Bar/CharacterButton");
    ASSERT_TRUE(characters->IsDetailPanelOpen());
    EXPECT_EQ(characters->DetailPanel()->currentCharacterName, "墨川");
    Press("Bar/CharacterButton");
    EXPECT_FALSE(Owner()->IsAnyOpen());

    for (const char* id : {"t3", "t5", "t6", "t7"})
        tools->AddTool(id);
    tools->ShowToolList(1);
    Frames(1);
    Press("Bar/ToolButton");
    EXPECT_TRUE(tools->IsListActive());
    EXPECT_EQ(tools->CurrentPage(), 0);
    Press("Bar/ToolButton");
    EXPECT_FALSE(Owner()->IsAnyOpen());

    infos->AddOwnedSubInfo("C1");
    infos->ShowInfoList();
    infos->OnParentMoreClicked("P1");
    Frames(1);
    Press("Bar/InfoButton");  // from a child list: back to the parents
    EXPECT_TRUE(infos->IsParentListActive());
    Press("Bar/InfoButton");
    EXPECT_FALSE(Owner()->IsAnyOpen());
}

TEST_F(BottomMenuClose, TheCloseButtonClosesWhicheverViewIsOpen) {
    PressClose();
    EXPECT_FALSE(characters->IsDetailPanelOpen());
    EXPECT_FALSE(Selected("Bar/CharacterButton"));
    EXPECT_FALSE(CloseShown());

    for (const char* id : {"t3", "t5", "t6", "t7"})
        tools->AddTool(id);
    tools->ShowToolList();
    Frames(1);
    ASSERT_TRUE(Visible("Bar/PageRightButton"));
    PressClose();
    EXPECT_FALSE(tools->IsListActive());
    EXPECT_FALSE(Visible("Bar/PageRightButton"));  // nothing left to page
}

// Drawn small in the views' corner, the × takes a finger: 88 units (44 pixels at
// 960×540) around its face, and a tap near its corner, off the face, closes the view.
TEST_F(BottomMenuClose, TheCloseButtonTakesAFingerAroundItsFace) {
    Node* close = Find("MainCanvas/BottomViewClose");
    ASSERT_NE(close, nullptr);
    const Rect box = close->GetComponent<RectTransform>()->CanvasRect();
    EXPECT_GE(box.width, 88.0f);
    EXPECT_GE(box.height, 88.0f);
    TapAt(box.x + 4, box.y + box.height - 4);
    Frames(1);
    EXPECT_FALSE(characters->IsDetailPanelOpen());
    EXPECT_FALSE(CloseShown());
}

TEST_F(BottomMenuClose, ClosingAChildListLeavesNoReturnButtonOnTheBar) {
    infos->AddOwnedSubInfo("C1");
    infos->ShowInfoList();
    infos->OnParentMoreClicked("P1");
    Frames(1);
    ASSERT_TRUE(Visible("Bar/ReturnButton"));
    PressClose();
    EXPECT_FALSE(infos->IsInSubList());
    EXPECT_FALSE(Visible("Bar/ReturnButton"));
    EXPECT_FALSE(infos->IsListContainerActive());
    // Opened again, the view starts at its parent list.
    Press("Bar/InfoButton");
    EXPECT_TRUE(infos->IsParentListActive());
}

}  // namespace
}  // namespace lantern::testing
