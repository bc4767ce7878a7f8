// The deduction board's panel, headless, tapped as a player would: cards into slots,
// combining, the HP it costs, the question with its answers, closing, and the
// information list opened over the board.
#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/input.h"
#include "engine/ui/key_shortcut.h"
#include "game/core/info_list_overlay.h"
#include "reasoning_panel_fixture.h"

namespace lantern::testing {
namespace {

// X + Y → R; R + Z ends the puzzle with E_END; Y + Z asks who did it (Q1) and ends with
// E_QUESTION.  An end rule without an event (W + Z) closes without a report.  Y may be
// used twice; Y + W yields Z, which is on the board already.  The penalty of G is 3.
constexpr const char* RULES = R"([
  {"Logic_ID": "L1", "Logic_Group_ID": "G", "Clue_A_ID": "X", "Clue_B_ID": "Y", "Result_Clue_ID": "R"},
  {"Logic_ID": "L2", "Logic_Group_ID": "G", "Clue_A_ID": "R", "Clue_B_ID": "Z", "Result_Clue_ID": "F",
   "Is_End_Node": true, "Event_Action": "E_END"},
  {"Logic_ID": "L3", "Logic_Group_ID": "G", "Clue_A_ID": "Y", "Clue_B_ID": "Z", "Result_Clue_ID": "Q",
   "Has_Selection": true, "Is_End_Node": true, "Pre_Text": "是谁？", "Event_Action": "E_QUESTION"},
  {"Logic_ID": "L4", "Logic_Group_ID": "G", "Clue_A_ID": "W", "Clue_B_ID": "Z", "Result_Clue_ID": "F",
   "Is_End_Node": true, "Event_Action": ""},
  {"Logic_ID": "L5", "Logic_Group_ID": "G", "Clue_A_ID": "Y", "Clue_B_ID": "W", "Result_Clue_ID": "Z"}
])";
// Four of the seven clues are first cards, so the board opens with X, Y, Z and W; R, Q and F
// appear only as results. Consume_Count is the number of combinations a card can serve: X is spent
// after one, while Y survives its first.
constexpr const char* CLUES = R"([
  {"Inf_ID": "X", "Logic_Content": "线索甲", "Is_First_Node": true, "Consume_Count": 1},
  {"Inf_ID": "Y", "Logic_Content": "线索乙", "Is_First_Node": true, "Consume_Count": 2},
  {"Inf_ID": "Z", "Logic_Content": "线索丙", "Is_First_Node": true, "Consume_Count": 1},
  {"Inf_ID": "W", "Logic_Content": "线索丁", "Is_First_Node": true, "Consume_Count": 1},
  {"Inf_ID": "R", "Logic_Content": "推出来的", "Is_First_Node": false},
  {"Inf_ID": "Q", "Logic_Content": "问出来的", "Is_First_Node": false},
  {"Inf_ID": "F", "Logic_Content": "结论", "Is_First_Node": false}
])";
// X + Z matches no rule, so the tests below use that pair to fail at a cost of 3.
constexpr const char* PENALTIES = R"([{"Logic_Group_ID": "G", "Default_Penalty": 3}])";
// Keys in any letter case, as authors write them.
constexpr const char* ANSWERS = R"([
  {"eventid": "E_QUESTION", "CHOICETEXT": "哑伯", "isCorrect": false, "EndText": "不是他。"},
  {"EventId": "E_QUESTION", "ChoiceText": "白砚", "IsCorrect": false, "EndText": "也不是他。"},
  {"EventId": "E_QUESTION", "ChoiceText": "云袖", "IsCorrect": true, "EndText": "是她。"}
])";

// Each test starts from the four tables above, written to the fixture's temporary content folder.
// A test that needs other data replaces a table before Open, which works because PutTable also
// clears the resource cache. HP lives in `belongings_` and has to be set before Open when the
// first label text matters. Taps go through the fixture's helpers, which run a frame after each,
// and reported events collect in `successes_`, which Open empties.
class ReasoningBoardPanelTest : public ReasoningPanelTest {
protected:
    void SetUp() override {
        ReasoningPanelTest::SetUp();
        PutTable("InferenceData", RULES);
        PutTable("InferenceInfo", CLUES);
        PutTable("InferenceFeedback", PENALTIES);
        PutTable("InferenceOptions", ANSWERS);
    }
};

TEST_F(ReasoningBoardPanelTest, TheBoardOpensWithTheFirstCardsAndTheMembersHp) {
    belongings_.hp = 12;
    Open("G");
    ASSERT_TRUE(IsOpen());
    EXPECT_EQ(board_->ActiveNodes().size(), 4u);
    EXPECT_TRUE(Logged("生成了 4 个初始情报节点"));
    EXPECT_EQ(Shown(board_->characterHpText), "心力：12/30");
    EXPECT_EQ(board_->CardShowing("X")->contentText->text(), "线索甲");
    EXPECT_FALSE(board_->selectionPanelRoot->ActiveSelf());
    EXPECT_FALSE(board_->closeInfoButton->GetNode()->ActiveSelf());
}

TEST_F(ReasoningBoardPanelTest, AGroupWithoutRulesRemovesThePanel) {
    Open("NOPE");
    EXPECT_TRUE(Logged("未找到 Logic_Group_ID = NOPE 的任何推理规则"));
    // IsOpen turns false as soon as destruction is pending; the node itself is looked for only
    // after another frame.
    EXPECT_FALSE(IsOpen());
    Frames(1);
    EXPECT_EQ(Find("MainCanvas/PuzzleReasoning"), nullptr);
}

TEST_F(ReasoningBoardPanelTest, TappedCardsFillTheSlotsAndASlotTapPutsItsCardBack) {
    Open("G");
    TapCard("X");
    EXPECT_FALSE(board_->CardShowing("X")->GetNode()->ActiveSelf()) << "hidden on the board";
    EXPECT_EQ(Shown(board_->slotA->contentText), "线索甲");
    TapCard("Z");
    EXPECT_EQ(Shown(board_->slotB->contentText), "线索丙");
    // The tap must change nothing: W stays visible on the board and neither slot gives up its
    // card.
    TapCard("W");  // both slots are full
    EXPECT_TRUE(board_->CardShowing("W")->GetNode()->ActiveSelf());
    TapNode(board_->slotA->GetNode());
    EXPECT_TRUE(board_->slotA->IsEmpty());
    EXPECT_EQ(Shown(board_->slotA->contentText), "");
    EXPECT_TRUE(board_->CardShowing("X")->GetNode()->ActiveSelf());
    // Slot A has just been emptied and B still holds Z, so one filled slot is not enough to
    // combine.
    TapCombine();
    EXPECT_TRUE(Logged("两个槽位都需要放入情报"));
}

TEST_F(ReasoningBoardPanelTest, ACombinationAddsABadgedCardAndSpendsTheUsedOnes) {
    Open("G");
    // The cards go in the other way round from the rule, which must match in either order.
    Combine("Y", "X");  // the rule reads X + Y
    InfoNodeUI* produced = board_->CardShowing("R");
    ASSERT_NE(produced, nullptr);
    EXPECT_NE(produced->GetNode()->FindChild("SuccessBadge"), nullptr);
    EXPECT_EQ(board_->CardShowing("X"), nullptr) << "spent";
    // Y had a count of 2 and this combination used one; X had 1 and is gone.
    ASSERT_NE(board_->CardShowing("Y"), nullptr) << "Y takes part twice";
    EXPECT_TRUE(board_->CardShowing("Y")->GetNode()->ActiveSelf());
    EXPECT_TRUE(board_->slotA->IsEmpty() && board_->slotB->IsEmpty());
    // `produced` can still be used after the wait, because only the badge is removed and the card
    // stays on the board.
    RunSeconds(2);
    EXPECT_EQ(produced->GetNode()->FindChild("SuccessBadge"), nullptr) << "the badge is gone";
    EXPECT_EQ(belongings_.hp, 30);
}

TEST_F(ReasoningBoardPanelTest, ARejectedPairCostsThePenaltyAndShowsIt) {
    belongings_.hp = 10;
    Open("G");
    Combine("X", "Z");
    // 10 - 3 = 7. Both cards come back visible, since a failed pair uses up nothing.
    EXPECT_EQ(belongings_.hp, 7);
    EXPECT_EQ(Shown(board_->characterHpText), "心力：7/30");
    EXPECT_EQ(Shown(board_->damagePopupText), "心力-3");
    EXPECT_TRUE(Logged("合成失败！墨川 心力 -3"));
    EXPECT_NE(board_->CardShowing("X")->GetNode()->FindChild("RejectBadge"), nullptr);
    EXPECT_TRUE(board_->CardShowing("X")->GetNode()->ActiveSelf());
    EXPECT_TRUE(board_->CardShowing("Z")->GetNode()->ActiveSelf());
    // Past the half second after which an emptied HP closes the board; with 7 HP left it must stay
    // open.
    RunSeconds(1);
    EXPECT_TRUE(IsOpen());
}

TEST_F(ReasoningBoardPanelTest, APenaltyThatEmptiesTheHpClosesTheBoardHalfASecondLater) {
    // Exactly the penalty, so 3 - 3 = 0 is the boundary at which the board closes.
    belongings_.hp = 3;
    Open("G");
    Combine("X", "Z");
    EXPECT_EQ(belongings_.hp, 0);
    // Checked on both sides of the half second: still open at 0.4 s, closed by 0.6 s.
    RunSeconds(0.4);
    EXPECT_TRUE(IsOpen());
    RunSeconds(0.2);
    EXPECT_FALSE(IsOpen());
    EXPECT_TRUE(successes_.empty());
}

TEST_F(ReasoningBoardPanelTest, AnOwnedResultIsRejectedWithoutCost) {
    Open("G");
    // A rule does match here, L5, but its result Z is a first card. That is neither a success nor
    // a failure: no HP is lost, both cards return and the count stays at 4.
    Combine("Y", "W");
    EXPECT_TRUE(Logged("已经拥有该情报，无法重复合成"));
    EXPECT_EQ(belongings_.hp, 30);
    EXPECT_TRUE(board_->CardShowing("Y")->GetNode()->ActiveSelf());
    EXPECT_TRUE(board_->CardShowing("W")->GetNode()->ActiveSelf());
    EXPECT_NE(board_->CardShowing("W")->GetNode()->FindChild("RejectBadge"), nullptr);
    EXPECT_EQ(board_->ActiveNodes().size(), 4u);
}

TEST_F(ReasoningBoardPanelTest, EndRulesCloseTheBoardAndReportOnlyANamedEvent) {
    Open("G");
    // Y is used once here and stays behind; R, which this step yields, is half of the end rule L2.
    Combine("X", "Y");
    Combine("R", "Z");
    EXPECT_EQ(successes_, (std::vector<std::string>{"E_END"}));
    EXPECT_FALSE(IsOpen());

    // Open empties `successes_`, so the check below sees only what this second board reports.
    Open("G");
    Combine("W", "Z");
    EXPECT_TRUE(successes_.empty()) << "an end rule without an event reports nothing";
    EXPECT_FALSE(IsOpen());
}

TEST_F(ReasoningBoardPanelTest, TwoWrongAnswersCostTwiceAndTheThirdStillWins) {
    Open("G");
    // L3 has a selection, so the pair is not resolved at once: the question opens and the result
    // waits for a right answer.
    Combine("Y", "Z");
    ASSERT_TRUE(board_->selectionPanelRoot->ActiveSelf());
    EXPECT_EQ(Shown(board_->selectionQuestionText), "是谁？");
    EXPECT_EQ(board_->CurrentOptionObjects().size(), 3u);
    EXPECT_FALSE(board_->CardShowing("Y")->GetNode()->ActiveSelf())
        << "the pair waits in its slots";

    // Each wrong answer costs the group's penalty of 3, 30 to 27 to 24, and going back returns to
    // the same question, where the remaining answers can still be tapped.
    for (const char* wrong : {"哑伯", "白砚"}) {
        TapAnswer(wrong);
        EXPECT_EQ(Shown(board_->feedbackStatusText), "看来哪里出了问题。");
        EXPECT_TRUE(board_->feedbackPanel->ActiveSelf());
        TapBack();
        EXPECT_FALSE(board_->feedbackPanel->ActiveSelf());
    }
    EXPECT_EQ(belongings_.hp, 24);

    TapAnswer("云袖");
    EXPECT_EQ(Shown(board_->feedbackText), "是她。");
    EXPECT_EQ(Shown(board_->feedbackStatusText), "看起来应该是对的。");
    EXPECT_TRUE(board_->successDecoration->ActiveSelf());
    InfoNodeUI* yielded = board_->CardShowing("Q");
    ASSERT_NE(yielded, nullptr);
    // While the result is shown, the yielded card sits in the question's display container and not
    // among the cards of the board.
    EXPECT_EQ(yielded->GetNode()->Parent(), board_->displayNodeContainer.Get());
    EXPECT_TRUE(successes_.empty()) << "not before the player goes back";
    TapBack();
    RunSeconds(0.4);  // the question slides out
    EXPECT_EQ(successes_, (std::vector<std::string>{"E_QUESTION"}));
    EXPECT_FALSE(IsOpen());
}

// The keyboard: number keys answer in the listed order, Escape is the result's 返回;
// while the question waits for an answer Escape cannot leave the board under it; on the
// board itself Escape is 离开.
TEST_F(ReasoningBoardPanelTest, NumberKeysAnswerAndEscapeGoesBackOrLeaves) {
    // Raised keys reach the buttons' shortcuts only through the dispatcher, so it is installed
    // before the first press.
    KeyDispatcher::Install();
    int emptyScreenEscapes = 0;
    // The fallback runs when nothing on screen takes Escape, so the counter tells a refused key
    // from a handled one.
    const int fallback = KeyDispatcher::AddFallback("Escape", [&] { ++emptyScreenEscapes; });
    auto press = [this](const char* key) {
        Input::RaiseKeyDown({key});
        Frames(1);
    };
    Open("G");
    Combine("Y", "Z");
    // Lets the question finish sliding in. TapAnswer waits this long by itself; plain key presses
    // do not.
    RunSeconds(0.35);
    press("Escape");
    EXPECT_TRUE(IsOpen());
    EXPECT_TRUE(board_->selectionPanelRoot->ActiveSelf());
    // Neither the question nor the board beneath it took the key, so it went through to the
    // fallback.
    EXPECT_EQ(emptyScreenEscapes, 1);

    // The first listed answer is wrong and costs 3, 30 - 3 = 27. Key 3 further down picks the
    // right one.
    press("1");
    EXPECT_EQ(Shown(board_->feedbackText), "不是他。");
    EXPECT_EQ(belongings_.hp, 27);
    press("Escape");
    EXPECT_FALSE(board_->feedbackPanel->ActiveSelf());
    press("3");
    EXPECT_EQ(Shown(board_->feedbackText), "是她。");
    press("Escape");
    RunSeconds(0.4);
    EXPECT_EQ(successes_, (std::vector<std::string>{"E_QUESTION"}));
    EXPECT_FALSE(IsOpen());

    Open("G");
    press("Escape");
    EXPECT_FALSE(IsOpen());
    EXPECT_TRUE(successes_.empty());
    // Still 1: after the first press, Escape was taken by the result's back button and, last, by
    // the board's way out.
    EXPECT_EQ(emptyScreenEscapes, 1);
    // The fallback holds a reference to a local counter, so it must be removed before the test
    // returns.
    KeyDispatcher::RemoveFallback(fallback);
}

// A question whose answers are missing from the table opens with none, the pair still
// in its slots; 离开 and Escape still leave the board, where an answered question would
// hold them back.
TEST_F(ReasoningBoardPanelTest, AQuestionWithoutAnswersStillLetsThePlayerLeave) {
    // A valid table without rows: the rule still asks its question, but no answer belongs to its
    // event.
    PutTable("InferenceOptions", "[]");
    KeyDispatcher::Install();
    int emptyScreenEscapes = 0;
    const int fallback = KeyDispatcher::AddFallback("Escape", [&] { ++emptyScreenEscapes; });
    struct Way {
        const char* name;
        std::function<void()> leave;
    };
    const Way ways[] = {
        {"Escape", [] { Input::RaiseKeyDown({"Escape"}); }},
        {"a tap on 离开",
         [this] { TapNode(Find("MainCanvas/PuzzleReasoning/Frame/Paper/CloseButton")); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Open("G");
        Combine("Y", "Z");
        RunSeconds(0.35);
        ASSERT_TRUE(board_->selectionPanelRoot->ActiveSelf());
        EXPECT_TRUE(board_->CurrentOptionObjects().empty());
        EXPECT_EQ(Shown(board_->selectionQuestionText), "是谁？");
        // The pair is neither spent nor returned while the question is open, so leaving has to
        // work with both slots full.
        EXPECT_TRUE(board_->Board().SlotCard(ReasoningSlot::A).has_value());
        EXPECT_TRUE(board_->Board().SlotCard(ReasoningSlot::B).has_value());
        EXPECT_TRUE(Logged("推理问题没有可选的回答：E_QUESTION"));
        // The question's 离开 stands where the board's does.
        Vec2 board, question;
        ASSERT_TRUE(ui_query::ScreenCenterOf(
            Find("MainCanvas/PuzzleReasoning/Frame/Paper/CloseButton"), board));
        ASSERT_TRUE(ui_query::ScreenCenterOf(
            Find("MainCanvas/PuzzleReasoning/Frame/SelectionPanel/CloseButton"), question));
        // The tap in `ways` aims at the board's button while the question lies over it. With both
        // centres within half a pixel, the tap lands on whichever button is on top.
        EXPECT_NEAR(board.x, question.x, 0.5f);
        EXPECT_NEAR(board.y, question.y, 0.5f);
        way.leave();
        Frames(1);
        EXPECT_FALSE(IsOpen());
        EXPECT_TRUE(successes_.empty());
        // Runs the closed board out of the tree before the next pass opens another at the same
        // path.
        Frames(1);
    }
    // The panel took Escape itself this time. In the test above, where answers were waiting, the
    // same key fell through to the fallback.
    EXPECT_EQ(emptyScreenEscapes, 0);
    KeyDispatcher::RemoveFallback(fallback);
}

TEST_F(ReasoningBoardPanelTest, TheQuestionSlidesInFromTheRightAndOutAgain) {
    // L3 without Is_End_Node, so the board outlives the question and the slide back out can be
    // measured.
    PutTable("InferenceData", R"([
      {"Logic_ID": "L3", "Logic_Group_ID": "G", "Clue_A_ID": "Y", "Clue_B_ID": "Z",
       "Result_Clue_ID": "Q", "Has_Selection": true, "Event_Action": "E_QUESTION"}])");
    Open("G");
    RectTransform* content = board_->selectionContent.Get();
    // The resting place is one full content width to the right, so the slide runs from x = width
    // to 0 and back.
    const float width = content->Size().x;
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, width) << "waiting out to the right";
    Combine("Y", "Z");
    // 0.15 s falls inside the slide, where x lies strictly between the two ends; by 0.35 s it has
    // arrived.
    RunSeconds(0.15);
    EXPECT_GT(content->anchoredPosition.x, 0);
    EXPECT_LT(content->anchoredPosition.x, width);
    RunSeconds(0.2);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0);
    TapAnswer("云袖");
    TapBack();
    RunSeconds(0.4);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, width);
    EXPECT_FALSE(board_->selectionPanelRoot->ActiveSelf());
    // Not an end rule: the board goes on with the yielded card, Y once more and Z spent.
    EXPECT_TRUE(IsOpen());
    ASSERT_NE(board_->CardShowing("Q"), nullptr);
    // The yielded card has moved from the question's display into the board's own container, where
    // it can be combined further.
    EXPECT_EQ(board_->CardShowing("Q")->GetNode()->Parent(), board_->nodesContainer.Get());
    EXPECT_EQ(board_->CardShowing("Z"), nullptr);
    EXPECT_TRUE(board_->CardShowing("Y")->GetNode()->ActiveSelf());
    EXPECT_TRUE(successes_.empty());
}

TEST_F(ReasoningBoardPanelTest, ARightAnswerWhoseClueIsOwnedReturnsThePairAndEndsNothing) {
    // The answer names its own result, X, in place of the rule's Q. X is a first card, so even the
    // right answer yields nothing new.
    PutTable("InferenceOptions", R"([
      {"EventId": "E_QUESTION", "ChoiceText": "云袖", "IsCorrect": true, "ResultClueId": "X",
       "EndText": "是她。"}])");
    Open("G");
    Combine("Y", "Z");
    TapAnswer("云袖");
    EXPECT_EQ(Shown(board_->feedbackText), "已经拥有该情报，无需重复合成。");
    EXPECT_EQ(Shown(board_->feedbackStatusText), "已拥有相同情报");
    EXPECT_FALSE(board_->successDecoration->ActiveSelf());
    TapBack();
    RunSeconds(0.4);
    EXPECT_TRUE(IsOpen());
    // L3 is an end rule with an event, yet an owned result neither ends the board nor reports.
    EXPECT_TRUE(successes_.empty());
    EXPECT_TRUE(board_->CardShowing("Y")->GetNode()->ActiveSelf());
    // Z has a count of 1 and would be gone had the pair been spent.
    EXPECT_TRUE(board_->CardShowing("Z")->GetNode()->ActiveSelf());
}

TEST_F(ReasoningBoardPanelTest, AWrongAnswerAtLowHpClosesTheWholeBoard) {
    // Less than the penalty of 3, so the loss must stop at 0 and not go to -1.
    belongings_.hp = 2;
    Open("G");
    Combine("Y", "Z");
    TapAnswer("哑伯");
    EXPECT_EQ(belongings_.hp, 0);
    // Past the half second given to an emptied HP, counted from the wrong answer; the feedback
    // still on screen does not hold the board open.
    RunSeconds(0.6);
    EXPECT_FALSE(IsOpen());
}

TEST_F(ReasoningBoardPanelTest, WithoutAMemberAFailureClosesTheBoard) {
    // Built by hand because the fixture's Open passes the protagonist, and this test needs a null
    // member.
    Node* node = Templates::Instantiate(PUZZLE_REASONING_TEMPLATE, canvas_);
    board_ = node->GetComponent<PuzzleReasoningController>();
    board_->Initialize("G", nullptr);
    Frames(1);
    Combine("X", "Z");
    EXPECT_TRUE(Logged("无法扣血：当前角色为空"));
    // Closed at once, without the half-second wait: with nobody to pay, the failure cannot be
    // charged.
    EXPECT_FALSE(IsOpen());
}

TEST_F(ReasoningBoardPanelTest, MissingAndUnreadableTablesReadAsEmpty) {
    // Only the penalty table is broken. The rules and clues still load, so the board opens and the
    // pair can fail.
    PutTable("InferenceFeedback", "[{not json");
    Open("G");
    Combine("X", "Z");
    EXPECT_EQ(belongings_.hp, 30) << "no penalty rows: failures cost nothing";
    EXPECT_TRUE(Logged("推理表 Data/InferenceFeedback 无法解析"));
}

// ---- The information list over the board

struct FakeInfoList : InfoListOverlay {
    // One list for all four calls, so the tests can check their order as well as their number.
    std::vector<std::string> calls;
    void ShowInfoList(std::optional<int32_t> page) override {
        // A missing page is recorded as -1, which keeps it apart from an explicit page 0.
        calls.push_back("Show " + std::to_string(page.value_or(-1)));
    }
    void HideInfoList() override { calls.push_back("Hide"); }
    void BringToFront() override { calls.push_back("Front"); }
    void RestoreSharedPanelPosition() override { calls.push_back("Restore"); }
    // Joins the scene when the fake is constructed. Declared last, it is built after `calls` and
    // destroyed before it.
    SessionPartners::Registration<InfoListOverlay> reg = JoinScene<InfoListOverlay>(this);
};

TEST_F(ReasoningBoardPanelTest, TheViewButtonOpensTheListInFrontAndTheCloseButtonPutsItBack) {
    Open("G");
    // No list has joined the scene yet: the tap only logs, and the close button must stay hidden,
    // as there is nothing to close.
    TapNode(board_->viewInfoButton->GetNode());
    EXPECT_TRUE(Logged("InfoSpawner 未就绪"));
    EXPECT_FALSE(board_->closeInfoButton->GetNode()->ActiveSelf());

    // Created after the board opened, so the board has to look for the list at each tap and not
    // once at the start.
    FakeInfoList list;
    TapNode(board_->viewInfoButton->GetNode());
    // The list is shown at page 0 first and then brought forward, so that it lies over the board.
    EXPECT_EQ(list.calls, (std::vector<std::string>{"Show 0", "Front"}));
    ASSERT_TRUE(board_->closeInfoButton->GetNode()->ActiveSelf());
    TapNode(board_->closeInfoButton->GetNode());
    EXPECT_EQ(list.calls, (std::vector<std::string>{"Show 0", "Front", "Hide", "Restore"}));
    EXPECT_FALSE(board_->closeInfoButton->GetNode()->ActiveSelf());

    // Closing the board also puts the list back.
    list.calls.clear();
    board_->ClosePuzzle();
    // The close button had already hidden the list, yet closing the board sends both calls again,
    // so a list must accept being hidden and restored twice.
    EXPECT_EQ(list.calls, (std::vector<std::string>{"Hide", "Restore"}));
}

}  // namespace
}  // namespace lantern::testing
