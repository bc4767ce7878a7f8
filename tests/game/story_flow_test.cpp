// The story flow driven through the headless view: the whole dispatch with no panel,
// no typing and no frames.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/random.h"
#include "game/party/info_spawner.h"
#include "game/presentation/event_panel_controller.h"
#include "game/presentation/headless_event_view.h"
#include "game/presentation/story_markup.h"
#include "game/presentation/text_paging.h"
#include "game/scenes/game_scene.h"
#include "story_scene_fixture.h"
#include "support/scene_session.h"

namespace lantern {
namespace {

using testing::FakeBelongings;
using testing::FakeProgress;

struct SaveCounter : SaveSlots {
    int saves = 0;
    void SaveToSlot(int slot) override { saves += slot == 0; }
    Collaborator<SaveSlots>::Registration reg = Collaborator<SaveSlots>::Register(this);
};

// ---- The bundled chapter's first visit

class BundledFirstVisit : public testing::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        Storage::SetContentRoot(LANTERN_CONTENT_DIR);
        Resources::ClearCache();
        Templates::Clear();
        RegisterGameScene();
        BuildGameScene(SceneRoot());  // and not a single frame after it
    }
    void TearDown() override {
        Templates::Clear();
        Resources::ClearCache();
        HeadlessTest::TearDown();
    }
};

TEST_F(BundledFirstVisit, TapPagesOptionNextEventClose) {
    HeadlessEventView view(testing::SceneSession());
    SaveCounter saves;
    Node* shopNode = Find("WorldMap/灯笼铺");
    ASSERT_NE(shopNode, nullptr);
    Location* shop = shopNode->GetComponent<Location>();
    ASSERT_NE(shop, nullptr);
    const EventRef first = testing::SceneEvents()->GetEventById(shop->GetCurrentEventID());
    ASSERT_NE(first, nullptr);

    shop->ExecuteClickAction();  // what the tap does once its press animation is over
    ASSERT_TRUE(view.IsOpen());
    EXPECT_EQ(view.ShownEvent(), first);
    EXPECT_EQ(testing::SceneFlow()->Visit().currentEvent, first);
    EXPECT_EQ(saves.saves, 1);
    // The pages the panel types, all read at once.
    const auto pages = view.Pages();
    EXPECT_EQ(pages, SplitTextIntoPages(ParseCustomMarkup(first->Description), MAX_LINES_NO_OPTIONS,
                                        false));
    EXPECT_GT(pages.size(), 1u);

    // The first option asks about an information item the new game does not hold yet,
    // so its other branch leads on, in the same view.
    ASSERT_EQ(view.Options(), first->GetOptions());
    const OptionData& ask = *view.Options().at(0);
    ASSERT_EQ(ask.conditionType.Kind(), ConditionType::Info);
    ASSERT_FALSE(ask.conditionIds.empty());
    ASSERT_FALSE(testing::InScene<InfoSpawner>()->HasOwnedSubInfo(ask.conditionIds.front()));
    ASSERT_TRUE(view.Choose(0));
    const EventRef next = view.ShownEvent();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->EventID, ask.noIdBranch);
    EXPECT_EQ(testing::SceneFlow()->Visit().previousEvent, first);
    EXPECT_EQ(view.EventsShown(), 2);
    EXPECT_EQ(saves.saves, 2);

    // Its option that leads back to the map — an outcome of nature "Back" or "mainmap",
    // neither of which shows a text — closes the visit.
    size_t leave = next->GetOptions().size();
    for (size_t i = 0; i < next->GetOptions().size(); ++i) {
        const RewardRef success =
            testing::SceneEvents()->GetRewardById(next->GetOptions()[i]->successId);
        if (success &&
            (success->Nature == RewardNature::Back || success->Nature == RewardNature::MainMap))
            leave = i;
    }
    ASSERT_LT(leave, next->GetOptions().size());
    ASSERT_TRUE(view.Choose(leave));
    EXPECT_FALSE(view.IsOpen());
    EXPECT_EQ(view.Closes(), 1);
    EXPECT_EQ(saves.saves, 3);  // once per event shown, once for the close
    // The panel on screen was never touched.
    EXPECT_FALSE(Find("MainCanvas/EventPanel")->ActiveSelf());
}

// ---- The dispatch on small tables

constexpr const char* EVENTS = R"({"s": [
  {"事件ID": "E1", "事件描述内容": "门后有光。",
   "事件选项1": {"displayText": "推门", "attribute": "力量", "successId": "R_OK",
                 "successProbability": 0.2, "failId": "E2"},
   "事件选项2": {"displayText": "快走", "successId": "R_ASK", "successProbability": 0.5}},
  {"事件ID": "E2", "事件描述内容": "门关上了。",
   "事件选项1": {"displayText": "回头", "successId": "R_BACK"}}
]})";
constexpr const char* REWARDS = R"([
  {"奖励ID": "R_OK", "性质": "Plain"}, {"奖励ID": "R_ASK", "性质": "Ask"},
  {"奖励ID": "R_BACK", "性质": "Back"}
])";

class HeadlessDispatch : public testing::StorySceneTest {
protected:
    void SetUp() override {
        StorySceneTest::SetUp();
        PutTable("events", EVENTS);
        PutTable("rewards", REWARDS);
        BuildScene();
        progress_.Join();
        location_ = MakeLocation("门", "E1");
        view_ = std::make_unique<HeadlessEventView>(testing::SceneSession());
    }
    Location* location_ = nullptr;
    FakeProgress progress_;
    std::unique_ptr<HeadlessEventView> view_;
};

TEST_F(HeadlessDispatch, AugmentConfirmRollsTheAdjustedChanceWithTheAssignedMember) {
    FakeBelongings belongings;
    // A strength skill worth 40 points that costs 3 HP, and no name of its own.
    CharacterData& hero = belongings.characterData.at("role01");
    hero.skillType = "力量";
    hero.initialSkillProbability = 40;
    belongings.skillCosts["墨川"] = 3;
    flow_->Model().SetSkillUnlocked(true);
    const CharacterData& member = hero;
    auto source = std::make_unique<SequenceRandom>(std::vector<float>{0.5f, 0.5f});
    SequenceRandom* random = source.get();
    ScopedRandomSource scoped(std::move(source));

    location_->HandleEvent();
    ASSERT_TRUE(view_->Choose(0));  // an ordinary outcome: the augment step
    ASSERT_EQ(view_->Shows(), HeadlessEventView::Showing::Augment);
    EXPECT_EQ(view_->AugmentOption(), Event("E1")->GetOptions()[0]);

    // Cancelled: back to the list; the member left in the slot still counts for a
    // roll without the augment step.
    ASSERT_TRUE(view_->CancelAugment({&member, nullptr}));
    ASSERT_EQ(view_->Shows(), HeadlessEventView::Showing::Options);
    ASSERT_TRUE(view_->Choose(1));  // "Ask": the base chance, 0.5 against a draw of 0.5
    EXPECT_EQ(random->DrawCount(), 1u);
    EXPECT_FALSE(view_->IsOpen());  // failed, and no fail id
    EXPECT_EQ(testing::SceneFlow()->Visit().currentSelectedCharacter, &member);

    location_->HandleEvent();
    ASSERT_TRUE(view_->Choose(0));
    // The flow raises 0.2 to 0.6 with the member's skill, which beats the draw of 0.5.
    ASSERT_TRUE(view_->ConfirmAugment({&member, nullptr}));
    EXPECT_EQ(random->DrawCount(), 2u);
    // The ordinary outcome of an augment: its header and the HP the member's skill
    // cost (named after the member, who has no skill name), then the close.
    ASSERT_EQ(view_->Shows(), HeadlessEventView::Showing::ContinueText);
    EXPECT_EQ(view_->ContinueText(),
              "\n<color=#015D71><size=35>行动成功</size></color>"
              "\n<color=#015D71><size=35>【墨川】生效 心力-3</size></color>");
    EXPECT_EQ(flow_->Visit().lastSkillCostPaid, 3);
    EXPECT_EQ(testing::SceneFlow()->Visit().currentSelectedCharacter, &member);
    ASSERT_TRUE(view_->Continue());
    EXPECT_FALSE(view_->IsOpen());
    // Closing the visit empties the slots.
    EXPECT_EQ(flow_->Visit().augmentSlots.member, nullptr);
}

TEST_F(HeadlessDispatch, OneSavePerEventShownAndPerClose) {
    auto source = std::make_unique<SequenceRandom>(std::vector<float>{0.9f});
    ScopedRandomSource scoped(std::move(source));
    location_->HandleEvent();
    ASSERT_TRUE(view_->Choose(0));
    ASSERT_TRUE(view_->ConfirmAugment());  // the base 0.2 fails: the fail id is the next event
    EXPECT_EQ(view_->ShownEvent(), Event("E2"));
    EXPECT_EQ(progress_.saves, (std::vector<int>{0, 0}));
    ASSERT_TRUE(view_->Choose(0));  // "Back"
    EXPECT_EQ(progress_.saves, (std::vector<int>{0, 0, 0}));
    EXPECT_FALSE(view_->Choose(0));  // nothing on offer any more
}

TEST_F(HeadlessDispatch, ContinueTextRunsItsContinuationOnceOrAtOnceWhenBlank) {
    location_->HandleEvent();
    int continued = 0;
    flow_->ShowDescriptionWithContinue(
        "结果", [&] { ++continued; }, NegativeEffectsInfo{-3, 0, ""}, "");
    ASSERT_EQ(view_->Shows(), HeadlessEventView::Showing::ContinueText);
    EXPECT_EQ(view_->ContinueText(), "结果\n<color=#015D71><size=35>扣除心力-3</size></color>");
    EXPECT_TRUE(view_->Continue());
    EXPECT_FALSE(view_->Continue());
    EXPECT_EQ(continued, 1);
    flow_->ShowDescriptionWithContinue(
        "\u3000", [&] { ++continued; }, std::nullopt, "");
    EXPECT_EQ(continued, 2);
}

// A death inside an outcome is revived onto the event on screen: the event takes the
// panel from the outcome's continue text, and the outcome's rest (with what it holds)
// is dropped rather than kept for a later click.
TEST_F(HeadlessDispatch, AnEventShownOverAContinueTextDropsItsContinuation) {
    location_->HandleEvent();
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> watch = held;
    flow_->ShowDescriptionWithContinue(
        "结果", [held] { ++*held; }, std::nullopt, "");
    held.reset();
    ASSERT_EQ(view_->Shows(), HeadlessEventView::Showing::ContinueText);
    flow_->ShowNextStep(Event("E1"));
    EXPECT_EQ(view_->Shows(), HeadlessEventView::Showing::Options);
    EXPECT_FALSE(flow_->Visit().pendingContinue);
    EXPECT_TRUE(watch.expired());
}

TEST_F(HeadlessDispatch, OnlyTheNewestViewServes) {
    view_.reset();
    // Registrations do not stack: with the headless view gone there is no view until
    // the panel registers again, as a new panel does when it wakes.
    location_->HandleEvent();
    EXPECT_TRUE(Logged("第一次：eventPanelController 为空，无法显示事件面板"));
    HeadlessEventView second(testing::SceneSession());
    location_->HandleEvent();
    EXPECT_TRUE(second.IsOpen());
    EXPECT_FALSE(panelNode_->ActiveSelf());
}

// ---- The story model

TEST_F(HeadlessDispatch, OverridesAndTheSkillFlagLiveInTheModel) {
    StoryModel& model = flow_->Model();
    location_->SetEventID("E2");
    EXPECT_EQ(location_->GetCurrentEventID(), "E2");
    EXPECT_EQ(location_->GetOriginalEventID(), "E1");
    EXPECT_EQ(model.CaptureOverrides(), (std::vector<LocationEventOverride>{{"门", "E2"}}));
    location_->HandleEvent();
    EXPECT_EQ(view_->ShownEvent(), Event("E2"));

    // Placing the event it started with is no override at all.
    location_->SetEventID("E1");
    EXPECT_TRUE(model.CaptureOverrides().empty());

    model.RestoreOverrides({{"门", "E2"}, {"", "E9"}, {"别处", ""}, {"门", "E1x"}});
    EXPECT_EQ(location_->GetCurrentEventID(), "E1x");
    EXPECT_EQ(model.CaptureOverrides().size(), 1u);
    location_->ResetEventID();
    EXPECT_EQ(location_->GetCurrentEventID(), "E1");

    EXPECT_FALSE(testing::SceneFlow()->Model().SkillUnlocked());
    testing::SceneFlow()->Model().SetSkillUnlocked(true);
    EXPECT_TRUE(model.SkillUnlocked());
    model.SetEventOverride("门", "E2", "E1");
    model.ResetForNewGame();
    EXPECT_FALSE(testing::SceneFlow()->Model().SkillUnlocked());
    EXPECT_TRUE(model.CaptureOverrides().empty());
}

}  // namespace
}  // namespace lantern
