// The augment area inside the real event panel template, headless, with the session's
// flow behind it: the slots and the shared list, the info text, confirm (the area reports
// the member and tool; the flow pays, asks for the search and rolls), cancel and
// reopening.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/random.h"
#include "engine/core/templates.h"
#include "game/core/gameplay_mode_source.h"
#include "game/presentation/augment_area_controller.h"
#include "game/presentation/prompt_panel.h"
#include "game/story/reward_manager.h"
#include "story_scene_fixture.h"
#include "support/reduced_motion_scope.h"
#include "support/scene_session.h"

namespace lantern {
namespace {

// Builds one option member of an event object, beginning with its comma, so it can only follow
// another member. The strings go in unescaped: a quote or backslash in one would break the table.
// A chance of 0.5f is written as 0.500000, and leaving out failId gives an option without a
// failure outcome.
std::string OptionJson(int index, std::string_view text, std::string_view attribute,
                       std::string_view successId, float chance, std::string_view failId = "") {
    return ", \"事件选项" + std::to_string(index) + R"(": {"displayText": ")" + std::string(text) +
           R"(", "attribute": ")" + std::string(attribute) + R"(", "successId": ")" +
           std::string(successId) + R"(", "successProbability": )" + std::to_string(chance) +
           R"(, "failId": ")" + std::string(failId) + "\"}";
}

// The signed durability is what the reward does to the tool used. Further members come in through
// extra, which is pasted before the closing brace and so must bring its own leading comma.
std::string RewardJson(std::string_view id, int durability, std::string_view extra = "") {
    return R"({"奖励ID": ")" + std::string(id) +
           R"(", "事件描述内容": "结果", "工具耐久度增加": )" + std::to_string(durability) +
           std::string(extra) + "}";
}

// A mode source that registers itself for as long as it lives. The registration is declared last,
// so mode and changed are already built when the source is registered, and reg is destroyed before
// them.
struct ModeSource : GameplayModeSource {
    GameplayMode mode = GameplayMode::Classic;
    Event<GameplayMode> changed;
    GameplayMode GetCurrentMode() const override { return mode; }
    Event<GameplayMode>& OnModeChanged() override { return changed; }
    void Switch(GameplayMode next) {
        // Stored before the event goes out, so a listener that asks GetCurrentMode while handling
        // it gets the new mode.
        mode = next;
        changed.Invoke(next);
    }
    Collaborator<GameplayModeSource>::Registration reg =
        Collaborator<GameplayModeSource>::Register(this);
};

// Stands the area, the flow and a fake set of belongings together. A test opens an option, fills
// the slots through area_ and clicks confirm; the panel's events land in confirmations_ and
// cancels_, while payments show up in belongings_ and the state of the visit in flow_. Nothing
// empties these records within a test, so those that loop clear what they count.
class AugmentArea : public testing::StorySceneTest {
protected:
    void SetUp() override {
        StorySceneTest::SetUp();
        // Options are numbered from 1 here but from 0 in Open and OptionOf: Open("E1", 2) is the
        // third one, with a chance of 0.1. Only the first option of E1 names a failure outcome,
        // and only the fourth has no attribute.
        PutTable("events", "{\"s\": [{\"事件ID\": \"E1\", \"事件描述内容\": \"工作台\"" +
                               OptionJson(1, "检查", "观察", "R_WEAR2", 0.5f, "R_HURT") +
                               OptionJson(2, "加固", "观察", "R_MEND3", 0.95f) +
                               OptionJson(3, "翻找", "观察", "R_PLAIN", 0.1f) +
                               OptionJson(4, "闲逛", "", "R_PLAIN", 0.5f) +
                               "}, {\"事件ID\": \"R1D1E04A\", \"事件描述内容\": \"茅房\"" +
                               OptionJson(1, "掏马桶", "力量", "R_PLAIN", 0.4f) + "}]}");
        // R_WEAR2 takes two durability and leads to another event, R_MEND3 gives three, and
        // R_PLAIN has a durability change of zero. R_HURT serves as the failure outcome and takes
        // 2 HP.
        PutTable("rewards",
                 "[" + RewardJson("R_WEAR2", -2, R"(, "跳转事件ID": "E1")") + "," +
                     RewardJson("R_MEND3", 3) + "," + RewardJson("R_PLAIN", 0) + "," +
                     RewardJson(
                         "R_HURT", 0,
                         R"(, "角色属性增减": {"Symbol": "-", "Value": 2, "AttributeId": "HP"})") +
                     "]");
        PutTable("texts", R"([{"ID": "Prompt002", "Text": "没有工具"},
                              {"ID": "Prompt003", "Text": "先选同伴"}])");

        // Her skill matches the 观察 options and adds 15 points, so 0.1 becomes 0.25. The row is
        // stored under its id, but the team, the skill cost and the lookup in Xiaoman() go by
        // name.
        CharacterData xiaoman;
        xiaoman.id = "role02";
        xiaoman.name = "林小满";
        xiaoman.skillType = "观察";
        xiaoman.initialSkillProbability = 15;
        belongings_.characterData["role02"] = xiaoman;
        belongings_.teamOrder = {"墨川", "林小满"};
        belongings_.team = {"墨川", "林小满"};
        belongings_.skillCosts["林小满"] = 3;
        for (const char* id : {"Tool01", "Tool02", "Tool03"}) {
            ToolRow row;
            row.ToolID = id;
            row.Name = id;
            belongings_.toolRows[id] = row;
        }
        // The increase is text counted in percentage points: "20" raises a chance by 0.2. Each
        // tool has a different attribute, so at first Tool01 alone fits the 观察 options and Tool02
        // alone the 力量 one.
        belongings_.toolRows["Tool01"].Attribute = "观察";
        belongings_.toolRows["Tool01"].IncreaseValue = "20";
        belongings_.toolRows["Tool02"].Attribute = "力量";
        belongings_.toolRows["Tool02"].IncreaseValue = "20";
        belongings_.toolRows["Tool03"].Attribute = "look";
        belongings_.toolRows["Tool03"].IncreaseValue = "20";
        belongings_.toolOrder = {"Tool01", "Tool02", "Tool03"};
        belongings_.durability = {{"Tool01", 5}, {"Tool02", 5}, {"Tool03", 5}};

        BuildScene([this] { belongings_.Join(); });
        prompt_ = Templates::Instantiate(PROMPT_PANEL_TEMPLATE, canvas_)
                      ->GetComponentInChildren<PromptPanel>(true);
        // The panel wakes here with no ModeSource made by the test yet. A test that needs the mode
        // must build a fresh panel after its source, or call OnGameModeChanged itself.
        panelNode_->SetActive(true);
        area_ = panelNode_->GetComponent<AugmentAreaController>();
        ASSERT_NE(area_, nullptr);
        // Both subscriptions belong to this panel. A test that puts another one in panel_ gets no
        // entries in confirmations_ or cancels_ from it unless it subscribes again.
        confirmed_ = panel_->OnAugmentConfirmed.Subscribe(
            [this](const AugmentConfirmation& c) { confirmations_.push_back(c); });
        cancelled_ =
            panel_->OnAugmentCancelled.Subscribe([this](const AugmentSelection&) { ++cancels_; });
    }

    const OptionData& OptionOf(std::string_view event, int index) {
        // The index is not checked, so it must name an option the event has. The result refers to
        // the event's own option, which lets a test compare addresses with what a confirmation
        // carries.
        return *Event(event)->GetOptions()[index];
    }
    // The option's augment step as the flow opens it: the event on screen, then the
    // area for the option.
    void Open(std::string_view event, int index) {
        flow_->ShowNextStep(Event(event));
        area_->ShowAugment(OptionOf(event, index), Event(event));
    }
    // For an option whose fail id is empty: a failed roll closes the visit, a successful
    // one shows its outcome and waits for the reader.
    bool RolledASuccess() const { return static_cast<bool>(flow_->Visit().pendingContinue); }
    // Confirms with the flow's roll drawn as `draw`.
    void ConfirmWithDraw(float draw) {
        // The scripted source must stay in place for the whole of Confirm, because the roll comes
        // when the search ends and not at the click.
        ScopedRandomSource scripted{std::make_unique<SequenceRandom>(std::vector<float>{draw})};
        Confirm();
    }
    const CharacterData* Xiaoman() { return belongings_.GetCharacterData("林小满"); }
    const ToolRow* ToolRowOf(std::string_view id) { return belongings_.GetToolData(id); }
    std::string InfoText() { return area_->modeInfoText->text(); }
    // The captions of the list's live entries, in order.
    std::vector<std::string> ListEntries() {
        std::vector<std::string> names;
        Node* parent = area_->listContentParent.Get();
        for (size_t i = 0; i < parent->ChildCount(); ++i) {
            Node* entry = parent->Child(i);
            // An entry marked for destruction can still be among the children, so a list that was
            // just refilled would otherwise show its old captions beside the new ones.
            if (!entry->IsDestroyPending())
                names.push_back(entry->GetComponentInChildren<Label>(true)->text());
        }
        return names;
    }
    // Clicks the first live entry whose caption matches exactly. A failed assertion here leaves
    // only this helper, and the test body goes on, so later failures in the same test may stem
    // from a missing entry.
    void ClickEntry(std::string_view caption) {
        Node* parent = area_->listContentParent.Get();
        for (size_t i = 0; i < parent->ChildCount(); ++i) {
            Node* entry = parent->Child(i);
            if (!entry->IsDestroyPending() &&
                entry->GetComponentInChildren<Label>(true)->text() == caption) {
                ASSERT_TRUE(entry->GetComponent<Button>()->Click());
                return;
            }
        }
        FAIL() << "no list entry " << caption;
    }
    void Confirm() {
        ASSERT_TRUE(area_->confirmAugmentButton->Click());
        // Slightly longer than the two-second search, so the roll and its outcome are done when
        // this returns.
        RunSeconds(2.1);
    }

    testing::FakeBelongings belongings_;
    PromptPanel* prompt_ = nullptr;
    AugmentAreaController* area_ = nullptr;
    std::vector<AugmentConfirmation> confirmations_;
    int cancels_ = 0;
    Connection confirmed_, cancelled_;
};

// Without the skill the third option stays at 0.1; with it the chance is 0.1 + 0.15 = 0.25 and the
// visit costs 3. No draw is scripted: the option has no failure outcome, so a failed roll takes no
// HP and the sums hold either way.
TEST_F(AugmentArea, SkillCountsAndCostsOnlyOnceUnlocked) {
    for (const bool unlocked : {false, true}) {
        testing::SceneFlow()->Model().SetSkillUnlocked(unlocked);
        belongings_.hpChanges.clear();
        confirmations_.clear();
        Open("E1", 2);  // base 0.1
        area_->SetSelectedCharacter(Xiaoman());
        EXPECT_NEAR(area_->CalculateCurrentProbability(), unlocked ? 0.25f : 0.1f, 1e-6);
        EXPECT_EQ(InfoText().find("+15%技能") != std::string::npos, unlocked) << unlocked;
        Confirm();
        ASSERT_EQ(confirmations_.size(), 1u);
        EXPECT_EQ(flow_->Visit().lastSkillCostPaid, unlocked ? 3 : 0);
        // The protagonist pays, whoever acts.
        EXPECT_EQ(belongings_.hpChanges["墨川"], unlocked ? -3 : 0);
        // Counting the key, not reading its value, shows that no change was booked for her at all,
        // not even one of zero.
        EXPECT_EQ(belongings_.hpChanges.count("林小满"), 0u);
    }
}

TEST_F(AugmentArea, ToolListOffersByLetterCaseButOnlyAnExactMatchAdds) {
    Open("E1", 0);
    area_->OnToolSlotClicked();
    EXPECT_EQ(ListEntries(), (std::vector<std::string>{"不用工具", "Tool01"}));

    // Tool01 and the option now differ only in letter case, while Tool03 already holds the same
    // spelling as the option. Both should be listed, but only Tool03 should raise the chance.
    belongings_.toolRows["Tool01"].Attribute = "LOOK";
    // A copy, so the changed attribute does not reach the event's own option.
    OptionData option = OptionOf("E1", 0);
    option.attribute = "look";
    area_->ShowAugment(option, Event("E1"));
    area_->OnToolSlotClicked();
    Frames(1);
    EXPECT_EQ(ListEntries(), (std::vector<std::string>{"不用工具", "Tool01", "Tool03"}));
    ClickEntry("Tool01");
    EXPECT_EQ(area_->SelectedTool(), ToolRowOf("Tool01"));
    // The tool sits in the slot, yet LOOK is not look: the chance stays at 0.5 and the text names
    // no tool bonus.
    EXPECT_NEAR(area_->CalculateCurrentProbability(), 0.5f, 1e-6);
    EXPECT_EQ(InfoText().find("工具"), std::string::npos);
    ClickEntry("Tool03");
    // The exact match adds its 20 points, 0.5 + 0.2 = 0.7. The text keeps the base of 50% and puts
    // the bonus in brackets beside it instead of showing the sum.
    EXPECT_NEAR(area_->CalculateCurrentProbability(), 0.7f, 1e-6);
    EXPECT_NE(InfoText().find("50%（+20%工具）"), std::string::npos);
    ClickEntry("不用工具");
    EXPECT_EQ(area_->SelectedTool(), nullptr);
}

TEST_F(AugmentArea, ABadIncreaseAddsNothingAndTheChanceStaysWithinZeroAndOne) {
    // With the percent sign the value is no plain number. It counts as nothing, not as 20, and the
    // line shows the bare 50% with no bracket after it.
    belongings_.toolRows["Tool01"].IncreaseValue = "20%";
    Open("E1", 0);
    area_->SetSelectedTool(ToolRowOf("Tool01"));
    EXPECT_NEAR(area_->CalculateCurrentProbability(), 0.5f, 1e-6);
    EXPECT_NE(InfoText().find("\n50%\n"), std::string::npos);

    // 0.95 + 0.10 comes to 1.05, which must be held at 1. A draw equal to the chance normally
    // fails, so success at 1.0 also shows that a certain chance is not lost to the highest draw.
    belongings_.toolRows["Tool01"].IncreaseValue = "10";
    Open("E1", 1);  // 0.95
    area_->SetSelectedCharacter(Xiaoman());
    area_->SetSelectedTool(ToolRowOf("Tool01"));
    ConfirmWithDraw(1.0f);  // the highest draw: only a certain chance succeeds
    ASSERT_EQ(confirmations_.size(), 1u);
    EXPECT_TRUE(RolledASuccess());

    // 0.1 - 0.4 is below zero even if the skill's 0.15 were added, so the chance is held at 0 and
    // a draw of 0.0 does not get under it.
    belongings_.toolRows["Tool01"].IncreaseValue = "-40";
    Open("E1", 2);  // 0.1
    area_->SetSelectedCharacter(Xiaoman());
    area_->SetSelectedTool(ToolRowOf("Tool01"));
    ConfirmWithDraw(0.0f);  // the lowest draw: only a chance of 0 fails
    ASSERT_EQ(confirmations_.size(), 2u);
    EXPECT_FALSE(RolledASuccess());
}

// The durability change comes from the option's success reward, and its sign decides. From 5, a
// reward of -2 leaves 3, +3 leaves 8, and 0 still costs one and leaves 4. With an empty tool slot
// Tool01 keeps its 5.
TEST_F(AugmentArea, TheSuccessOutcomeSaysHowMuchTheToolWears) {
    struct Case {
        const char* name;
        int option;
        bool withTool;
        float durability;
        // What the visit records as worn. Mending records 0, not a negative number.
        float decrease;
    };
    const Case cases[] = {
        {"-2 wears by two", 0, true, 3, 2},
        {"+3 mends by three", 1, true, 8, 0},
        {"0 wears by one", 2, true, 4, 1},
        {"no tool, nothing", 0, false, 5, 0},
    };
    for (const Case& c : cases) {
        // The tool is worn or mended by the case before, so each one starts again from 5.
        belongings_.durability["Tool01"] = 5;
        confirmations_.clear();
        Open("E1", c.option);
        area_->SetSelectedCharacter(Xiaoman());
        // Reopening the area empties the tool slot, so the case without a tool needs no clearing.
        if (c.withTool) area_->SetSelectedTool(ToolRowOf("Tool01"));
        Confirm();
        ASSERT_EQ(confirmations_.size(), 1u) << c.name;
        EXPECT_EQ(belongings_.durability["Tool01"], c.durability) << c.name;
        EXPECT_EQ(flow_->Visit().lastDurabilityDecrease, c.decrease) << c.name;
        EXPECT_EQ(confirmations_[0].selection.tool, c.withTool ? ToolRowOf("Tool01") : nullptr);
    }
}

TEST_F(AugmentArea, InfoTextDescribesBothOutcomesAndFollowsTheMode) {
    ModeSource mode;
    // The area reads the mode when the panel first wakes; a fresh panel sees this source.
    panelNode_->Destroy();
    Frames(1);
    panelNode_ = Templates::Instantiate(EVENT_PANEL_TEMPLATE, canvas_);
    panelNode_->SetActive(true);
    // The old pointers went with the destroyed panel, and Open and InfoText both work through
    // area_, so both must be set again.
    panel_ = panelNode_->GetComponent<EventPanelController>();
    area_ = panelNode_->GetComponent<AugmentAreaController>();
    Open("E1", 0);
    // Nothing is chosen yet, so the chance is the bare 50%. The success line comes from the jump
    // to another event in R_WEAR2, the failure line from the 2 HP that R_HURT takes.
    EXPECT_EQ(InfoText(),
              "<color=#844121>当触发角色技能时，将自动扣除对应心力。</color>\n"
              "<color=#844121>成功率</color>\n50%\n"
              "<color=#844121>成功奖励</color>\n新事件的可能\n"
              "<color=#844121>失败惩罚</color>\n心力-2");
    // The switch reaches the open area through the event, and the text changes without reopening.
    // In this mode words replace the numbers: 50% reads 一般, and the tool's 20 points become a
    // remark in brackets.
    mode.Switch(GameplayMode::Modern);
    EXPECT_EQ(area_->CurrentMode(), GameplayMode::Modern);
    EXPECT_NE(InfoText().find("\n一般\n"), std::string::npos);
    area_->SetSelectedTool(ToolRowOf("Tool01"));
    EXPECT_NE(InfoText().find("\n一般（略微提升）\n"), std::string::npos);
}

TEST_F(AugmentArea, TheFakeDisplayFrightensButTheRealChanceIsRolled) {
    ModeSource mode;
    for (const GameplayMode m : {GameplayMode::Classic, GameplayMode::Modern}) {
        // Called directly because the panel woke before this test's source existed. Both modes
        // must hide the chance, one as 0% and the other in words.
        area_->OnGameModeChanged(m);
        confirmations_.clear();
        Open("R1D1E04A", 0);
        EXPECT_TRUE(area_->IsFakeAugmentDisplay());
        area_->SetSelectedCharacter(Xiaoman());
        // The tool fits the option's 力量 and gives 0.4 + 0.2 = 0.6. The member's skill is 观察, so it
        // adds nothing here whether unlocked or not.
        area_->SetSelectedTool(ToolRowOf("Tool02"));  // 力量 +20
        const std::string chanceLine = m == GameplayMode::Classic ? "\n0%\n" : "\n几乎不能\n";
        EXPECT_NE(InfoText().find(chanceLine), std::string::npos);
        EXPECT_NE(InfoText().find("成功奖励</color>\n无\n"), std::string::npos);
        EXPECT_NE(InfoText().find("失败惩罚</color>\n直接死亡"), std::string::npos);
        // Rolled at 0.6, not the 0 on show: a draw just under it succeeds, one at it fails.
        ConfirmWithDraw(0.59f);
        ASSERT_EQ(confirmations_.size(), 1u);
        EXPECT_TRUE(RolledASuccess());
        Open("R1D1E04A", 0);
        area_->SetSelectedCharacter(Xiaoman());
        area_->SetSelectedTool(ToolRowOf("Tool02"));
        ConfirmWithDraw(0.6f);
        EXPECT_FALSE(RolledASuccess());
    }
    // The false display goes with the event, so an ordinary one opened afterwards must show its
    // true values again.
    Open("E1", 0);
    EXPECT_FALSE(area_->IsFakeAugmentDisplay());
}

TEST_F(AugmentArea, ConfirmWithoutAMemberPromptsAndWarnsAndPaysNothing) {
    Open("E1", 0);
    area_->SetSelectedTool(ToolRowOf("Tool01"));
    // The refusal comes from handling the click, not from a dead button: Click still succeeds
    // although CanConfirm is false.
    EXPECT_FALSE(area_->CanConfirm());
    ASSERT_TRUE(area_->confirmAugmentButton->Click());  // clickable while shown disabled
    // Waits out a full search, so a report or payment that came late would be caught by the checks
    // below.
    RunSeconds(2.1);
    EXPECT_TRUE(Logged("必须选择一个角色才能确认增强！"));
    EXPECT_EQ(prompt_->promptText->text(), "先选同伴");
    EXPECT_TRUE(confirmations_.empty());
    EXPECT_EQ(belongings_.durability["Tool01"], 5);
    EXPECT_TRUE(area_->augmentArea->ActiveSelf());
}

TEST_F(AugmentArea, NoUsableToolPromptsOnlyTheFirstTime) {
    // Tool02 serves 力量 and the option asks for 观察, so the list has only its no-tool entry.
    belongings_.toolOrder = {"Tool02"};
    Open("E1", 0);
    area_->OnToolSlotClicked();
    EXPECT_EQ(ListEntries(), (std::vector<std::string>{"不用工具"}));
    EXPECT_EQ(prompt_->promptText->text(), "没有工具");
    // Emptied by hand so that a second prompt would be seen; the text still being empty at the end
    // means none came.
    prompt_->promptText->SetText("");
    area_->OnToolSlotClicked();  // closes
    EXPECT_FALSE(area_->IsListOpen());
    area_->OnToolSlotClicked();
    // A different option with the same lack of tools: the prompt is not given once per option.
    Open("E1", 2);
    area_->OnToolSlotClicked();
    EXPECT_EQ(prompt_->promptText->text(), "");
    // An option without attribute lists the no-tool entry alone and says nothing.
    Open("E1", 3);
    area_->OnToolSlotClicked();
    Frames(1);
    EXPECT_EQ(ListEntries(), (std::vector<std::string>{"不用工具"}));
}

TEST_F(AugmentArea, SlotsShareOneListAndTheArrowMarksItsOwner) {
    Open("E1", 0);
    // A slot's click does one of three things: it opens the closed list, turns a list owned by the
    // other slot to its own entries, or closes the list it already owns. Members are listed in
    // team order.
    area_->OnCharacterSlotClicked();
    EXPECT_TRUE(area_->IsListOpen());
    EXPECT_TRUE(area_->characterSlotArrow->ActiveSelf());
    EXPECT_FALSE(area_->toolSlotArrow->ActiveSelf());
    EXPECT_EQ(ListEntries(), (std::vector<std::string>{"墨川", "林小满"}));
    ClickEntry("林小满");
    EXPECT_TRUE(area_->IsListOpen());  // choosing leaves it open
    EXPECT_TRUE(area_->CanConfirm());
    area_->OnToolSlotClicked();  // the list turns to the tools
    EXPECT_FALSE(area_->characterSlotArrow->ActiveSelf());
    EXPECT_TRUE(area_->toolSlotArrow->ActiveSelf());
    area_->OnToolSlotClicked();
    EXPECT_FALSE(area_->IsListOpen());
    EXPECT_FALSE(area_->toolSlotArrow->ActiveSelf());
}

TEST_F(AugmentArea, TheSearchLastsTwoSecondsBeforeTheReport) {
    // The unlocked skill matters twice here: it lifts the chance from 0.5 to 0.65, just over the
    // scripted 0.64, and it makes the visit cost 3 HP.
    testing::SceneFlow()->Model().SetSkillUnlocked(true);
    auto source = std::make_unique<SequenceRandom>(std::vector<float>{0.64f});
    // The pointer is taken before the source is moved away, and is good only while scripted holds
    // the source.
    SequenceRandom* draws = source.get();
    ScopedRandomSource scripted(std::move(source));
    Open("E1", 0);
    area_->SetSelectedCharacter(Xiaoman());
    ASSERT_TRUE(area_->confirmAugmentButton->Click());
    // The choice is reported at once; the flow pays and asks for the search.
    ASSERT_EQ(confirmations_.size(), 1u);
    // The same address, not just equal contents: the report points at the event's own option.
    EXPECT_EQ(confirmations_[0].option, &OptionOf("E1", 0));
    EXPECT_EQ(confirmations_[0].selection.member, Xiaoman());
    EXPECT_FALSE(area_->augmentArea->ActiveSelf());
    EXPECT_EQ(Description()->text(), "行动中……");
    EXPECT_TRUE(area_->magnifierHand->GetNode()->ActiveSelf());
    EXPECT_EQ(belongings_.hpChanges["墨川"], -3);  // paid before the search
    // Stops just short of two seconds; the 0.1 that follows carries the time to 2.05, so the roll
    // must fall between the two checks.
    RunSeconds(1.95);
    EXPECT_EQ(draws->DrawCount(), 0u);  // rolled only once the search is over
    EXPECT_TRUE(area_->IsSearching());
    RunSeconds(0.1);
    EXPECT_EQ(draws->DrawCount(), 1u);
    EXPECT_FALSE(area_->magnifierHand->GetNode()->ActiveSelf());
    // 0.5 and the skill's 0.15 beat the draw of 0.64: the success outcome, no HP lost to
    // the failure's -2.
    EXPECT_EQ(belongings_.hpChanges["墨川"], -3);
}

TEST_F(AugmentArea, WithReducedMotionTheSearchEndsAtOnceWithoutTheHand) {
    testing::ReducedMotionScope reduced;
    testing::SceneFlow()->Model().SetSkillUnlocked(true);
    auto source = std::make_unique<SequenceRandom>(std::vector<float>{0.64f});
    SequenceRandom* draws = source.get();
    ScopedRandomSource scripted(std::move(source));
    Open("E1", 0);
    area_->SetSelectedCharacter(Xiaoman());
    ASSERT_TRUE(area_->confirmAugmentButton->Click());
    ASSERT_EQ(confirmations_.size(), 1u);
    // No time has run since the click, so the search, the payment and the roll all have to be
    // settled within it.
    EXPECT_FALSE(area_->IsSearching());
    EXPECT_FALSE(area_->magnifierHand->GetNode()->ActiveSelf());
    EXPECT_EQ(draws->DrawCount(), 1u) << "rolled at once, with no search to wait for";
    EXPECT_EQ(belongings_.hpChanges["墨川"], -3);  // paid all the same
    // Runs past the usual length of a search to catch a second roll left waiting on a timer.
    RunSeconds(2.1);
    EXPECT_EQ(draws->DrawCount(), 1u) << "rolled once";
}

TEST_F(AugmentArea, CancelReturnsToTheOptionsAndReopeningPutsTheLastMemberBack) {
    Open("E1", 0);
    area_->SetSelectedCharacter(Xiaoman());
    ASSERT_TRUE(area_->cancelAugmentButton->Click());
    EXPECT_EQ(cancels_, 1);
    EXPECT_FALSE(area_->augmentArea->ActiveSelf());
    EXPECT_TRUE(panel_->optionsContainer->ActiveSelf());
    // The cancelled choice is forgotten: no visit has been confirmed yet, so there is no member to
    // put back.
    Open("E1", 1);
    EXPECT_EQ(area_->SelectedCharacter(), nullptr);  // only a confirmed member returns

    area_->SetSelectedCharacter(Xiaoman());
    area_->SetSelectedTool(ToolRowOf("Tool01"));
    Confirm();
    EXPECT_EQ(area_->LastConfirmedCharacterName(), "林小满");
    // Of the confirmed pair only the member returns, which is enough to confirm again. The tool
    // must be picked anew for each option.
    Open("E1", 2);
    EXPECT_EQ(area_->SelectedCharacter(), Xiaoman());
    EXPECT_EQ(area_->SelectedTool(), nullptr);
    EXPECT_TRUE(area_->CanConfirm());

    // Gone from the team, the member stays out of the slot.
    belongings_.team.erase("林小满");
    Open("E1", 2);
    EXPECT_EQ(area_->SelectedCharacter(), nullptr);
    EXPECT_FALSE(area_->CanConfirm());
}

TEST_F(AugmentArea, ARemovedToolLeavesTheSlot) {
    Open("E1", 0);
    area_->SetSelectedTool(ToolRowOf("Tool01"));
    // The event is raised by hand while the tool rows stay as they are, so the id it carries is
    // what counts. Another tool's id must leave the slot alone; the chosen tool's id empties it
    // and brings the default picture back.
    belongings_.toolRemoved.Invoke("Tool02");
    EXPECT_EQ(area_->SelectedTool(), ToolRowOf("Tool01"));
    belongings_.toolRemoved.Invoke("Tool01");
    EXPECT_EQ(area_->SelectedTool(), nullptr);
    EXPECT_EQ(area_->toolSlotImage->sprite, area_->defaultToolSlotSprite);
}

}  // namespace
}  // namespace lantern
