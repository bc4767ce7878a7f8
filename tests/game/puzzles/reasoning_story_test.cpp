// The deduction board as the story starts it: an outcome of nature "Puzzle-reasoning"
// opens the real board under the main UI root with the protagonist, and solving it
// shows the board's event in the view and leaves no puzzle open.
#include <gtest/gtest.h>

#include "../story_scene_fixture.h"
#include "engine/ui/ui_query.h"
#include "game/presentation/headless_event_view.h"
#include "game/puzzles/reasoning_puzzle_controller.h"
#include "game/templates/reasoning_templates.h"
#include "support/scene_session.h"

namespace lantern {
namespace {

// E1's single option leads to R_LOGIC with probability 1. E_DONE has no options, and nothing in
// these events or rewards points to it: only the board's rule names it, so seeing it shown proves
// the board was solved.
constexpr const char* EVENTS = R"({"s": [
  {"事件ID": "E1", "事件描述内容": "桌上摊着线索。",
   "事件选项1": {"displayText": "想一想", "successId": "R_LOGIC", "successProbability": 1}},
  {"事件ID": "E_DONE", "事件描述内容": "想通了。"}
]})";
// The jump target "G" is no event of the table above; it matches the Logic_Group_ID of the rule
// below, which is how the outcome picks its board.
constexpr const char* REWARDS = R"([
  {"奖励ID": "R_LOGIC", "性质": "Puzzle-reasoning", "跳转事件ID": "G"}
])";
// One rule is the whole puzzle: X and Y combine into R, an end node, whose Event_Action names the
// event to show.
constexpr const char* RULES = R"([
  {"Logic_ID": "L1", "Logic_Group_ID": "G", "Clue_A_ID": "X", "Clue_B_ID": "Y",
   "Result_Clue_ID": "R", "Is_End_Node": true, "Event_Action": "E_DONE"}])";
constexpr const char* CLUES = R"([
  {"Inf_ID": "X", "Logic_Content": "线索甲", "Is_First_Node": true},
  {"Inf_ID": "Y", "Logic_Content": "线索乙", "Is_First_Node": true},
  {"Inf_ID": "R", "Logic_Content": "结论"}])";

class ReasoningStoryTest : public testing::StorySceneTest {
protected:
    void SetUp() override {
        StorySceneTest::SetUp();
        RegisterReasoningTemplates();
        PutTable("events", EVENTS);
        PutTable("rewards", REWARDS);
        PutTable("InferenceData", RULES);
        PutTable("InferenceInfo", CLUES);
        BuildScene();
        belongings_.Join();
        progress_.Join();
        belongings_.team = {"墨川"};
        location_ = MakeLocation("台底", "E1");
        view_ = std::make_unique<HeadlessEventView>(testing::SceneSession());
    }
    // Goes through the node's place on the screen instead of calling a handler, so the node has to
    // be found there. A failed assertion leaves only this helper, and the calling test goes on.
    void Tap(Node* node) {
        Vec2 at;
        ASSERT_TRUE(ui_query::ScreenCenterOf(node, at));
        TapAt(at.x, at.y);
        Frames(1);
    }

    testing::FakeBelongings belongings_;
    testing::FakeProgress progress_;
    Location* location_ = nullptr;
    std::unique_ptr<HeadlessEventView> view_;
};

TEST_F(ReasoningStoryTest, AnOutcomeOpensTheBoardAndItsSolutionShowsTheEvent) {
    location_->HandleEvent();
    const EventRef e1 = testing::SceneEvents()->GetEventById("E1");
    flow_->SetResolvingHelp(belongings_.GetCharacterDataById("role01"));
    // The outcome is handed to the flow directly, with role01 already set as the helper, so the
    // test depends on no tap on E1's option.
    flow_->HandleReward(testing::SceneEvents()->GetRewardById("R_LOGIC"), e1,
                        e1->GetOptions().at(0), true, false);
    Node* instance = Find("MainCanvas/PuzzleReasoning");
    ASSERT_NE(instance, nullptr);
    // The flow's visit must refer to the very node found under the canvas, not to a second board.
    EXPECT_EQ(flow_->Visit().puzzle.instance.Get(), instance);
    EXPECT_FALSE(view_->IsOpen()) << "the event panel closes for the board";
    Frames(1);

    auto* board = instance->GetComponent<PuzzleReasoningController>();
    Tap(board->CardShowing("X")->GetNode());
    Tap(board->CardShowing("Y")->GetNode());
    Tap(board->combineButton->GetNode());
    EXPECT_EQ(view_->ShownEvent(), testing::SceneEvents()->GetEventById("E_DONE"));
    // Tap has already run one frame, after which the visit must have let go of the board. The
    // lookup by path waits one frame more, so the node itself may leave the tree later.
    EXPECT_FALSE(flow_->Visit().puzzle.instance);
    Frames(1);
    EXPECT_EQ(Find("MainCanvas/PuzzleReasoning"), nullptr);
}

}  // namespace
}  // namespace lantern
