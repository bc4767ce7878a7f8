/*
 * Fills a ReadingHistory past its capacity, once with a limit of three and once with the default,
 * and checks what is left at either end.
 */
#include "game/reading/reading_history.h"

#include <gtest/gtest.h>

namespace lantern {
namespace {

TEST(ReadingHistory, KeepsPagesAndChoicesInOrderAndDropsTheOldestPastItsCapacity) {
    ReadingHistory history(3);
    history.AddPage("一");
    history.AddChoice("甲");
    history.AddPage("二");
    history.AddPage("三");
    // Four entries fit a capacity of 3 because only pages count towards it: three pages and one
    // choice.
    ASSERT_EQ(history.Entries().size(), 4u);
    EXPECT_EQ(history.Entries()[1].kind, HistoryEntry::Kind::Choice);

    // The fourth page pushes out the first, and the choice that followed it with it.
    history.AddPage("四");
    ASSERT_EQ(history.Entries().size(), 3u);
    EXPECT_EQ(history.PageCount(), 3u);
    EXPECT_EQ(history.Entries().front().text, "二");
    EXPECT_EQ(history.Entries().back().text, "四");
}

TEST(ReadingHistory, HoldsTwoHundredPagesByDefault) {
    ReadingHistory history;
    for (int i = 0; i < 1000; ++i)
        history.AddPage(std::to_string(i));
    EXPECT_GE(history.PageCount(), 200u);
    EXPECT_EQ(history.Entries().back().text, "999");
    // The oldest page kept follows from the count, whatever the default is: with 200 pages left of
    // 0 to 999, the front would be "800".
    EXPECT_EQ(history.Entries().front().text, std::to_string(1000 - history.PageCount()));
}

}  // namespace
}  // namespace lantern
