// Outcomes carried out through the headless view: the effects in their order (a death
// in the middle of them), the continuation of every nature, jumps that fail, videos,
// puzzles, endings, the outcome text with its lines, and the views of what was gained.
#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/core/random.h"
#include "game/presentation/headless_event_view.h"
#include "game/story/location_unlock_manager.h"
#include "game/story/puzzle_controllers.h"
#include "game/story/reward_application.h"
#include "game/story/tool_data.h"
#include "game/story/video_playback.h"
#include "story_scene_fixture.h"
#include "support/scene_session.h"

namespace lantern {
namespace {

using testing::FakeBelongings;
using testing::FakeProgress;
using Showing = HeadlessEventView::Showing;

// Index 0 of E1's options is the "Must" one, index 1 the one Apply uses. E_LOCKED needs an
// information id that no test grants. E_POST and E_POST2 both name 后门, one as the secondary and
// one as the primary place, so they compete for one location; E_NOWHERE names a place the scene
// does not have.
constexpr const char* EVENTS = R"({"s": [
  {"事件ID": "E1", "事件描述内容": "门后有光。",
   "事件选项1": {"displayText": "推门", "successId": "R_MUST", "successProbability": 1},
   "事件选项2": {"displayText": "搜", "attribute": "观察", "successId": "R_PLAIN",
                 "successProbability": 1}},
  {"事件ID": "E2", "事件描述内容": "屋里很冷。",
   "事件选项1": {"displayText": "坐下", "successId": "R_BACK"}},
  {"事件ID": "E_LOCKED", "是否需要前置信息才能开启事件": ["InfNone"], "事件描述内容": "锁着。"},
  {"事件ID": "E_POST", "事件地点": {"type": "C", "primary": "院子", "secondary": "后门"},
   "事件描述内容": "后门有人。"},
  {"事件ID": "E_POST2", "事件地点": {"type": "A", "primary": "后门"}, "事件描述内容": "又有人。"},
  {"事件ID": "E_NOWHERE", "事件地点": {"type": "A", "primary": "无此地"}, "事件描述内容": "空。"},
  {"事件ID": "R1D1E05B", "是否需要前置信息才能开启事件": ["role02"],
   "事件地点": {"type": "A", "primary": "后门"}, "事件描述内容": "打烊以后。"},
  {"事件ID": "R1D1E04A", "事件描述内容": "院子里有个马桶。",
   "事件选项1": {"displayText": "掏马桶", "attribute": "力量", "successId": "R_PLAIN",
                 "successProbability": 1}},
  {"事件ID": "ANIM", "事件类型": "动画", "后置事件ID": ["R_SINGLE"]}
]})";

constexpr const char* REWARDS = R"([
  {"奖励ID": "R_BACK", "性质": "Back"},
  {"奖励ID": "R_MUST", "性质": "Must", "事件描述内容": "门开了。"},
  {"奖励ID": "R_PLAIN", "事件描述内容": "{CharacterName}用{ToolName}撬开了{CharacterName}的箱子。"},
  {"奖励ID": "R_DEATH", "事件描述内容": "房梁塌了。",
   "角色属性增减": {"Symbol": "-", "Value": 50, "AttributeId": "HP"},
   "技能消耗增减": {"Symbol": "+", "Value": 1}, "角色增减": {"Symbol": "+", "RoleId": "role02"},
   "后置事件ID": ["", "E_MISSING", "E_LOCKED", "E_NOWHERE", "E_POST", "E_POST2"]},
  {"奖励ID": "R_J_SINGLE", "性质": "Single", "事件描述内容": "走。", "跳转事件ID": "E_LOCKED", "移动": "Park"},
  {"奖励ID": "R_J_ASK", "性质": "Ask", "事件描述内容": "走。", "跳转事件ID": "E_LOCKED", "移动": "Park"},
  {"奖励ID": "R_J_PLAIN", "事件描述内容": "走。", "跳转事件ID": "E_LOCKED", "移动": "Park"},
  {"奖励ID": "R_X_SINGLE", "性质": "Single", "事件描述内容": "走。", "跳转事件ID": "NOPE"},
  {"奖励ID": "R_X_ASK", "性质": "Ask", "事件描述内容": "走。", "跳转事件ID": "NOPE"},
  {"奖励ID": "R_X_PLAIN", "事件描述内容": "走。", "跳转事件ID": "NOPE"},
  {"奖励ID": "R_OK_PLAIN", "事件描述内容": "走。", "跳转事件ID": "E2", "移动": "Park"},
  {"奖励ID": "R_MOVE", "性质": "Single", "事件描述内容": "走。", "移动": "Park"},
  {"奖励ID": "R_STAY_SINGLE", "性质": "Single", "事件描述内容": "留。"},
  {"奖励ID": "R_STAY_ASK", "性质": "Ask", "事件描述内容": "留。"},
  {"奖励ID": "R_STAY_PLAIN", "事件描述内容": "留。"},
  {"奖励ID": "R_VIDEO", "性质": "mainmap", "视频播放": "V1"},
  {"奖励ID": "R_MAP", "性质": "mainmap", "事件描述内容": "不会显示。", "跳转事件ID": "E2"},
  {"奖励ID": "R_TOOL", "事件描述内容": "一把锤子。", "工具增减": {"Symbol": "+", "ToolId": "T1"}},
  {"奖励ID": "R_BOTH", "事件描述内容": "都有。", "信息获得": {"Symbol": "+", "InfoId": "InfA"},
   "工具增减": {"Symbol": "+", "ToolId": "T2"}, "角色增减": {"Symbol": "+", "RoleId": "role02"}},
  {"奖励ID": "R_JOIN", "事件描述内容": "来人。", "角色增减": {"Symbol": "+", "RoleId": "role02"}},
  {"奖励ID": "R_LOSE", "事件描述内容": "丢了。", "信息获得": {"Symbol": "-", "InfoId": "InfA"},
   "工具增减": {"Symbol": "-", "ToolId": "T1"}, "角色增减": {"Symbol": "-", "RoleId": "role02"}},
  {"奖励ID": "R_NOBODY", "事件描述内容": "谁？", "角色增减": {"Symbol": "+", "RoleId": "role99"}},
  {"奖励ID": "R_SINGLE", "性质": "Single", "事件描述内容": "动画之后。"},
  {"奖励ID": "R_SKILL", "事件描述内容": "夜深了。", "后置事件ID": ["R1D1E05B"]},
  {"奖励ID": "R_CODE", "性质": "Puzzle-code"},
  {"奖励ID": "R_LOGIC", "性质": "Puzzle-reasoning"},
  {"奖励ID": "R_CODE_OK", "性质": "Puzzle-code", "跳转事件ID": "P1"},
  {"奖励ID": "R_LOGIC_OK", "性质": "Puzzle-reasoning", "跳转事件ID": "G1"},
  {"奖励ID": "R_MORE", "性质": "More", "事件描述内容": "再想想。", "跳转事件ID": "E2"},
  {"奖励ID": "R_END", "性质": "End", "事件描述内容": "完。", "跳转事件ID": "E2"},
  {"奖励ID": "R_END_LOUD", "性质": "End", "事件描述内容": "灯灭了。",
   "信息获得": {"Symbol": "+", "InfoId": "InfA"}, "工具增减": {"Symbol": "-", "ToolId": "T1"},
   "角色属性增减": {"Symbol": "-", "Value": 3, "AttributeId": "HP"},
   "角色增减": {"Symbol": "-", "RoleId": "role02"}}
])";

struct FakeMaps : MapNavigator {
    std::vector<std::string> calls;
    void EnterSubMap(Node*) override { calls.push_back("EnterSubMap object"); }
    void EnterSubMap(std::string_view name) override {
        calls.push_back("EnterSubMap " + std::string(name));
    }
    void ReturnToWorld() override { calls.push_back("ReturnToWorld"); }
    bool IsInWorldMap() const override { return true; }
    std::string GetCurrentMapName() const override { return "World"; }
    Node* GetCurrentMapRoot() const override { return nullptr; }
    SessionPartners::Registration<MapNavigator> reg = testing::JoinScene<MapNavigator>(this);
};

struct FakePrompts : PromptBanner {
    std::vector<std::string> shown;
    void ShowById(std::string_view id) override { shown.emplace_back(id); }
    SessionPartners::Registration<PromptBanner> reg = testing::JoinScene<PromptBanner>(this);
};

// Records what the team had seen when the death arrived.
struct FakeDeath : DeathHandler {
    explicit FakeDeath(const FakeBelongings& team) : team(team) {}
    const FakeBelongings& team;
    std::vector<std::string> callsAtDeath;
    int deaths = 0;
    void OnCharacterDied() override {
        ++deaths;
        callsAtDeath = team.calls;
    }
    SessionPartners::Registration<DeathHandler> reg = testing::JoinScene<DeathHandler>(this);
};

// A file exists when its full path is in the set. The path is built from the name as given, so the
// ".mp4" in the expected paths is added by the flow, not here.
struct FakeVideos : VideoFiles {
    std::set<std::string> present;
    std::string GetVideoPath(std::string_view name) const override {
        return "/videos/" + std::string(name);
    }
    bool VideoFileExists(const std::string& path) const override { return present.contains(path); }
    Collaborator<VideoFiles>::Registration reg = Collaborator<VideoFiles>::Register(this);
};

// The video player template's component: plays until the test completes `playing`.
struct FakeVideoPlayer : Component, VideoPlayback {
    // The template creates the component inside the flow's call, so the test has no instance to
    // prepare beforehand; static members let it read and steer the player. They outlive a test,
    // which is why the list is cleared before use.
    static inline std::vector<std::string> played;
    static inline Async<bool> playing;
    Async<bool> PlayAsync(const std::string& path, bool allowSkip) override {
        // The suffix makes the skip flag visible in the record: the plain path expected by the
        // video test means the flow asked for a video that can't be skipped.
        played.push_back(path + (allowSkip ? " skippable" : ""));
        // A fresh pending result for each play; the test completes it through the static member,
        // and the flow waiting on the returned one goes on.
        playing = Async<bool>();
        return playing;
    }
};

// Initialize just keeps what the flow passed in. The puzzle never solves itself: the test raises
// OnSuccess with the event id it wants.
struct FakeCodePuzzle : Component, PasswordPuzzle {
    std::string id;
    const CharacterData* character = nullptr;
    void Initialize(const std::string& puzzleId, const CharacterData* who) override {
        id = puzzleId;
        character = who;
    }
};

class RewardApplicationTest : public testing::StorySceneTest {
protected:
    void SetUp() override {
        StorySceneTest::SetUp();
        PutTable("events", EVENTS);
        PutTable("rewards", REWARDS);
        BuildScene();
        location_ = MakeLocation("门", "E1");
        backDoor_ = MakeLocation("后门", "E9");
        MakeNode("LocationUnlockManager")->AddComponent<LocationUnlockManager>();
        CharacterData xiaoman;
        xiaoman.id = "role02";
        xiaoman.name = "林小满";
        xiaoman.skillName = "察言观色";
        belongings_.characterData["role02"] = xiaoman;
        belongings_.team = {"墨川"};
        view_ = std::make_unique<HeadlessEventView>(testing::SceneSession());
        progress_.Join();
        belongings_.Join();
        maps_.reg = testing::JoinScene<MapNavigator>(&maps_);
        location_->HandleEvent();  // the visit on screen: E1
    }

    RewardRef Reward(std::string_view id) const {
        return testing::SceneEvents()->GetRewardById(id);
    }
    const OptionData* Option(std::string_view eventId, size_t index) const {
        return Event(eventId)->GetOptions().at(index);
    }
    // An outcome of E1's second option, as after a confirmed augment when `fromAugment`.
    void Apply(std::string_view rewardId, bool isSuccess = true, bool fromAugment = false) {
        flow_->HandleReward(Reward(rewardId), Event("E1"), Option("E1", 1), isSuccess, fromAugment);
    }
    const CharacterData& Member(std::string_view id) {
        return belongings_.characterData.at(std::string(id));
    }
    static std::string Line(std::string_view text) {
        return "\n<color=#015D71><size=35>" + std::string(text) + "</size></color>";
    }

    FakeProgress progress_;
    FakeBelongings belongings_;
    FakeMaps maps_;
    Location* location_ = nullptr;
    Location* backDoor_ = nullptr;
    std::unique_ptr<HeadlessEventView> view_;
};

// ---- Step A

TEST_F(RewardApplicationTest, DeathInTheMiddleOfTheEffectsLeavesTheRestAndTheTextToFollow) {
    FakeDeath death(belongings_);
    flow_->SetResolvingHelp(&Member("role02"));
    Apply("R_DEATH");

    // HP 30 − 50 stops at 0; the handler ran inside that step, before the rest.
    EXPECT_EQ(belongings_.hp, 0);
    EXPECT_EQ(death.deaths, 1);
    EXPECT_EQ(death.callsAtDeath, std::vector<std::string>{"SetHp 墨川 0"});
    EXPECT_EQ(belongings_.calls,
              (std::vector<std::string>{"SetHp 墨川 0", "SkillCost 林小满 1", "Join 林小满"}));
    // Post events: an empty id is skipped, a missing one warned, a locked one and one
    // without a place passed over; the last for a place wins.
    EXPECT_TRUE(Logged("后置事件ID [E_MISSING] 对应的事件数据不存在"));
    EXPECT_TRUE(Logged("条件不满足：InfNone"));
    EXPECT_EQ(backDoor_->GetCurrentEventID(), "E_POST2");
    // The text: the HP change and the new member, with the HP the text reports.
    ASSERT_EQ(view_->Shows(), Showing::ContinueText);
    EXPECT_EQ(view_->ContinueText(), "房梁塌了。" + Line("林小满加入队伍") + Line("扣除心力-50"));
    ASSERT_TRUE(view_->Continue());
    EXPECT_FALSE(view_->IsOpen());
    EXPECT_TRUE(belongings_.Called("ShowCharacterDetail 林小满"));
}

TEST_F(RewardApplicationTest, TheDeathNotificationReachesTheFlowOnlyWhenAHandlerIsThere) {
    // A visit claims the team's death slot; without a handler the death is only noted.
    ASSERT_TRUE(belongings_.deathCallback);
    Apply("R_DEATH");
    EXPECT_TRUE(Logged("[StoryFlow] 墨川心力耗尽，尚无复活流程接手"));
    // A death with nobody to take it is a normal state for the flow, so nothing at error level may
    // be logged.
    EXPECT_FALSE(LoggedAtLeast(LogLevel::Error));
}

TEST_F(RewardApplicationTest, LossesAndAMissingMember) {
    belongings_.tools = {"T1"};
    belongings_.infos = {"InfA"};
    belongings_.team.insert("林小满");
    Apply("R_LOSE");
    // Effects run as information, tool, member, whereas the text below names the tool before the
    // information. Both orders are pinned here.
    EXPECT_EQ(belongings_.calls,
              (std::vector<std::string>{"RemoveInfo InfA", "RemoveTool T1", "Leave 林小满"}));
    EXPECT_EQ(view_->ContinueText(),
              "丢了。" + Line("失去工具") + Line("失去信息") + Line("林小满离开队伍"));
    ASSERT_TRUE(view_->Continue());
    EXPECT_EQ(belongings_.calls.size(), 3u);  // nothing gained, nothing shown

    Apply("R_NOBODY");
    EXPECT_TRUE(Logged("角色增减：未找到 ID 为 role99 的角色数据"));
    // Without character data the line falls back to the bare id, and the outcome still shows its
    // text.
    EXPECT_EQ(view_->ContinueText(), "谁？" + Line("role99加入队伍"));
}

TEST_F(RewardApplicationTest, PlaceholdersTakeTheAssignedMemberAndTool) {
    ToolRow hammer;
    hammer.Name = "铁锤";
    Apply("R_PLAIN");
    EXPECT_EQ(view_->ContinueText(), "{CharacterName}用{ToolName}撬开了{CharacterName}的箱子。");
    flow_->SetResolvingHelp(&Member("role02"), &hammer, 2);
    Apply("R_PLAIN", false, true);
    EXPECT_EQ(view_->ContinueText(), "林小满用铁锤撬开了林小满的箱子。" + Line("行动失败") +
                                         Line("【察言观色】生效 心力-2"));
}

// ---- Step B and the after-text step

TEST_F(RewardApplicationTest, AfterTheText) {
    // The visit shows E2 now; the outcome belongs to E1's option.
    flow_->ShowNextStep(Event("E2"));
    struct Case {
        const char* reward;
        const char* log;    // written on the continue click; null: none
        const char* shown;  // the options on offer afterwards; null: the view closed
        const char* map;    // the map call made; null: none
    };
    const Case cases[] = {
        {"R_J_SINGLE", "跳转事件 E_LOCKED 前置条件不满足，返回当前事件选项列表", "E1", nullptr},
        {"R_J_ASK", "Ask跳转失败：事件 E_LOCKED 不可用，回到选项列表", "E2", nullptr},
        {"R_J_PLAIN", "跳转事件 E_LOCKED 前置条件不满足，取消跳转", nullptr, nullptr},
        {"R_X_SINGLE", "跳转事件ID不存在：NOPE", "E1", nullptr},
        {"R_X_ASK", "Ask跳转失败：事件 NOPE 不可用，回到选项列表", "E2", nullptr},
        {"R_X_PLAIN", "跳转事件ID不存在：NOPE", nullptr, nullptr},
        {"R_OK_PLAIN", nullptr, "E2", nullptr},
        {"R_MOVE", nullptr, nullptr, "EnterSubMap Park"},
        {"R_STAY_SINGLE", nullptr, "E1", nullptr},
        {"R_STAY_ASK", nullptr, "E2", nullptr},
        {"R_STAY_PLAIN", nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reward);
        flow_->ShowNextStep(Event("E2"));
        maps_.calls.clear();
        const size_t logsBefore = Logs().size();
        Apply(c.reward);
        ASSERT_EQ(view_->Shows(), Showing::ContinueText);
        ASSERT_TRUE(view_->Continue());
        const bool logged = c.log && Logged(c.log) && Logs().size() > logsBefore;
        EXPECT_EQ(logged, c.log != nullptr);
        EXPECT_EQ(view_->IsOpen(), c.shown != nullptr);
        if (c.shown) {
            ASSERT_EQ(view_->Shows(), Showing::Options);
            EXPECT_EQ(view_->ShownEvent()->EventID, c.shown);
        }
        EXPECT_EQ(maps_.calls,
                  c.map ? std::vector<std::string>{c.map} : std::vector<std::string>{});
    }
}

TEST_F(RewardApplicationTest, SingleAndAskUseTheOptionUpBeforeTheTextAndSaveItBackAtTheList) {
    for (const char* reward : {"R_STAY_SINGLE", "R_STAY_ASK"}) {
        SCOPED_TRACE(reward);
        progress_.consumed.clear();
        Apply(reward);
        // Used up at once, but not yet what a save holds: the chain is still going on.
        EXPECT_EQ(progress_.GetConsumedIndicesForEvent("E1"), std::vector<int>{1});
        EXPECT_TRUE(progress_.consumed.empty());
        ASSERT_TRUE(view_->Continue());
        EXPECT_TRUE(view_->IsConsumed(1));
        // Back at the list the option belongs to: the chain is over.
        EXPECT_EQ(progress_.consumed["E1"], std::vector<int>{1});
        EXPECT_TRUE(progress_.pending.empty());
    }
    Apply("R_STAY_PLAIN");
    EXPECT_TRUE(progress_.pending.empty());
}

// Slot 0 keeps no visit: an option used up on the way is saved only once what it led to
// is over, so a game killed in between and resumed offers it again.
TEST_F(RewardApplicationTest, AnOptionUsedUpOnTheWayIsSavedWhenItsChainEnds) {
    struct Endings : EndingPanels {
        void ShowEndPanel(const RewardRef&) override {}
    } endings;
    auto endingsReg = testing::JoinScene<EndingPanels>(&endings);
    Templates::Register("Prefabs/Puzzle/PuzzleCode", [](Node* parent) {
        Node* node = parent->AddChild("PuzzleCode");
        node->AddComponent<FakeCodePuzzle>();
        return node;
    });
    auto useUpE1 = [this] {
        progress_.consumed.clear();
        progress_.pending.clear();
        location_->HandleEvent();
        StoryFlow::MarkConsumed(*Event("E1"), *Option("E1", 1));
    };
    auto saved = [this] { return progress_.consumed["E1"] == std::vector<int>{1}; };

    // A puzzle in between: its start closes the panel (and saves) with the chain open;
    // its success event goes on with it; the close after that ends it.
    useUpE1();
    flow_->SetResolvingHelp(&Member("role02"));
    Apply("R_CODE_OK");
    EXPECT_FALSE(view_->IsOpen());
    EXPECT_EQ(progress_.saves.back(), 0);
    EXPECT_FALSE(saved());
    Find("MainCanvas/PuzzleCode")->GetComponent<FakeCodePuzzle>()->OnSuccess.Invoke("E2");
    EXPECT_FALSE(saved());
    EXPECT_TRUE(flow_->ConsumedIndicesOf(*Event("E1"))->contains(1));
    flow_->CloseCurrentPuzzle();
    flow_->CloseEventPanel();
    EXPECT_TRUE(saved());

    // An ending: its panel may revive onto the event before it, so its close keeps the
    // chain open; the revive shows that event's list again, which ends it.
    useUpE1();
    Apply("R_END");
    ASSERT_TRUE(view_->Continue());
    EXPECT_FALSE(view_->IsOpen());
    EXPECT_FALSE(saved());
    flow_->ShowNextStep(Event("E1"));
    EXPECT_TRUE(saved());

    // A death on the way: while the revive is offered the chain is open; the revive
    // replays the event on screen, back at its list.
    useUpE1();
    FakeDeath death(belongings_);
    Apply("R_DEATH");
    EXPECT_EQ(death.deaths, 1);
    EXPECT_FALSE(saved());
    flow_->ShowNextStep(flow_->Visit().currentEvent);
    EXPECT_TRUE(saved());
    belongings_.hp = 30;

    // Any other close ends it, before the save the close writes.
    useUpE1();
    const size_t savesBefore = progress_.saves.size();
    Apply("R_MAP");
    EXPECT_TRUE(saved());
    EXPECT_EQ(progress_.saves.size(), savesBefore + 1);
}

TEST_F(RewardApplicationTest, BackAtAListSavesTheMarksMadeFromThatListOnOnly) {
    // E1's option leads to E2, whose option is used up and comes back to E2's list: the
    // chain from E2 is over, the one from E1 is not (E2 is still on its way).
    StoryFlow::MarkConsumed(*Event("E1"), *Option("E1", 1));
    flow_->ShowNextStep(Event("E2"));
    flow_->HandleReward(Reward("R_STAY_SINGLE"), Event("E2"), Option("E2", 0), true, false);
    ASSERT_TRUE(view_->Continue());
    EXPECT_EQ(view_->ShownEvent(), Event("E2"));
    EXPECT_EQ(progress_.consumed["E2"], std::vector<int>{0});
    EXPECT_FALSE(progress_.consumed.contains("E1"));
    // "More" back to E1, the event before: from there on everything is over.
    flow_->HandleReward(Reward("R_MORE"), Event("E2"), Option("E2", 0), true, false);
    ASSERT_TRUE(view_->Continue());
    EXPECT_EQ(view_->ShownEvent(), Event("E1"));
    EXPECT_EQ(progress_.consumed["E1"], std::vector<int>{1});
    EXPECT_TRUE(progress_.pending.empty());
}

TEST_F(RewardApplicationTest, SingleAfterAnAnimationEventConsumesNothing) {
    testing::SceneFlow()->CloseEventPanel();
    flow_->ContinueAfterAnimation(Event("ANIM"));
    ASSERT_EQ(view_->Shows(), Showing::ContinueText);
    EXPECT_EQ(view_->ContinueText(), "动画之后。");
    EXPECT_TRUE(progress_.consumed.empty());
    ASSERT_TRUE(view_->Continue());
    // Back to the animation event's list, which has no options.
    EXPECT_EQ(view_->ShownEvent(), Event("ANIM"));
    EXPECT_TRUE(view_->Options().empty());
}

TEST_F(RewardApplicationTest, MustHasNoHeaderAndAugmentedOutcomesDo) {
    ASSERT_TRUE(view_->Choose(0));  // "Must": no augment, the base chance of 1
    EXPECT_EQ(view_->ContinueText(), "门开了。");
    ASSERT_TRUE(view_->Continue());
    EXPECT_FALSE(view_->IsOpen());

    struct Case {
        const char* eventId;
        bool isSuccess;
        const char* header;
    };
    const Case cases[] = {
        {"E1", true, "行动成功"},
        {"E1", false, "行动失败"},
        {"R1D1E04A", true, "行动失败"},  // 掏马桶 never succeeds
        {"R1D1E04A", false, "行动失败"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.eventId) + (c.isSuccess ? " success" : " failure"));
        flow_->ShowNextStep(Event(c.eventId));
        const OptionData* option = Event(c.eventId)->GetOptions().back();
        flow_->HandleReward(Reward("R_MUST"), Event(c.eventId), option, c.isSuccess, true);
        EXPECT_EQ(view_->ContinueText(), "门开了。" + Line(c.header));
    }
}

TEST_F(RewardApplicationTest, MoreGoesBackToTheEventBefore) {
    flow_->ShowNextStep(Event("E2"));  // E1 before it
    Apply("R_MORE");
    ASSERT_TRUE(view_->Continue());
    EXPECT_EQ(view_->ShownEvent(), Event("E1"));
    ASSERT_EQ(view_->Shows(), Showing::Options);
    EXPECT_TRUE(maps_.calls.empty());  // the jump id is not used

    // A visit opened by its first event has no event before: its own list.
    location_->HandleEvent();
    Apply("R_MORE");
    ASSERT_TRUE(view_->Continue());
    EXPECT_EQ(view_->ShownEvent(), Event("E1"));
}

TEST_F(RewardApplicationTest, MainMapReturnsAndClosesWithoutText) {
    Apply("R_MAP");
    // The row also has a text and a jump to E2. Neither is used, and no continue click is needed:
    // the return and the close happen within Apply.
    EXPECT_EQ(maps_.calls, std::vector<std::string>{"ReturnToWorld"});
    EXPECT_FALSE(view_->IsOpen());
    EXPECT_TRUE(view_->ContinueText().empty());
}

TEST_F(RewardApplicationTest, EndClosesThenHandsTheRowToTheEndingPanels) {
    struct Endings : EndingPanels {
        std::vector<std::string> shown;
        bool panelOpenAtEnding = true;
        HeadlessEventView* view = nullptr;
        void ShowEndPanel(const RewardRef& reward) override {
            shown.push_back(reward->RewardID);
            panelOpenAtEnding = view->IsOpen();
        }
    };
    Apply("R_END");
    ASSERT_TRUE(view_->Continue());
    EXPECT_FALSE(view_->IsOpen());
    EXPECT_TRUE(Logged("[StoryFlow] 结局 R_END 暂无结局面板，只关闭事件面板"));
    EXPECT_FALSE(LoggedAtLeast(LogLevel::Warning));

    Endings endings;
    endings.view = view_.get();
    auto reg = testing::JoinScene<EndingPanels>(&endings);
    location_->HandleEvent();
    Apply("R_END");
    ASSERT_TRUE(view_->Continue());
    EXPECT_EQ(endings.shown, std::vector<std::string>{"R_END"});
    EXPECT_FALSE(endings.panelOpenAtEnding);
    EXPECT_EQ(view_->EventsShown(), 2);  // the jump id is not used
}

// An ending closes in its own words: the roll, what it changed and the skill's price
// are carried out as for any outcome, but no line under its text reports them.
TEST_F(RewardApplicationTest, AnEndingsTextCarriesNoOutcomeOrHpLines) {
    flow_->SetResolvingHelp(&Member("role02"), nullptr, 2);
    for (bool isSuccess : {true, false}) {
        SCOPED_TRACE(isSuccess ? "success" : "failure");
        location_->HandleEvent();
        const size_t callsBefore = belongings_.calls.size();
        Apply("R_END_LOUD", isSuccess, /*fromAugment=*/true);
        EXPECT_EQ(view_->ContinueText(), "灯灭了。");
        EXPECT_GT(belongings_.calls.size(), callsBefore);  // the effects still happened
    }
    // The same outcome under another nature reports everything.
    flow_->SetResolvingHelp(&Member("role02"), nullptr, 2);
    Apply("R_LOSE", true, true);
    EXPECT_EQ(view_->ContinueText(), "丢了。" + Line("行动成功") + Line("失去工具") +
                                         Line("失去信息") + Line("林小满离开队伍") +
                                         Line("【察言观色】生效 心力-2"));
}

// ---- The reward video

TEST_F(RewardApplicationTest, RewardVideoPlaysWithThePanelAwayThenTheNatureGoesOn) {
    FakeVideos videos;
    videos.present = {"/videos/V1.mp4"};
    FakeVideoPlayer::played.clear();
    Templates::Register("Prefabs/TestVideo", [](Node* parent) {
        Node* node = parent->AddChild("RewardVideo");
        node->AddComponent<FakeVideoPlayer>();
        return node;
    });

    // No template configured: the video is skipped without a word.
    Apply("R_VIDEO");
    // Equal counts mean the panel was not left switched off by a video that never started.
    EXPECT_EQ(view_->Deactivations(), view_->Reactivations());
    EXPECT_EQ(maps_.calls, std::vector<std::string>{"ReturnToWorld"});
    EXPECT_TRUE(FakeVideoPlayer::played.empty());
    EXPECT_FALSE(LoggedAtLeast(LogLevel::Warning));

    flow_->videoPlayerTemplate = "Prefabs/TestVideo";
    // The first outcome closed the view, so the visit is started again; the counts taken below
    // then serve as the baseline for this run.
    location_->HandleEvent();
    maps_.calls.clear();
    const int deactivations = view_->Deactivations(), reactivations = view_->Reactivations();
    Apply("R_VIDEO");
    EXPECT_EQ(FakeVideoPlayer::played, std::vector<std::string>{"/videos/V1.mp4"});
    EXPECT_EQ(view_->Deactivations(), deactivations + 1);
    EXPECT_FALSE(view_->IsOpen());
    EXPECT_TRUE(maps_.calls.empty());  // waits for the video
    // Passing frames alone must not release the outcome: the return to the world waits until the
    // playback completes.
    Frames(3);
    EXPECT_TRUE(maps_.calls.empty());
    ASSERT_NE(Find("MainCanvas/RewardVideo"), nullptr);

    FakeVideoPlayer::playing.Complete(true);
    Frames(2);
    // Switched on again, then back to the world map and closed.
    EXPECT_EQ(view_->Reactivations(), reactivations + 1);
    EXPECT_EQ(maps_.calls, std::vector<std::string>{"ReturnToWorld"});
    // The view is closed for another reason than during the video: it was switched on again, and
    // then the "mainmap" nature closed it.
    EXPECT_FALSE(view_->IsOpen());
    Frames(1);
    // The player's node is looked for after one more frame, because removed nodes are still found
    // until then.
    EXPECT_EQ(Find("MainCanvas/RewardVideo"), nullptr);

    // A missing file is an error, and the outcome goes on without it.
    videos.present.clear();
    location_->HandleEvent();
    maps_.calls.clear();
    Apply("R_VIDEO");
    EXPECT_TRUE(Logged("奖励视频不存在: V1.mp4"));
    // No frames are run here: without a file there is nothing to wait for, and the nature is
    // carried out inside Apply.
    EXPECT_EQ(maps_.calls, std::vector<std::string>{"ReturnToWorld"});
}

// ---- Post events that teach skills

TEST_F(RewardApplicationTest, SkillUnlockPostEvent) {
    FakePrompts prompts;
    // Its prerequisite (林小满 in the team) fails: nothing placed, nothing taught.
    Apply("R_SKILL");
    EXPECT_FALSE(flow_->Model().SkillUnlocked());
    EXPECT_TRUE(prompts.shown.empty());
    // E9 still in place shows that a failed prerequisite stops the post event before it reaches
    // the location.
    EXPECT_EQ(backDoor_->GetCurrentEventID(), "E9");
    EXPECT_FALSE(belongings_.Called("ShowCharacterDetail 墨川"));

    belongings_.team.insert("林小满");
    Apply("R_SKILL");
    EXPECT_TRUE(flow_->Model().SkillUnlocked());
    EXPECT_EQ(backDoor_->GetCurrentEventID(), "R1D1E05B");
    EXPECT_EQ(prompts.shown, std::vector<std::string>{"Prompt001"});
    EXPECT_TRUE(belongings_.Called("ShowCharacterDetail 墨川"));
    // The tip follows 0.3 s later; the outcome text is on screen meanwhile.
    EXPECT_EQ(view_->ContinueText(), "夜深了。");
    // The two waits bracket the delay: at 0.2 s the tip must not be there yet, and at 0.35 s it
    // must have come exactly once.
    RunSeconds(0.2);
    EXPECT_EQ(belongings_.detailPanel.tips, 0);
    RunSeconds(0.15);
    EXPECT_EQ(belongings_.detailPanel.tips, 1);

    // Without the protagonist in the team there is no tutorial.
    belongings_.team = {"林小满"};
    Apply("R_SKILL");
    // 林小满 is still in the team, so the prerequisite holds and the post event goes through; it is
    // the tutorial that stops, with a log line.
    EXPECT_TRUE(Logged("墨川不在队伍中，无法自动展示技能提示面板"));
}

// ---- Puzzles

TEST_F(RewardApplicationTest, PuzzleStartsThatStop) {
    struct Case {
        const char* reward;
        const char* error;
    };
    const Case cases[] = {
        {"R_CODE", "Puzzle-code 类型缺少 NextEventID"},
        {"R_LOGIC", "Puzzle-reasoning 类型缺少 Logic_Group_ID"},
        {"R_CODE_OK", "未找到拼图预制体：Prefabs/Puzzle/PuzzleCode"},
        {"R_LOGIC_OK", "未找到推理谜题预制体：Prefabs/Puzzle/PuzzleReasoning"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reward);
        location_->HandleEvent();
        const int snapshots = belongings_.snapshots;
        ASSERT_FALSE(flow_->Visit().puzzle.isInPuzzle);
        Apply(c.reward);
        EXPECT_TRUE(Logged(c.error));
        EXPECT_TRUE(flow_->Visit().puzzle.isInPuzzle);
        EXPECT_TRUE(view_->IsOpen());
        EXPECT_EQ(view_->ShownEvent(), Event("E1"));
        // The snapshot is taken once the puzzle has an id.
        EXPECT_EQ(belongings_.snapshots - snapshots,
                  std::string(c.reward).ends_with("_OK") ? 1 : 0);
    }
    EXPECT_EQ(flow_->Visit().puzzle.currentPuzzleType, PuzzleKind::Reasoning);
    EXPECT_EQ(flow_->Visit().puzzle.currentPuzzleId, "G1");
}

TEST_F(RewardApplicationTest, PasswordPuzzleRunsAndItsSuccessShowsTheEvent) {
    Templates::Register("Prefabs/Puzzle/PuzzleCode", [](Node* parent) {
        Node* node = parent->AddChild("PuzzleCode");
        node->AddComponent<FakeCodePuzzle>();
        return node;
    });
    flow_->SetResolvingHelp(&Member("role01"));
    Apply("R_CODE_OK");
    Node* instance = Find("MainCanvas/PuzzleCode");
    ASSERT_NE(instance, nullptr);
    auto* puzzle = instance->GetComponent<FakeCodePuzzle>();
    EXPECT_EQ(puzzle->id, "P1");
    EXPECT_EQ(puzzle->character, &Member("role01"));
    EXPECT_EQ(flow_->Visit().puzzle.puzzleCharacter, &Member("role01"));
    EXPECT_EQ(flow_->Visit().puzzle.instance.Get(), instance);
    EXPECT_FALSE(view_->IsOpen());
    EXPECT_EQ(progress_.saves.back(), 0);  // the close saved

    puzzle->OnSuccess.Invoke("NOPE");
    EXPECT_TRUE(Logged("成功事件 NOPE 不存在"));
    puzzle->OnSuccess.Invoke("E2");
    EXPECT_EQ(view_->ShownEvent(), Event("E2"));
    EXPECT_FALSE(flow_->Visit().puzzle.isInPuzzle);
    flow_->CloseCurrentPuzzle();
    Frames(1);
    EXPECT_EQ(Find("MainCanvas/PuzzleCode"), nullptr);
}

// ---- What was gained

TEST_F(RewardApplicationTest, NewItemsOpenOneView) {
    struct Case {
        const char* name;
        const char* reward;
        std::set<std::string, std::less<>> toolsOwned, infosOwned, teamBefore;
        std::vector<std::string> views;  // the views opened after the continue click
    };
    // Pages count from 0, so the last of three tool pages is 2, as in "ShowToolList 2".
    belongings_.toolPages = 3;
    belongings_.infoTable["InfA"] = InfoItem{"InfA", "线索", "", "P5", "", ""};
    belongings_.parentIds = {"P0", "P1", "P2", "P3", "P4", "P5"};
    // At most one view opens, with new information ahead of a new tool and a new tool ahead of a
    // new member. Something already owned does not count as gained, so R_BOTH with InfA in hand
    // moves on to the tool list. InfA's parent P5 is at index 5, which gives page 1.
    const Case cases[] = {
        {"a tool already owned opens nothing", "R_TOOL", {"T1"}, {}, {"墨川"}, {}},
        {"a new tool: the list on its last page", "R_TOOL", {}, {}, {"墨川"}, {"ShowToolList 2"}},
        {"an item beats a tool and a member: its parent's page",
         "R_BOTH",
         {},
         {},
         {"墨川"},
         {"ShowInfoList 1"}},
        {"an owned item and a new tool: the tool list",
         "R_BOTH",
         {},
         {"InfA"},
         {"墨川"},
         {"ShowToolList 2"}},
        {"a new member: the detail panel",
         "R_JOIN",
         {},
         {},
         {"墨川"},
         {"ShowCharacterDetail 林小满"}},
        {"a member already in the team: nothing", "R_JOIN", {}, {}, {"墨川", "林小满"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // What the team owns is set before the outcome is applied, because "new" is judged against
        // the state before the effects.
        belongings_.tools = c.toolsOwned;
        belongings_.infos = c.infosOwned;
        belongings_.team = c.teamBefore;
        location_->HandleEvent();
        Apply(c.reward);
        // The calls made by the effects are dropped here, so what is left to compare was made by
        // the continue click.
        belongings_.calls.clear();
        ASSERT_TRUE(view_->Continue());
        std::vector<std::string> views;
        for (const std::string& call : belongings_.calls)
            if (call.starts_with("Show")) views.push_back(call);
        EXPECT_EQ(views, c.views);
    }
}

TEST_F(RewardApplicationTest, TargetPageOfNewInformation) {
    belongings_.infoTable = {
        {"Top", InfoItem{"Top", "", "", "0", "", ""}},
        {"Kid", InfoItem{"Kid", "", "", "P9", "", ""}},
        {"Lost", InfoItem{"Lost", "", "", "Nowhere", "", ""}},
    };
    struct Case {
        std::set<std::string> ids;
        std::vector<std::string> parents;
        int32_t page;
    };
    std::vector<std::string> nine;
    for (int i = 0; i < 9; ++i)
        nine.push_back("P" + std::to_string(i));
    const Case cases[] = {
        {{}, nine, 0},
        {{"Kid"}, {}, 0},
        {{"Kid"}, {"P9"}, 0},
        {{"Kid"},
         [&] {
             auto p = nine;
             p.push_back("P9");
             return p;
         }(),
         2},                                        // 10th entry
        {{"Top"}, {"A", "B", "C", "D", "Top"}, 1},  // "0": its own id
        {{"Lost"}, nine, 0},
        {{"Unknown"}, nine, 0},
    };
    for (const Case& c : cases) {
        belongings_.parentIds = c.parents;
        EXPECT_EQ(flow_->GetTargetPageForNewInfos(c.ids), c.page);
    }
}

// ---- The event on screen

TEST_F(RewardApplicationTest, TheFlowAnswersWhichEventIsOnScreen) {
    const CurrentEventSource* source = testing::ScenePartner<CurrentEventSource>();
    ASSERT_EQ(source, flow_);
    EXPECT_EQ(source->CurrentEventId(), "E1");
    ASSERT_TRUE(view_->Choose(0));
    ASSERT_TRUE(view_->Continue());  // closed: the last event shown still counts
    EXPECT_EQ(source->CurrentEventId(), "E1");
    flow_->ShowNextStep(Event("E2"));
    EXPECT_EQ(source->CurrentEventId(), "E2");
}

}  // namespace
}  // namespace lantern
