/*
 * Checks what happens between a tap on a location and the end of the visit it starts. A location
 * opens its event in the panel, and the chosen option then leads through a condition branch or a
 * chance roll to another event, an outcome text, a puzzle or a closed panel. The stories are two
 * small JSON tables, and fakes stand in for the player's belongings, the saved progress, the
 * sounds and the unlock state, so that each test can set or read them. Most steps need a frame to
 * pass before the panel is looked at.
 */
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "story_scene_fixture.h"
#include "support/scene_session.h"

namespace lantern {
namespace {

using testing::FakeBelongings;
using testing::FakeProgress;
using testing::FakeSounds;

// Option numbers may have gaps. E1 has options 1, 3, 4 and 5, which the tests reach as indices 0
// to 3, so renumbering or adding an option here shifts the indices they pass.
constexpr const char* EVENTS = R"({"s": [
  {"事件ID": "E1", "事件描述内容": "地窖里很暗。", "返回状态（用于设置主场景环境）": "Night",
   "事件选项1": {"displayText": "查看", "conditionType": "Info", "conditionIds": ["InfoA", "InfoB"],
                 "hasIdBranch": "E2", "noIdBranch": "E3"},
   "事件选项3": {"displayText": "小写", "conditionType": "info", "conditionIds": ["InfoA"],
                 "hasIdBranch": "E2", "noIdBranch": "E3"},
   "事件选项4": {"displayText": "必成", "successId": "R_MUST", "successProbability": 1, "failId": "E3"},
   "事件选项5": {"displayText": "必败", "successId": "R_MUST", "successProbability": 0, "failId": "E3",
                 "failProbability": 1}},
  {"事件ID": "E2", "事件描述内容": "第二幕",
   "事件选项1": {"displayText": "半数", "successId": "R_ASK", "successProbability": 0.5},
   "事件选项2": {"displayText": "退", "successId": "R_BACK"},
   "事件选项3": {"displayText": "空分支", "conditionType": "Tool", "conditionIds": ["Tool1"]}},
  {"事件ID": "E3", "事件描述内容": "第三幕"},
  {"事件ID": "ANIM", "事件类型": "动画"},
  {"事件ID": "ANIM2", "事件类型": "动画", "后置事件ID": ["E3"]},
  {"事件ID": "PUZ", "事件描述内容": "锁",
   "事件选项1": {"displayText": "必成", "successId": "R_MUST", "successProbability": 1},
   "事件选项2": {"displayText": "解锁", "successId": "R_CODE", "successProbability": 0}}
]})";
// E2 is an id in both tables on purpose: the branch test relies on the event being the one chosen.
constexpr const char* REWARDS = R"([
  {"奖励ID": "R_MUST", "性质": "Must", "事件描述内容": "稳稳当当。"},
  {"奖励ID": "R_ASK", "性质": "Ask", "事件描述内容": "一半的运气。"},
  {"奖励ID": "R_BACK", "性质": "Back"}, {"奖励ID": "E2", "性质": "Must"},
  {"奖励ID": "R_CODE", "性质": "Puzzle-code", "跳转事件ID": "P1"}
])";

class LocationDispatch : public testing::StorySceneTest {
protected:
    void SetUp() override {
        StorySceneTest::SetUp();
        PutTable("events", EVENTS);
        PutTable("rewards", REWARDS);
        BuildScene();
        progress_.Join();
        location_ = MakeLocation("地窖", "E1");
    }
    void Open() {
        location_->HandleEvent();
        Frames(1);
    }
    // The index counts the options present, not the number in the key. An index past the end
    // throws from at().
    const OptionData& Option(std::string_view eventId, size_t index) {
        return *Event(eventId)->GetOptions().at(index);
    }
    // Goes straight to the flow and past the buttons, so the option need not belong to the event
    // on screen: some tests open E1 and then choose from E2.
    void Choose(std::string_view eventId, size_t index) {
        testing::SceneFlow()->HandleOptionSelected(Option(eventId, index), Event(eventId));
        Frames(1);
    }
    std::string Shown() const {
        return testing::SceneFlow()->Visit().currentEvent
                   ? testing::SceneFlow()->Visit().currentEvent->EventID
                   : "";
    }

    Location* location_ = nullptr;
    FakeProgress progress_;
};

TEST_F(LocationDispatch, OpeningAnEventSetsUpThePanel) {
    Open();
    EXPECT_TRUE(panelNode_->ActiveSelf());
    EXPECT_EQ(Shown(), "E1");
    EXPECT_EQ(panel_->CurrentEventID(), "E1");
    EXPECT_EQ(progress_.returnStates, std::vector<std::string>{"Night"});
    EXPECT_EQ(progress_.saves, std::vector<int>{0});  // the panel's autosave
    // An id missing from the table is reported in the log with the id in it.
    location_->SetEventID("NOPE");
    location_->HandleEvent();
    EXPECT_TRUE(Logged("未找到事件 ID：NOPE"));
}

TEST_F(LocationDispatch, ConditionBranchConsumesOnlyWhenItHolds) {
    FakeBelongings belongings;
    // E1's first option asks for both InfoA and InfoB. Holding one of the two is not enough, so
    // the noIdBranch E3 is taken and the option is not used up.
    belongings.infos = {"InfoA"};
    Open();
    Choose("E1", 0);
    EXPECT_EQ(Shown(), "E3");
    EXPECT_EQ(testing::SceneFlow()->Visit().previousEvent->EventID, "E1");
    EXPECT_TRUE(progress_.consumed.empty());

    belongings.infos = {"InfoA", "InfoB"};
    Open();
    Choose("E1", 0);
    EXPECT_EQ(Shown(), "E2");  // an id in both tables is the event
    // Used up, and saved once the chain it started is over (here: back at E1).
    EXPECT_EQ(progress_.pending, (std::vector<std::pair<std::string, int>>{{"E1", 0}}));
    EXPECT_TRUE(progress_.consumed.empty());
    // The next visit shows the used option disabled.
    Open();
    // Opening E1 again moves the used option from pending to consumed, under its index 0.
    EXPECT_EQ(progress_.consumed["E1"], std::vector<int>{0});
    ClickThroughDescription();
    EXPECT_FALSE(OptionButtons().at(0)->IsInteractable());
}

TEST_F(LocationDispatch, SecondClickOnAnOptionBeforeTheNextFrameDoesNothing) {
    // A quick double tap can deliver two clicks before the old buttons are gone: only
    // the first may act, or the option is used twice and the next event counts as
    // the one shown before itself.
    FakeBelongings belongings;
    belongings.infos = {"InfoA", "InfoB"};
    Open();
    ClickThroughDescription();
    Button* first = OptionButtons().at(0);
    // No frame runs between the two clicks, so the same button object is still there for the
    // second one, which must report false.
    ASSERT_TRUE(first->Click());
    EXPECT_FALSE(first->Click());
    Frames(1);
    EXPECT_EQ(Shown(), "E2");
    EXPECT_EQ(testing::SceneFlow()->Visit().previousEvent->EventID, "E1");
    EXPECT_EQ(progress_.pending, (std::vector<std::pair<std::string, int>>{{"E1", 0}}));
}

// The condition type is matched by case. The player holds InfoA, which the option asks for, yet
// "info" is not "Info", so the condition counts as not met.
TEST_F(LocationDispatch, LowerCaseConditionTypeFollowsTheNoBranch) {
    FakeBelongings belongings;
    belongings.infos = {"InfoA"};
    Open();
    Choose("E1", 1);  // Option3, at index 1 behind the absent Option2
    EXPECT_TRUE(Logged("未支持的条件类型：info"));
    EXPECT_EQ(Shown(), "E3");
}

TEST_F(LocationDispatch, EmptyBranchIdClosesThePanel) {
    Open();
    // This option has a Tool condition and neither branch id. With no belongings the condition
    // fails, and the missing noIdBranch leaves nowhere to go.
    Choose("E2", 2);
    EXPECT_TRUE(Logged("条件分支选项缺少跳转ID，hasCondition=False"));
    EXPECT_FALSE(panelNode_->ActiveSelf());
}

TEST_F(LocationDispatch, ChanceRoll) {
    struct Case {
        const char* name;
        const char* eventId;
        size_t option;
        // Handed out by SequenceRandom in place of real chance. A case that should not roll still
        // supplies a value, so that drawsMade can show it was left alone.
        std::vector<float> draws;
        const char* shown;  // event shown afterwards; null: no event
        size_t drawsMade;
        const char* outcome;  // the outcome text reached, or null
    };
    // A probability of 1 skips the roll, so even 0.99 is not drawn. A probability of 0 does roll,
    // and must fail even on the lowest draw, 0.0. At 0.5, a draw of 0.1 succeeds and 0.9 fails.
    const Case cases[] = {
        {"certain success draws nothing", "E1", 2, {0.99f}, nullptr, 0, "稳稳当当。"},
        {"probability 0 always fails", "E1", 3, {0.0f}, "E3", 1, nullptr},
        {"a failed half chance without fail id closes", "E2", 0, {0.9f}, nullptr, 1, nullptr},
        {"a successful half chance reaches its reward",
         "E2",
         0,
         {0.1f},
         nullptr,
         1,
         "一半的运气。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto source = std::make_unique<SequenceRandom>(c.draws);
        // Taken before the move, which empties source. The object stays alive as long as scoped
        // does, to the end of this pass of the loop.
        SequenceRandom* random = source.get();
        ScopedRandomSource scoped(std::move(source));
        testing::ShowAt(location_, Event(c.eventId));
        Frames(1);
        Choose(c.eventId, c.option);
        EXPECT_EQ(random->DrawCount(), c.drawsMade);
        // The panel stays open for either a following event or an outcome text, and closes when
        // the case expects neither.
        EXPECT_EQ(panelNode_->ActiveSelf(), c.shown != nullptr || c.outcome != nullptr);
        if (c.shown) {
            EXPECT_EQ(Shown(), c.shown);
        }
        // Pages are tested for emptiness before front() is read. Without an expected outcome the
        // comparison is with "", which an event's own description, such as E3's, does not equal.
        const bool outcomeShown = panelNode_->ActiveSelf() && !panel_->Pages().empty() &&
                                  panel_->Pages().front() == (c.outcome ? c.outcome : "");
        EXPECT_EQ(outcomeShown, c.outcome != nullptr);
        // Each case starts with the panel closed, whatever the one before left on screen.
        testing::SceneFlow()->CloseEventPanel();
    }
}

TEST_F(LocationDispatch, PuzzleIsTakenByTheProtagonistWithoutARoll) {
    FakeBelongings belongings;
    auto source = std::make_unique<SequenceRandom>(std::vector<float>{0.5f});
    SequenceRandom* random = source.get();
    ScopedRandomSource scoped(std::move(source));
    testing::ShowAt(location_, Event("PUZ"));
    Frames(1);
    // The option's successProbability is 0, so a roll would have to fail. Its reward is a puzzle,
    // which is reached with no draw made.
    Choose("PUZ", 1);
    EXPECT_EQ(random->DrawCount(), 0u);
    // The puzzle template is not part of this scene: the start stops with the panel open.
    EXPECT_TRUE(Logged("未找到拼图预制体：Prefabs/Puzzle/PuzzleCode"));
    EXPECT_TRUE(flow_->Visit().puzzle.isInPuzzle);
    EXPECT_TRUE(panelNode_->ActiveSelf());
    ASSERT_NE(testing::SceneFlow()->Visit().currentSelectedCharacter, nullptr);
    EXPECT_EQ(testing::SceneFlow()->Visit().currentSelectedCharacter->id, "role01");
    EXPECT_EQ(testing::SceneFlow()->Visit().currentSelectedTool, nullptr);

    // With no character data role01 cannot be found, and the visit ends with a log line instead of
    // a puzzle.
    belongings.characterData.clear();
    testing::ShowAt(location_, Event("PUZ"));
    Frames(1);
    Choose("PUZ", 1);
    EXPECT_TRUE(Logged("未找到ID为 role01 的角色（墨川），无法进行谜题"));
    EXPECT_FALSE(panelNode_->ActiveSelf());
}

TEST_F(LocationDispatch, BackNatureClosesAtOnceAndCloseSaves) {
    Open();
    // Opening E1 has already autosaved. Clearing the list makes the one save found below the one
    // from closing.
    progress_.saves.clear();
    Choose("E2", 1);
    EXPECT_FALSE(panelNode_->ActiveSelf());
    EXPECT_EQ(progress_.saves, std::vector<int>{0});
}

TEST_F(LocationDispatch, AnimationEvents) {
    // No HandleEvent has run yet, so the visit is claimed for the location by hand before the flow
    // goes on to ANIM2's follow-up event, E3.
    testing::SceneFlow()->ClaimVisit(location_);
    testing::SceneFlow()->ContinueAfterAnimation(Event("ANIM2"));
    Frames(1);
    EXPECT_EQ(Shown(), "E3");

    progress_.saves.clear();
    // ANIM has neither options nor a follow-up event, so once the missing video is logged the
    // panel closes, with a single save for the whole visit.
    location_->SetEventID("ANIM");
    location_->HandleEvent();
    Frames(2);
    EXPECT_TRUE(Logged("未设置视频预制体"));
    EXPECT_TRUE(Logged("动画事件没有配置选项或后续事件，直接关闭面板"));
    EXPECT_FALSE(panelNode_->ActiveSelf());
    EXPECT_EQ(progress_.saves, std::vector<int>{0});
}

// SetEventID changes the current id alone. The original is kept, and ResetEventID goes back to it.
TEST_F(LocationDispatch, EventIdOverride) {
    location_->SetEventID("E3");
    EXPECT_EQ(location_->GetCurrentEventID(), "E3");
    EXPECT_EQ(location_->GetOriginalEventID(), "E1");
    location_->ResetEventID();
    EXPECT_EQ(location_->GetCurrentEventID(), "E1");
}

// Holds the unlock state as plain sets. Unlock and Lock change a set without raising
// unlockedEvent, so a test must invoke the event itself for a location to hear of it.
struct FakeUnlocks : UnlockQueries {
    std::set<std::string, std::less<>> unlocked, pending;
    Event<const std::string&> unlockedEvent;
    int reveals = 0;
    bool IsUnlocked(std::string_view name) const override { return unlocked.contains(name); }
    bool IsPendingAnimation(std::string_view name) const override { return pending.contains(name); }
    // Counts the requests and leaves pending as it was.
    void TryPlayPendingAnimations() override { ++reveals; }
    Event<const std::string&>& OnLocationUnlocked() override { return unlockedEvent; }
    void Unlock(std::string_view name) override { unlocked.emplace(name); }
    // The sets can look up a string_view directly because of std::less<>, but erase is given a
    // real string.
    void Lock(std::string_view name) override { unlocked.erase(std::string(name)); }
    Location* FindLocation(std::string_view) const override { return nullptr; }
    // Declared last, so it registers this object after the other members are built and is
    // destroyed before them.
    SessionPartners::Registration<UnlockQueries> reg = testing::JoinScene<UnlockQueries>(this);
};

class LocationTap : public LocationDispatch {};

TEST_F(LocationTap, PressAnimationThenEvent) {
    FakeSounds sounds;
    Node* node = location_->GetNode();
    location_->OnPointerClick({});
    location_->OnPointerClick({});  // ignored while pressed
    EXPECT_TRUE(location_->IsAnimating());
    EXPECT_EQ(sounds.played, std::vector<std::string>{"Audio/SFX/点击地点"});
    // At 0.08 s the press is under way and the place is shrunk. At 0.28 s in all it is over, the
    // scale is back to 1 and the event has opened.
    RunSeconds(0.08);
    EXPECT_LT(node->localScale.x, 0.95f);
    RunSeconds(0.2);
    EXPECT_FALSE(location_->IsAnimating());
    EXPECT_FLOAT_EQ(node->localScale.x, 1);
    EXPECT_EQ(Shown(), "E1");
}

TEST_F(LocationTap, LockedLocationIgnoresTapsUntilUnlocked) {
    FakeUnlocks unlocks;
    FakeSounds sounds;
    Location* locked = MakeLocation("阁楼", "E2", true);
    auto* sprite = locked->GetComponent<SpriteRenderer>();
    EXPECT_EQ(sprite->sprite, "Arts/Locations/locked");
    EXPECT_FALSE(locked->IsTappable());
    locked->OnPointerClick({});
    // Long enough for a press to finish and open the event, had the tap been taken.
    RunSeconds(0.3);
    EXPECT_TRUE(sounds.played.empty());
    EXPECT_FALSE(panelNode_->ActiveSelf());

    // The name goes into the set before the event is raised, so that a location asking IsUnlocked
    // in answer finds it there.
    unlocks.unlocked.insert("阁楼");
    unlocks.unlockedEvent.Invoke("阁楼");
    EXPECT_TRUE(locked->IsTappable());
    EXPECT_EQ(sprite->sprite, "Arts/Locations/阁楼");
    locked->OnPointerClick({});
    RunSeconds(0.3);
    EXPECT_TRUE(panelNode_->ActiveSelf());
    // The visit is the attic's; the first location has not opened anything.
    EXPECT_EQ(testing::SceneFlow()->Visit().location.Get(), locked);
    EXPECT_EQ(Shown(), "E2");

    // A pending reveal keeps the locked look; closing the panel plays it.
    unlocks.pending.insert("阁楼");
    locked->UpdateVisibility(true);
    EXPECT_EQ(sprite->sprite, "Arts/Locations/locked");
    testing::SceneFlow()->CloseEventPanel();
    EXPECT_EQ(unlocks.reveals, 1);
}

}  // namespace
}  // namespace lantern
