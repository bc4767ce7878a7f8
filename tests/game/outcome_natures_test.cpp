// The table of outcome natures against what reads it: every nature the reward table can
// name has its row, and for each nature the dispatch (through the headless view) and
// lantern-lint do what its row says, on one small event per nature.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/authoring/content_lint.h"
#include "game/presentation/headless_event_view.h"
#include "game/story/outcome_natures.h"
#include "game/story/puzzle_kinds.h"
#include "story_scene_fixture.h"
#include "support/temp_folder.h"

namespace lantern {
namespace {

namespace fs = std::filesystem;
using Showing = HeadlessEventView::Showing;

// The ordinary outcome (no name) and every named nature.
std::vector<RewardNature> AllNatures() {
    std::vector<RewardNature> natures{RewardNature::Ordinary};
    for (const auto& name : JsonEnumNames<RewardNature>::names)
        natures.push_back(name.value);
    return natures;
}

std::string EventId(size_t i) {
    return "E_N" + std::to_string(i);
}
std::string RewardId(size_t i) {
    return "R_N" + std::to_string(i);
}

// One event per nature: a plain option leading to the nature's reward (with a chance
// above 1, which only a rolling option is warned about) and a branch leading there too
// (an error only for a reward that starts a puzzle).
std::string EventsJson() {
    std::string rows;
    const std::vector<RewardNature> natures = AllNatures();
    for (size_t i = 0; i < natures.size(); ++i) {
        if (!rows.empty()) rows += ",\n";
        rows += R"({"事件ID": ")" + EventId(i) + R"(", "事件描述内容": "门。",
   "事件选项1": {"displayText": "走", "successId": ")" +
                RewardId(i) + R"(", "successProbability": 1.5},
   "事件选项2": {"displayText": "查", "conditionType": "Info", "conditionIds": ["InfA"],
                 "hasIdBranch": ")" +
                RewardId(i) + R"(", "noIdBranch": ")" + RewardId(i) + R"("}})";
    }
    return "{\"s\": [\n" + rows + "\n]}";
}

std::string RewardsJson() {
    std::string rows;
    const std::vector<RewardNature> natures = AllNatures();
    for (size_t i = 0; i < natures.size(); ++i) {
        if (!rows.empty()) rows += ",\n";
        const bool puzzle = NatureRowOf(natures[i]).puzzle.has_value();
        rows += R"({"奖励ID": ")" + RewardId(i) + R"(", "性质": ")" +
                std::string(NatureName(natures[i])) + R"(", "事件描述内容": "结果。")" +
                (puzzle ? R"(, "跳转事件ID": "P1")" : "") + "}";
    }
    return "[\n" + rows + "\n]";
}

TEST(OutcomeNatures, EveryNatureHasARowThatHoldsTogether) {
    for (const RewardNature nature : AllNatures()) {
        const OutcomeNatureRow row = NatureRowOf(nature);
        SCOPED_TRACE(std::string(NatureName(nature)));
        // The name read from the table is the nature's own.
        if (nature != RewardNature::Ordinary) {
            EXPECT_EQ(RewardNatureName(std::string(NatureName(nature))).Kind(), nature);
        }
        // A puzzle is started by the route and opened by the continuation together.
        EXPECT_EQ(row.puzzle.has_value(), row.route == OptionRoute::Puzzle);
        EXPECT_EQ(row.puzzle.has_value(), row.continuation == NatureContinuation::OpenPuzzle);
        // Only a text that goes on to a jump has a landing other than the close.
        if (row.continuation != NatureContinuation::TextThenJump) {
            EXPECT_EQ(row.landing, NatureLanding::Close);
        }
        if (row.puzzle) {
            const PuzzleScreen* screen = PuzzleScreenOf(*row.puzzle);
            ASSERT_NE(screen, nullptr) << "no screen registered for the puzzle";
            EXPECT_FALSE(screen->templateName.empty());
            EXPECT_FALSE(PuzzleKindRowOf(*row.puzzle).missingIdMessage.empty());
        }
    }
    // One screen a kind.
    for (const PuzzleScreen* screen : PuzzleScreens())
        EXPECT_EQ(PuzzleScreenOf(screen->kind), screen);
}

class OutcomeNaturesDispatch : public testing::StorySceneTest {
protected:
    void SetUp() override {
        StorySceneTest::SetUp();
        PutTable("events", EventsJson());
        PutTable("rewards", RewardsJson());
        BuildScene();
        progress_.Join();
        belongings_.Join();
        // Made after the scene's panel: the newest view is the one the flow uses.
        view = std::make_unique<HeadlessEventView>(testing::SceneSession());
        CharacterData hero;
        hero.id = "role01";
        hero.name = "墨川";
        belongings_.characterData["role01"] = hero;
        belongings_.team = {"墨川"};
        applied_ = flow_->OnRewardApplying.Subscribe([this](const RewardRef&) { ++applied; });
    }

    int applied = 0;
    testing::FakeProgress progress_;
    testing::FakeBelongings belongings_;
    std::unique_ptr<HeadlessEventView> view;
    Connection applied_;
};

TEST_F(OutcomeNaturesDispatch, EachNatureGoesOnAsItsRowSays) {
    const std::vector<RewardNature> natures = AllNatures();
    for (size_t i = 0; i < natures.size(); ++i) {
        const OutcomeNatureRow row = NatureRowOf(natures[i]);
        SCOPED_TRACE(std::string(NatureName(natures[i])));
        flow_->CloseCurrentPuzzle();
        flow_->ResetVisit();
        applied = 0;
        progress_.pending.clear();
        flow_->ShowNextStep(Event(EventId(i)));
        ASSERT_EQ(view->Shows(), Showing::Options);
        ASSERT_TRUE(view->Choose(0));

        switch (row.route) {
            case OptionRoute::Close:
                EXPECT_FALSE(view->IsOpen());
                EXPECT_EQ(applied, 0);
                continue;  // the reward is not carried out
            case OptionRoute::Augment:
                ASSERT_EQ(view->Shows(), Showing::Augment);
                EXPECT_EQ(applied, 0);
                ASSERT_TRUE(view->ConfirmAugment());
                break;
            case OptionRoute::Puzzle:
                EXPECT_EQ(flow_->Visit().currentSelectedCharacter,
                          &belongings_.characterData["role01"]);
                break;
            case OptionRoute::RollWithBaseChance:
                break;
        }
        ASSERT_EQ(applied, 1);

        const bool usedUp = !progress_.GetConsumedIndicesForEvent(EventId(i)).empty();
        EXPECT_EQ(usedUp, row.usesUpOption);
        const bool text = view->Shows() == Showing::ContinueText;
        EXPECT_EQ(flow_->Visit().puzzle.isInPuzzle, row.puzzle.has_value());
        switch (row.continuation) {
            case NatureContinuation::ReturnToWorld:
                EXPECT_FALSE(text);
                EXPECT_FALSE(view->IsOpen());
                continue;
            case NatureContinuation::OpenPuzzle:
                EXPECT_FALSE(text);
                EXPECT_EQ(flow_->Visit().puzzle.currentPuzzleType, row.puzzle);
                EXPECT_EQ(flow_->Visit().puzzle.currentPuzzleId, "P1");
                continue;
            case NatureContinuation::TextThenEarlierOptions:
                ASSERT_TRUE(text);
                ASSERT_TRUE(view->Continue());
                EXPECT_EQ(view->Shows(), Showing::Options);
                continue;
            case NatureContinuation::TextThenEnding:
                ASSERT_TRUE(text);
                ASSERT_TRUE(view->Continue());
                EXPECT_TRUE(Logged("[StoryFlow] 结局 " + RewardId(i) + " 暂无结局面板"));
                EXPECT_FALSE(view->IsOpen());
                continue;
            case NatureContinuation::TextThenJump:
                ASSERT_TRUE(text);
                ASSERT_TRUE(view->Continue());
                break;
        }
        // No jump and no sub-map: the row's landing.
        switch (row.landing) {
            case NatureLanding::Close:
                EXPECT_FALSE(view->IsOpen());
                break;
            case NatureLanding::OptionsOfItsEvent:
            case NatureLanding::OptionsOnScreen:
                EXPECT_EQ(view->Shows(), Showing::Options);
                EXPECT_EQ(view->ShownEvent(), Event(EventId(i)));
                EXPECT_TRUE(view->IsConsumed(0));
                break;
        }
    }
}

TEST(OutcomeNaturesLint, TheChecksReadTheRowOfEachNature) {
    const TempFolder root;
    const fs::path folder = root.Path() / "natures";
    fs::copy(fs::path(LANTERN_TEST_DATA_DIR) / "lint" / "base", folder,
             fs::copy_options::recursive);
    std::ofstream(folder / "Data" / "events.json") << EventsJson();
    std::ofstream(folder / "Data" / "rewards.json") << RewardsJson();
    const LintReport report = LintContentFolder(folder);
    auto found = [&](const std::string& id, std::string_view problem) {
        for (const LintFinding& f : report.Findings())
            if (f.id == id && f.problem.find(problem) != std::string::npos) return true;
        return false;
    };
    const std::vector<RewardNature> natures = AllNatures();
    for (size_t i = 0; i < natures.size(); ++i) {
        const OutcomeNatureRow row = NatureRowOf(natures[i]);
        SCOPED_TRACE(std::string(NatureName(natures[i])));
        EXPECT_EQ(found(EventId(i), "successProbability: 1.5 is above 1"), RouteRolls(row.route));
        EXPECT_EQ(found(EventId(i), "starts a puzzle from a condition branch"),
                  row.puzzle.has_value());
        // A puzzle's id is held against its own table, a jump against the events.
        EXPECT_EQ(found(RewardId(i), "P1 is no row of PasswordTable.json"),
                  row.puzzle == PuzzleKind::Password);
        EXPECT_EQ(found(RewardId(i), "P1 has no rules in InferenceData.json"),
                  row.puzzle == PuzzleKind::Reasoning);
    }
}

}  // namespace
}  // namespace lantern
