// The chapter's two deduction boards, solved through their cards as a player would,
// from the clues the story gave: the route of the lantern night ends in its event; who
// makes the lamps ends in a question, answered with a person, whose right answer is the last
// after three wrong.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "reasoning_panel_fixture.h"

namespace lantern::testing {
namespace {

using Pair = std::pair<const char*, const char*>;

class BundledReasoningTest : public ReasoningPanelTest {
protected:
    void SetUp() override {
        ReasoningPanelTest::SetUp();
        UseContent(LANTERN_CONTENT_DIR);
    }
    void Solve(const std::vector<Pair>& pairs) {
        for (const auto& [a, b] : pairs) {
            SCOPED_TRACE(std::string(a) + " + " + b);
            ASSERT_TRUE(IsOpen());
            Combine(a, b);
            EXPECT_EQ(belongings_.hp, 30) << "every pair of the solution combines";
        }
    }
};

TEST_F(BundledReasoningTest, TheRouteOfTheLanternNightEndsInItsEvent) {
    Open("LG_ShuiLu");
    // The three clues every way to this board has found, and the water gate seen in the room.
    EXPECT_EQ(board_->ActiveNodes().size(), 4u);
    // The water gate ends the route; paired with its start it costs HP.
    Combine("SL_Gate", "InfWit01");
    EXPECT_EQ(belongings_.hp, 27);
    belongings_.hp = 30;
    Solve({{"InfWit01", "InfWit02"}, {"InfClue09", "InfWit02"}, {"SL_Alley", "SL_Lamps"}});
    ASSERT_TRUE(successes_.empty());
    Combine("SL_Boatride", "SL_Gate");
    EXPECT_EQ(successes_, (std::vector<std::string>{"R1D2E13B"}));
    EXPECT_FALSE(IsOpen());
}

TEST_F(BundledReasoningTest, WhoMakesTheTheatresLampsIsAskedAndAnswered) {
    Open("LG_ZuoDeng");
    EXPECT_EQ(board_->ActiveNodes().size(), 5u);
    Solve({{"InfClue03", "ZD_NoMore"}, {"ZD_NewLamp", "InfWit06"}, {"InfClue08", "InfWit07"}});
    Combine("ZD_Alive", "ZD_LampMaker");
    ASSERT_TRUE(board_->selectionPanelRoot->ActiveSelf());
    ASSERT_EQ(board_->CurrentOptionObjects().size(), 4u);
    // The question asks who: every answer names one of the story's people before its note.
    static const std::set<std::string> PEOPLE = {"哑伯",   "白砚", "苏伯", "云袖",
                                                 "林小满", "老周", "刘叔", "苏晚"};
    for (const Ref<OptionButtonUI>& option : board_->CurrentOptionObjects()) {
        const std::string text = option->textLabel->text();
        const std::size_t colon = text.find("：");
        EXPECT_TRUE(colon != std::string::npos && PEOPLE.contains(text.substr(0, colon)))
            << "not a person: " << text;
    }
    // The three who only seem to fit cost the penalty of this board, 2 each.
    TapAnswer("哑伯");
    TapBack();
    TapAnswer("白砚");
    TapBack();
    TapAnswer("苏伯");
    TapBack();
    EXPECT_EQ(belongings_.hp, 24);
    TapAnswer("云袖");
    ASSERT_NE(board_->CardShowing("InfDed02"), nullptr);
    TapBack();
    RunSeconds(0.4);
    EXPECT_EQ(successes_, (std::vector<std::string>{"R1D2E13C"}));
    EXPECT_FALSE(IsOpen());
}

}  // namespace
}  // namespace lantern::testing
