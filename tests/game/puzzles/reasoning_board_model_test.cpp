// The deduction board's decisions without its panel: which rule joins a pair, what a
// combination spends and yields, and how a question's answers end.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/puzzles/reasoning_board_model.h"

namespace lantern {
namespace {

// Every rule made here belongs to group "G", the group that Start() opens, so a rule for another
// group needs its Logic_Group_ID overwritten afterwards. The end, selection and event fields keep
// their defaults; tests set them through tables.allRules[0].
InferenceRow Rule(std::string id, std::string a, std::string b, std::string result) {
    InferenceRow row;
    row.Logic_ID = std::move(id);
    row.Logic_Group_ID = "G";
    row.Clue_A_ID = std::move(a);
    row.Clue_B_ID = std::move(b);
    row.Result_Clue_ID = std::move(result);
    return row;
}

// A count of 1 means the first combination spends the card. The id is copied rather than moved
// because the card's text is built from it on the next line.
InferenceInfoRow Clue(std::string id, bool first, int32_t consume = 1) {
    InferenceInfoRow row;
    row.Inf_ID = id;
    row.Logic_Content = "card " + id;
    row.Is_First_Node = first;
    row.Consume_Count = consume;
    return row;
}

// eventId is the key that ties an answer to a question: it has to equal the Event_Action of the
// rule that asks. A resultClue given here takes the place of the rule's own Result_Clue_ID, and an
// eventAction given here takes the place of the rule's event.
InferenceOptionRow Answer(std::string eventId, bool correct, std::string resultClue = {},
                          std::string eventAction = {}) {
    InferenceOptionRow row;
    row.EventId = std::move(eventId);
    row.ChoiceText = correct ? "right" : "wrong";
    row.IsCorrect = correct;
    row.ResultClueId = std::move(resultClue);
    row.EventAction = std::move(eventAction);
    return row;
}

class ReasoningBoardModelTest : public ::testing::Test {
protected:
    // X, Y and Z on the board (a rule of Z with S, which is not, puts Z there); R the
    // clue X and Y yield.
    void SetUp() override {
        // The order matters to the tests: they replace X and Y by position, as allInfos[0] and
        // allInfos[1].
        tables.allInfos = {Clue("X", true), Clue("Y", true), Clue("Z", true), Clue("R", false),
                           Clue("S", false)};
        // L1 has to stay at index 0, since many tests change it there. L9 is never combined; it
        // only gets Z mentioned by a rule of the group.
        tables.allRules = {Rule("L1", "X", "Y", "R"), Rule("L9", "Z", "S", "")};
    }

    // Tests edit the tables first and then call this; calling it again begins a new board from the
    // current tables. A failed ASSERT leaves only this helper, not the test that called it.
    void Start() { ASSERT_TRUE(board.Start(tables, "G")); }
    // Finds a card on the board or in a slot, but passes over one on display, which cannot be
    // picked for a pair yet. When nothing matches, the test is marked as failed and goes on with
    // 0.
    int HandleOf(const std::string& id) const {
        for (const ReasoningCard& card : board.Cards()) {
            if (card.infoId == id && card.place != CardPlace::Display) return card.handle;
        }
        ADD_FAILURE() << "no card " << id;
        return 0;
    }
    // False for a card that sits in a slot or on display, so it also tells whether a card has come
    // back from its slot. Exists() below accepts a card in any place.
    bool OnBoard(const std::string& id) const {
        return std::any_of(board.Cards().begin(), board.Cards().end(), [&](const ReasoningCard& c) {
            return c.infoId == id && c.place == CardPlace::Board;
        });
    }
    bool Exists(const std::string& id) const {
        return std::any_of(board.Cards().begin(), board.Cards().end(),
                           [&](const ReasoningCard& c) { return c.infoId == id; });
    }
    // Both slots must be empty on entry, because a card goes to the first free slot: a lands in A
    // and b in B. The outcome is returned unchecked, so each test states which result it expects.
    CombineOutcome Pair(const std::string& a, const std::string& b) {
        EXPECT_EQ(board.PutIntoSlot(HandleOf(a)), ReasoningSlot::A);
        EXPECT_EQ(board.PutIntoSlot(HandleOf(b)), ReasoningSlot::B);
        return board.Combine();
    }

    InferenceTables tables;
    ReasoningBoardModel board;
};

TEST_F(ReasoningBoardModelTest, AGroupWithoutRulesDoesNotStart) {
    EXPECT_FALSE(board.Start(tables, "Elsewhere"));
    EXPECT_TRUE(board.Cards().empty());
}

TEST_F(ReasoningBoardModelTest, OnlyFirstCluesThatTheGroupsRulesMentionStartOnTheBoard) {
    // A first clue is not enough by itself: this one is named only by a rule of the group "Other",
    // so it must stay off the board.
    tables.allInfos.push_back(Clue("Unmentioned", true));
    InferenceRow other = Rule("O1", "Unmentioned", "X", "R");
    other.Logic_Group_ID = "Other";
    tables.allRules.push_back(other);
    Start();
    std::vector<std::string> ids;
    for (const ReasoningCard& card : board.Cards())
        ids.push_back(card.infoId);
    EXPECT_EQ(ids, (std::vector<std::string>{"X", "Y", "Z"}));
    EXPECT_TRUE(board.IsGenerated("Z"));
    EXPECT_FALSE(board.IsGenerated("Unmentioned"));
    // The two are L1 and L9.
    EXPECT_EQ(board.CurrentRules().size(), 2u) << "the other group's rule is not one";
}

TEST_F(ReasoningBoardModelTest, ThePairMatchesEitherWayRoundAndTheFirstRuleOfAPairWins) {
    // The rules now read L1, L2, L9. L2 joins the same two clues as L1, written the other way
    // round and yielding S, so R on the board and no S shows that the earlier row was taken.
    tables.allRules.insert(tables.allRules.begin() + 1, Rule("L2", "Y", "X", "S"));
    Start();
    ASSERT_NE(board.FindRule("Y", "X"), nullptr);
    EXPECT_EQ(board.FindRule("Y", "X")->Logic_ID, "L1");
    EXPECT_EQ(board.FindRule("X", "Z"), nullptr);
    // Slot A holds Y, slot B holds X: the rule X + Y still matches.
    const CombineOutcome outcome = Pair("Y", "X");
    EXPECT_EQ(outcome.result, CombineResult::Combined);
    EXPECT_EQ(outcome.rule->Logic_ID, "L1");
    EXPECT_TRUE(OnBoard("R"));
    EXPECT_FALSE(Exists("S"));
}

TEST_F(ReasoningBoardModelTest, ConsumeCountsDecideHowOftenACardCanBeUsed) {
    struct Case {
        int32_t consume;
        bool survivesFirst;
    };
    // With 2, X has one use left after the first pair; with 1 it is gone. 0 and -3 behave like 1:
    // the card can still be combined once and is then spent.
    for (const Case c : {Case{2, true}, Case{1, false}, Case{0, false}, Case{-3, false}}) {
        SCOPED_TRACE(c.consume);
        tables.allInfos[0] = Clue("X", true, c.consume);
        // X takes part in both rules, with a different partner and a different result, so the
        // second pair cannot be turned down as already owned. Y keeps its count of 1 and goes with
        // the first pair in every case.
        tables.allRules = {Rule("L1", "X", "Y", "R"), Rule("L2", "X", "Z", "S")};
        Start();
        const CombineOutcome first = Pair("X", "Y");
        ASSERT_EQ(first.result, CombineResult::Combined);
        EXPECT_EQ(OnBoard("X"), c.survivesFirst);
        EXPECT_FALSE(Exists("Y"));
        // X no longer exists in these cases, so there is no second pair to try.
        if (!c.survivesFirst) continue;
        EXPECT_EQ(board.Card(HandleOf("X"))->consumeCount, 1);
        const CombineOutcome second = Pair("X", "Z");
        ASSERT_EQ(second.result, CombineResult::Combined);
        EXPECT_FALSE(Exists("X")) << "spent after its second combination";
    }
}

TEST_F(ReasoningBoardModelTest, RejectedAndAlreadyOwnedPairsGoBackUnspent) {
    tables.allRules.push_back(Rule("L2", "Z", "R", "X"));  // X is on the board already
    Start();
    const CombineOutcome none = Pair("X", "Z");
    EXPECT_EQ(none.result, CombineResult::Rejected);
    EXPECT_EQ(none.rule, nullptr);
    EXPECT_EQ(none.returnedCards.size(), 2u);
    EXPECT_TRUE(OnBoard("X") && OnBoard("Z"));
    // A rejected pair must also leave the slots empty, or the next Pair() would not find A and B
    // free.
    EXPECT_FALSE(board.SlotCard(ReasoningSlot::A) || board.SlotCard(ReasoningSlot::B));

    // This spends X and Y and puts R on the board, which the next pair needs.
    ASSERT_EQ(Pair("X", "Y").result, CombineResult::Combined);
    const CombineOutcome owned = Pair("Z", "R");
    // X was spent by the pair before and is no longer among the cards, yet it still counts as
    // owned. Ownership follows what has been generated, not what lies on the board now.
    EXPECT_EQ(owned.result, CombineResult::AlreadyOwned);
    EXPECT_TRUE(OnBoard("Z") && OnBoard("R"));
    EXPECT_EQ(board.Cards().size(), 2u);  // Z and R, nothing added
}

TEST_F(ReasoningBoardModelTest, AResultAlreadyProducedIsNotProducedTwice) {
    // X and Y get two uses each so that X survives the first pair and can be tried with Z, whose
    // rule yields R a second time.
    tables.allInfos[0] = Clue("X", true, 2);
    tables.allInfos[1] = Clue("Y", true, 2);
    tables.allRules.push_back(Rule("L2", "X", "Z", "R"));
    Start();
    ASSERT_EQ(Pair("X", "Y").result, CombineResult::Combined);
    EXPECT_EQ(Pair("X", "Z").result, CombineResult::AlreadyOwned);
    // The first pair took X from 2 to 1; the refused one must leave it at 1.
    EXPECT_EQ(board.Card(HandleOf("X"))->consumeCount, 1) << "an owned result spends nothing";
}

TEST_F(ReasoningBoardModelTest, SlotsFillInOrderAndGiveTheirCardsBack) {
    Start();
    EXPECT_EQ(board.Combine().result, CombineResult::SlotsNotFilled);
    EXPECT_EQ(board.PutIntoSlot(HandleOf("X")), ReasoningSlot::A);
    EXPECT_EQ(board.PutIntoSlot(HandleOf("X")), std::nullopt) << "already in a slot";
    // One filled slot is no better than none: Combine() needs both, and X stays where it is.
    EXPECT_EQ(board.Combine().result, CombineResult::SlotsNotFilled);
    EXPECT_EQ(board.PutIntoSlot(HandleOf("Y")), ReasoningSlot::B);
    EXPECT_EQ(board.PutIntoSlot(HandleOf("Z")), std::nullopt) << "both slots are full";
    EXPECT_EQ(board.TakeFromSlot(ReasoningSlot::A), HandleOf("X"));
    // B still holds Y here, so the card goes to the first empty slot and not to the one after the
    // last filled.
    EXPECT_EQ(board.PutIntoSlot(HandleOf("Z")), ReasoningSlot::A) << "A is free again";
    EXPECT_EQ(board.TakeFromSlot(ReasoningSlot::A), HandleOf("Z"));
    EXPECT_EQ(board.TakeFromSlot(ReasoningSlot::A), std::nullopt);
}

TEST_F(ReasoningBoardModelTest, EndRulesReportTheirEventOnlyWhenTheyNameOne) {
    // Both passes end the board; only the event differs. A rule without one leaves reportedEvent
    // unset instead of handing on an empty string.
    for (const std::string event : {"E_DONE", ""}) {
        SCOPED_TRACE(event);
        tables.allRules[0].Is_End_Node = true;
        tables.allRules[0].Event_Action = event;
        Start();
        const CombineOutcome outcome = Pair("X", "Y");
        EXPECT_TRUE(outcome.ends);
        EXPECT_EQ(outcome.reportedEvent.has_value(), !event.empty());
        if (!event.empty()) {
            EXPECT_EQ(*outcome.reportedEvent, event);
        }
    }
}

TEST_F(ReasoningBoardModelTest, AResultWithoutAClueRowSpendsTheInputsAndAddsNothing) {
    // No clue row has this id, so there is no card to make. The rule still matches and still costs
    // its inputs.
    tables.allRules[0].Result_Clue_ID = "Nowhere";
    Start();
    const CombineOutcome outcome = Pair("X", "Y");
    EXPECT_EQ(outcome.result, CombineResult::Combined);
    EXPECT_TRUE(outcome.resultMissing);
    EXPECT_FALSE(outcome.newCard);
    // X and Y are spent, which leaves only Z.
    EXPECT_EQ(board.Cards().size(), 1u);
    EXPECT_FALSE(board.IsGenerated("Nowhere"));
}

TEST_F(ReasoningBoardModelTest, PenaltyIsTheGroupsFirstPenaltyRow) {
    // Three rows test two things at once: the 9 belongs to another group and must be skipped, and
    // of the group's own 3 and 5 the earlier row counts.
    InferenceFeedbackRow other{"Other", 0, 9, ""}, first{"G", 0, 3, ""}, second{"G", 0, 5, ""};
    tables.allFeedbacks = {other, first, second};
    Start();
    EXPECT_EQ(board.Penalty(), 3);
    // Starting again must replace the 3 read before; a group without a row of its own has a
    // penalty of 0.
    tables.allFeedbacks = {other};
    Start();
    EXPECT_EQ(board.Penalty(), 0);
}

// ---- Questions

class ReasoningQuestionModelTest : public ReasoningBoardModelTest {
protected:
    // Turns L1 into a question, so that X + Y asks before it yields R. Its Event_Action now serves
    // as the key "Q1" under which the answers are looked up. It is not an end rule unless a test
    // makes it one.
    void SetUp() override {
        ReasoningBoardModelTest::SetUp();
        tables.allRules[0].Has_Selection = true;
        tables.allRules[0].Event_Action = "Q1";
        tables.allRules[0].Pre_Text = "Who?";
    }
    // Leaves the board with the question pending and X and Y still in their slots. The answers
    // must be in the tables before this is called.
    void Ask() {
        Start();
        ASSERT_EQ(Pair("X", "Y").result, CombineResult::Question);
    }
};

TEST_F(ReasoningQuestionModelTest, AQuestionKeepsThePairInItsSlotsUntilARightAnswerIsFinished) {
    // The right answer filed under "Other" must be left out. The remaining three keep their table
    // order: wrong, wrong, right at index 2.
    tables.allOptions = {Answer("Q1", false), Answer("Other", true), Answer("Q1", false),
                         Answer("Q1", true)};
    Ask();
    EXPECT_EQ(board.PendingRule()->Pre_Text, "Who?");
    const auto answers = board.PendingAnswers();
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_TRUE(board.SlotCard(ReasoningSlot::A) && board.SlotCard(ReasoningSlot::B));

    // Two wrong answers change nothing; the member pays each time (the panel's part).
    EXPECT_FALSE(board.Answer(*answers[0]).correct);
    EXPECT_FALSE(board.Answer(*answers[1]).correct);
    EXPECT_NE(board.PendingRule(), nullptr);
    EXPECT_FALSE(Exists("R"));

    const AnswerOutcome right = board.Answer(*answers[2]);
    ASSERT_TRUE(right.correct);
    EXPECT_FALSE(right.alreadyOwned);
    ASSERT_TRUE(right.yieldedCard);
    // The card exists from the moment of the right answer, but only on display;
    // FinishCorrectAnswer() is what moves it to the board.
    EXPECT_EQ(board.Card(*right.yieldedCard)->place, CardPlace::Display);
    EXPECT_FALSE(board.IsGenerated("R")) << "not obtained before the result view is left";

    const FinishOutcome finish = board.FinishCorrectAnswer();
    EXPECT_EQ(finish.boardCard, right.yieldedCard);
    // X and Y had one use each, so both are destroyed, and only now rather than when the answer
    // was given.
    EXPECT_EQ(finish.destroyedCards.size(), 2u);
    EXPECT_TRUE(board.IsGenerated("R"));
    EXPECT_TRUE(OnBoard("R"));
    // The calls go in this order: Answer(), FinishCorrectAnswer(), then
    // ApplyCorrectChoiceResult(), which decides about the event.
    EXPECT_EQ(board.ApplyCorrectChoiceResult(*answers[2]), std::nullopt) << "not an end rule";
    EXPECT_EQ(board.PendingRule(), nullptr);
}

TEST_F(ReasoningQuestionModelTest, ARightAnswerWhoseClueIsOwnedReturnsThePairAndReportsNothing) {
    // Made an end rule on purpose: the question closes without an event because the clue is owned,
    // not because the rule could not end the board.
    tables.allRules[0].Is_End_Node = true;
    tables.allOptions = {Answer("Q1", true, "Z")};  // Z is on the board from the start
    Ask();
    const AnswerOutcome answer = board.Answer(*board.PendingAnswers()[0]);
    EXPECT_TRUE(answer.alreadyOwned);
    EXPECT_FALSE(answer.yieldedCard);
    const FinishOutcome finish = board.FinishCorrectAnswer();
    EXPECT_TRUE(finish.alreadyOwned);
    EXPECT_EQ(finish.returnedCards.size(), 2u);
    EXPECT_TRUE(OnBoard("X") && OnBoard("Y"));
    EXPECT_EQ(board.PendingRule(), nullptr) << "the question is over, with no event";
}

TEST_F(ReasoningQuestionModelTest, AnAnswerWithItsOwnClueYieldsThatClue) {
    // S has a clue row but is not a first clue, so it can only have come from the answer. It
    // replaces the rule's R instead of being added to it.
    tables.allOptions = {Answer("Q1", true, "S")};
    Ask();
    const AnswerOutcome answer = board.Answer(*board.PendingAnswers()[0]);
    EXPECT_EQ(answer.resultClueId, "S");
    board.FinishCorrectAnswer();
    EXPECT_TRUE(OnBoard("S"));
    EXPECT_FALSE(Exists("R"));
}

TEST_F(ReasoningQuestionModelTest, TheEventOfAnEndQuestionComesFromTheAnswerElseFromTheRule) {
    struct Case {
        std::string ruleEvent, answerEvent;
        std::optional<std::string> reported;
    };
    // The rule's Event_Action is also the key of its answers.
    for (const Case& c :
         {Case{"Q1", "E_ANSWER", "E_ANSWER"}, Case{"Q1", "", "Q1"}, Case{"", "", std::nullopt}}) {
        // The answer's event goes first: when the rule says Q1 and the answer E_ANSWER, E_ANSWER
        // is reported.
        SCOPED_TRACE(c.ruleEvent + "/" + c.answerEvent);
        tables.allRules[0].Is_End_Node = true;
        tables.allRules[0].Event_Action = c.ruleEvent;
        // The key has to change together with the rule's event, or PendingAnswers() would not list
        // this answer and at(0) would throw.
        tables.allOptions = {Answer(c.ruleEvent, true, "", c.answerEvent)};
        Ask();
        // The list is a temporary, but its entries are pointers, so the reference is to the row
        // itself and not into the list.
        const InferenceOptionRow& option = *board.PendingAnswers().at(0);
        board.Answer(option);
        board.FinishCorrectAnswer();
        EXPECT_EQ(board.ApplyCorrectChoiceResult(option), c.reported);
    }
}

}  // namespace
}  // namespace lantern
