/*
 * Opens the shipped diary from its template, flips to both ends of the book while checking the
 * position and the look of the buttons, then closes it.
 */
#include "game/party/diary_book.h"

#include "engine/core/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_factory.h"
#include "game/party/dimmed_look.h"
#include "game/templates/party_templates.h"
#include "support/headless_fixture.h"

namespace lantern::testing {
namespace {

using DiaryBookTest = HeadlessTest;

// The shipped diary: its book template pages through the pictures in its folder.
TEST_F(DiaryBookTest, ShippedDiaryPagesTwoAtATime) {
    RegisterInfoTemplates();
    Node* canvas = ui::CreateCanvas(SceneRoot(), "MainCanvas");
    Node* node = Templates::Instantiate("Arts/Info/InfDiary01", canvas);
    ASSERT_NE(node, nullptr);
    Frames(1);
    auto* book = node->GetComponent<DiaryBook>();
    // Five pages make at least three spreads, so the last one is neither the first nor next to it.
    ASSERT_GE(book->pages.size(), 5u);
    EXPECT_EQ(book->leftPageImage->sprite, "Arts/Info/InfDiary01/page01");
    // The way that leads nowhere looks it: faded, the other one bright.
    EXPECT_FALSE(book->leftButton->IsInteractable());
    EXPECT_TRUE(IsDimmed(book->leftButton->GetNode()));
    EXPECT_FALSE(IsDimmed(book->rightButton->GetNode()));
    // The index is that of the left page, so it is even: 5 pages give 4/2*2 = 4, and 6 give 5/2*2
    // = 4.
    const int last = (static_cast<int>(book->pages.size()) - 1) / 2 * 2;
    // Flips beyond the last spread must leave the index where it is.
    for (int i = 0; i < 10; ++i)
        book->FlipRight();
    EXPECT_EQ(book->CurrentSpreadIndex(), last);
    EXPECT_FALSE(book->rightButton->IsInteractable());
    EXPECT_TRUE(IsDimmed(book->rightButton->GetNode()));
    EXPECT_FALSE(IsDimmed(book->leftButton->GetNode()));
    book->FlipLeft();
    EXPECT_EQ(book->CurrentSpreadIndex(), last - 2);
    EXPECT_FALSE(IsDimmed(book->rightButton->GetNode()));
    book->closeButton->Click();
    Frames(1);
    EXPECT_EQ(Find("MainCanvas/DiaryBook"), nullptr);
    Templates::Clear();
}

}  // namespace
}  // namespace lantern::testing
