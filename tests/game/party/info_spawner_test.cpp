/*
 * Checks the information list by driving the bottom menu without a display: a test adds owned ids,
 * opens the parent or child list, then reads cells, badges and labels back from the node tree.
 * Sorting and number replacement are also checked as plain functions. No test here runs a frame
 * between steps, so cells of an earlier list may still be attached, and cells are fetched through
 * LiveChild.
 */
#include "game/party/info_spawner.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/party/info_parents.h"
#include "menu_fixture.h"

namespace lantern::testing {
namespace {

class InfoSpawnerTest : public MenuTest {
protected:
    // Falls back to the first Label under the cell when no node has the name `child`. Keep `i`
    // below InfoCells(): past the end LiveChild gives null, which the fallback would dereference.
    std::string CellText(std::size_t i, std::string_view child) const {
        Node* cell = LiveChild(infos->listContainer.Get(), static_cast<int>(i));
        Node* node = FindDescendant(cell, child);
        return node ? node->GetComponent<Label>()->text()
                    : cell->GetComponentInChildren<Label>(true)->text();
    }
};

TEST_F(InfoSpawnerTest, ParentEntriesSortCultureAware) {
    // Digits compare one by one, so "Inf10" precedes "inf2" ('1' before '2'). Case only breaks
    // ties, lower case first; a plain byte sort would put "inf2" last.
    std::vector<std::string> ids = {"Inf2", "inf2", "Inf10"};
    std::sort(ids.begin(), ids.end(), InfoIdLess);
    EXPECT_EQ(ids, (std::vector<std::string>{"Inf10", "inf2", "Inf2"}));
    // std::sort needs a strict order, in which no element is less than itself.
    EXPECT_FALSE(InfoIdLess("Inf2", "Inf2"));
}

TEST_F(InfoSpawnerTest, RandomNumberPlaceholders) {
    struct Case {
        const char* what;
        std::string text;
        int digits;  // 0: unchanged and nothing kept
    };
    const Case cases[] = {
        {"four digits", "线索{4}", 4},
        {"first placeholder decides, both replaced", "门牌{3}号，电话{5}", 3},
        {"zero digits leaves the text", "头版{0}", 0},
        {"no placeholder", "无", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InfoRandomNumbers numbers;
        const std::string once = ReplaceRandomNumbers(c.text, "id", numbers);
        if (c.digits == 0) {
            EXPECT_EQ(once, c.text);
            EXPECT_TRUE(numbers.empty());
            continue;
        }
        // Checked before the lookup below, because operator[] would insert a 0 for a missing id.
        ASSERT_EQ(numbers.count("id"), 1u);
        const std::string number = std::to_string(numbers["id"]);
        // The number has no leading zeros, so {3} must give 100 to 999.
        EXPECT_EQ(number.size(), static_cast<std::size_t>(c.digits));
        EXPECT_EQ(once.find('{'), std::string::npos);
        EXPECT_NE(once.find(number), std::string::npos);
        EXPECT_EQ(ReplaceRandomNumbers(c.text, "id", numbers), once);  // same on every showing
    }
}

TEST_F(InfoSpawnerTest, DrawnNumberTravelsWithTheSave) {
    // The first showing draws the number. It has to be captured before the reset, which drops it;
    // without the restore the second showing would draw again and match only by chance.
    const std::string first = infos->GetProcessedDescription("P1");
    InfoRandomNumbers saved = infos->CaptureRandomNumbers();
    infos->ResetToNewGame();
    infos->RestoreRandomNumbers(saved);
    EXPECT_EQ(infos->GetProcessedDescription("P1"), first);
    EXPECT_GE(saved["P1"], 1000);
    EXPECT_LE(saved["P1"], 9999);
}

TEST_F(InfoSpawnerTest, AChildListsItsParentAndALoneMoreItemListsNothing) {
    infos->AddOwnedSubInfo("M1");
    EXPECT_TRUE(infos->GetParentIdsFromOwned().empty());
    infos->ShowInfoList();
    // The note is itself a child of the container, so an empty list counts as one cell.
    ASSERT_EQ(InfoCells(), 1);
    // The menu's own empty line (empty_lists_test.cpp has the plain fallback).
    EXPECT_EQ(infos->listContainer->Child(0)->Name(), "EmptyListNote");
    infos->AddOwnedSubInfo("C1");
    EXPECT_EQ(infos->GetParentIdsFromOwned(), (std::vector<std::string>{"P1"}));
}

TEST_F(InfoSpawnerTest, NineParentsOverThreePages) {
    // Four parents fit a page, so nine split into 4 + 4 + 1, and page 2, counted from 0, holds a
    // single cell.
    for (const char* id : {"N1", "D1", "R1", "Inf10", "inf2", "Inf2", "X1", "X2", "X3"})
        infos->AddOwnedSubInfo(id);
    EXPECT_EQ(infos->TotalParentPages(), 3);
    infos->ShowInfoList(2);
    EXPECT_EQ(InfoCells(), 1);
    // Paging right from the last page wraps round to page 0.
    infos->PageRight();
    EXPECT_EQ(infos->CurrentParentPage(), 0);
    EXPECT_EQ(InfoCells(), 4);
    EXPECT_EQ(CellText(0, "TitleText"), "日记");  // D1 sorts first
}

TEST_F(InfoSpawnerTest, ThePartFlagIsTheParentAndShowsOnce) {
    infos->AddOwnedSubInfo("C1");
    EXPECT_TRUE(infos->IsNewParent("P1"));
    EXPECT_FALSE(infos->IsNewParent("C1"));
    EXPECT_TRUE(Visible("Bar/InfoButton/RedDot"));
    // Showing the list builds the cells with their badges and then drops the flags: the red dot
    // goes out while the badge just built stays.
    infos->ShowInfoList();
    EXPECT_TRUE(FindDescendant(LiveChild(infos->listContainer.Get(), 0), "NewBadge")->ActiveSelf());
    EXPECT_FALSE(Visible("Bar/InfoButton/RedDot"));
    infos->ShowInfoList();
    Node* cell = LiveChild(infos->listContainer.Get(), 0);
    EXPECT_FALSE(FindDescendant(cell, "NewBadge")->ActiveSelf());
}

TEST_F(InfoSpawnerTest, ChildListShowsUnownedSiblingsAsUnpressablePlaceholders) {
    // P1 has three children in the table and two are owned, so the third cell is the placeholder.
    infos->AddOwnedSubInfo("C1");
    infos->AddOwnedSubInfo("C2");
    infos->ShowInfoList();
    infos->OnParentMoreClicked("P1");
    ASSERT_EQ(InfoCells(), 3);
    EXPECT_EQ(LiveChild(infos->listContainer.Get(), 1)->Name(), "InfoChildPictureCell");
    EXPECT_FALSE(Logged("未找到信息图片：Arts/Info/photo"));
    Node* unowned = LiveChild(infos->listContainer.Get(), 2);
    EXPECT_EQ(unowned->GetComponentInChildren<Label>(true)->text(), "???");
    EXPECT_FALSE(unowned->GetComponentInChildren<Button>(true)->IsInteractable());
}

TEST_F(InfoSpawnerTest, NewspaperOpensThePictureAndDiaryLooksUpItsBook) {
    infos->AddOwnedSubInfo("N1");
    infos->ShowInfoList();
    infos->OnParentMoreClicked("N1");
    ASSERT_NE(infos->CurrentImagePanel(), nullptr);
    EXPECT_EQ(
        FindDescendant(infos->CurrentImagePanel(), "DisplayImage")->GetComponent<Image>()->sprite,
        "Arts/Info/paper");
    infos->CurrentImagePanel()->GetComponentInChildren<Button>(true)->Click();
    EXPECT_EQ(infos->CurrentImagePanel(), nullptr);
    // D1 was not added in this test; its diary opens from the id alone.
    infos->OnParentMoreClicked("D1");
    EXPECT_NE(infos->CurrentDiary(), nullptr);
}

// A full-screen panel opened later under the main UI root (the reasoning puzzle) can
// have the information list shown over it, and put back under it afterwards.
TEST_F(InfoSpawnerTest, TheSharedRootComesInFrontOfALaterFullScreenPanel) {
    Node* canvas = Find("MainCanvas");
    Node* shared = infos->sharedPanelRoot.Get();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->Parent(), canvas);
    Node* puzzle = canvas->AddChild("PuzzleReasoning");
    const int before = shared->SiblingIndex();
    // Guards the check below: if the shared root already lay after the puzzle, moving it to the
    // front would prove nothing.
    ASSERT_LT(before, puzzle->SiblingIndex());

    infos->ShowInfoList();
    infos->BringToFront();
    EXPECT_GT(shared->SiblingIndex(), puzzle->SiblingIndex());
    EXPECT_TRUE(infos->IsParentListActive());
    infos->RestoreSharedPanelPosition();
    EXPECT_EQ(shared->SiblingIndex(), before);
}

}  // namespace
}  // namespace lantern::testing
