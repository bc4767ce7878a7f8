// The chapter's two deduction boards, solved through their cards as a player would,
// from the clues the story gave: the route of the lantern night ends in its event; who
// makes the lamps ends in a question whose right answer is the third after two wrong.
#include <gtest/gtest.h>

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
    EXPECT_EQ(board_->ActiveNodes().size(), 7u);
    // The mute uncle's note is no part of the route: pairing it with the route costs HP.
    Combine("InfWit04", "InfWit01");
    EXPECT_EQ(belongings_.hp, 27);
    belongings_.hp = 30;
    Solve({{"InfWit01", "InfWit02"},
           {"SL_Alley", "SL_Cellar"},
           {"SL_Boat", "InfClue09"},
           {"SL_CutLoose", "InfWit02"},
           {"SL_Down", "SL_Lamps"}});
    ASSERT_TRUE(successes_.empty());
    Combine("SL_Boatride", "InfWit05");
    EXPECT_EQ(successes_, (std::vector<std::string>{"R1D2E13B"}));
    EXPECT_FALSE(IsOpen());
}

TEST_F(BundledReasoningTest, WhoMakesTheTheatresLampsIsAskedAndAnswered) {
    Open("LG_ZuoDeng");
    EXPECT_EQ(board_->ActiveNodes().size(), 7u);
    Solve({{"InfClue03", "ZD_NoMore"},
           {"ZD_NewLamp", "InfWit06"},
           {"InfClue08", "InfWit03"},
           {"InfWit07", "InfClue04"},
           {"ZD_Costume", "ZD_Bracelet"}});
    Combine("ZD_Alive", "ZD_LampMaker");
    ASSERT_TRUE(board_->selectionPanelRoot->ActiveSelf());
    ASSERT_EQ(board_->CurrentOptionObjects().size(), 3u);
    // The two who only seem to fit cost the penalty of this board, 2 each.
    TapAnswer("哑伯");
    TapBack();
    TapAnswer("白砚");
    TapBack();
    EXPECT_EQ(belongings_.hp, 26);
    TapAnswer("花旦云袖");
    ASSERT_NE(board_->CardShowing("InfDed02"), nullptr);
    TapBack();
    RunSeconds(0.4);
    EXPECT_EQ(successes_, (std::vector<std::string>{"R1D2E13C"}));
    EXPECT_FALSE(IsOpen());
}

}  // namespace
}  // namespace lantern::testing
