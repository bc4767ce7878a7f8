// The augment area's arithmetic and wording alone: which help counts, the adjusted
// chance, the chance words, the outcome descriptions and the info text by mode.
#include <gtest/gtest.h>

#include "game/presentation/augment_texts.h"
#include "game/story/character_data.h"
#include "game/story/tool_data.h"

namespace lantern {
namespace {

// The probability is a whole percentage: 15 here adds 0.15 to a chance. Nothing in these tests
// compares the name.
CharacterData Member(std::string skillType, int probability) {
    CharacterData row;
    row.name = "林小满";
    row.skillType = std::move(skillType);
    row.initialSkillProbability = probability;
    return row;
}

// The increase is passed as text, as the row holds it, so a case can also hand in an empty string,
// "12.5" or "lots".
ToolRow Tool(std::string attribute, std::string increase) {
    ToolRow row;
    row.ToolID = "Tool01";
    row.Attribute = std::move(attribute);
    row.IncreaseValue = std::move(increase);
    return row;
}

OptionData Option(float chance, std::string attribute = "观察") {
    OptionData option;
    option.successProbability = chance;
    option.attribute = std::move(attribute);
    return option;
}

// The optionals own their rows. An empty one is handed to the code under test as a null pointer,
// meaning no tool or no member chosen.
struct ChanceCase {
    const char* name;
    float base;
    std::optional<ToolRow> tool;
    std::optional<CharacterData> member;
    bool skillUnlocked;
    float expected;
};

TEST(AugmentChance, ToolAndSkillAddOnlyWhenTheyMatchExactly) {
    // Increases are percentage points added to the base: 0.5 + 20/100 + 15/100 = 0.85. The sum is
    // then held to 0..1, so 0.95 + 0.10 gives 1 and 0.1 - 0.30 gives 0. An increase that is not a
    // whole number adds nothing at all; "12.5" is not cut down to 12.
    const ChanceCase cases[] = {
        {"tool and skill", 0.5f, Tool("观察", "20"), Member("观察", 15), true, 0.85f},
        {"skill inert until unlocked", 0.5f, std::nullopt, Member("观察", 15), false, 0.5f},
        {"skill of another attribute", 0.5f, std::nullopt, Member("力量", 15), true, 0.5f},
        {"tool of another letter case", 0.5f, Tool("Look", "20"), std::nullopt, true, 0.5f},
        {"increase not a whole number", 0.5f, Tool("观察", "12.5"), std::nullopt, true, 0.5f},
        {"increase empty", 0.5f, Tool("观察", ""), std::nullopt, true, 0.5f},
        {"capped at one", 0.95f, Tool("观察", "10"), std::nullopt, true, 1.0f},
        {"never below zero", 0.1f, Tool("观察", "-30"), std::nullopt, true, 0.0f},
    };
    for (const ChanceCase& c : cases) {
        // Keyed on the case's name, so the two must be renamed together. Otherwise "Look" would be
        // compared with 观察, which also leaves 0.5, and the case would pass without testing letter
        // case.
        const std::string attribute =
            std::string(c.name) == "tool of another letter case" ? "look" : "观察";
        const OptionData option = Option(c.base, attribute);
        const float p = CalculateAdjustedProbability(
            &option, c.tool ? &*c.tool : nullptr, c.member ? &*c.member : nullptr, c.skillUnlocked);
        // Compared with a tolerance because sums of floats such as 0.5f, 0.2f and 0.15f need not
        // land exactly on 0.85f.
        EXPECT_NEAR(p, c.expected, 1e-6) << c.name;
    }
    EXPECT_EQ(CalculateAdjustedProbability(nullptr, nullptr, nullptr, true), 0.0f);
}

// Two comparisons are pinned side by side: a tool for "Look" is listed for an option on "look",
// yet adds nothing to its chance. Making both alike would change either the list or the odds.
TEST(AugmentChance, TheListOffersToolsIgnoringLetterCaseButTheChanceDoesNot) {
    const ToolRow tool = Tool("Look", "20");
    EXPECT_TRUE(IsToolOffered(tool, "look"));
    EXPECT_TRUE(IsToolOffered(tool, "LOOK"));
    EXPECT_FALSE(IsToolOffered(tool, "looks"));
    // Two empty attributes are equal as strings but still do not count as a match.
    EXPECT_FALSE(IsToolOffered(Tool("", "20"), ""));
    // No match is an empty optional, not 0, so a caller can tell a tool that does not apply from
    // one that adds nothing.
    EXPECT_FALSE(ToolIncrease(&tool, "look").has_value());
    EXPECT_EQ(ToolIncrease(&tool, "Look"), 20);
}

TEST(AugmentChance, WordsAtTheBoundaries) {
    // The top band excludes its bound: 0.9 is still 很大. The lower ones include theirs, at 0.7, 0.3
    // and 0.1. The suffix matters: 0.7f is slightly less than the double 0.7, so comparing with a
    // bound written as a double would drop it to 一般. A negative chance gets the lowest words.
    const std::pair<float, const char*> cases[] = {
        {1.0f, "极大"},      {0.91f, "极大"},    {0.9f, "很大"},      {0.7f, "很大"},
        {0.69f, "一般"},     {0.3f, "一般"},     {0.29f, "很小"},     {0.1f, "很小"},
        {0.09f, "几乎不能"}, {0.0f, "几乎不能"}, {-0.5f, "几乎不能"},
    };
    for (const auto& [p, words] : cases)
        EXPECT_EQ(GetProbabilityDescription(p), words) << p;
}

// Parts are joined by "，", with HP ahead of the tool, and the tool ahead of information or a new
// event. The second argument false asks for HP as a signed number rather than in words.
TEST(AugmentDescription, PartsInOrderAndWhetherTheStoryGoesOn) {
    RewardRow hpAndNext;
    hpAndNext.AttributeChanges = AttributeChangeData{"+", 3, "HP"};
    hpAndNext.NextEventID = "R1D1E02A";
    EXPECT_EQ(BuildRewardDescriptionFromReward(&hpAndNext, false), "心力+3，新事件的可能");

    // A row with nothing to tell reads 额外剧情, while no row at all, checked at the end, reads 无.
    RewardRow nothing;
    EXPECT_EQ(BuildRewardDescriptionFromReward(&nothing, false), "额外剧情");

    RewardRow toolAndInfo;
    // The sign chooses the tool's words: "-" is 损坏工具 and "+" is 有用工具. The tool's id does not
    // appear in the text.
    toolAndInfo.ToolChanges = ToolChangeData{"-", "Tool02"};
    toolAndInfo.InformationObtained = InfoObtainedData{"+", "InfClue01"};
    EXPECT_EQ(BuildRewardDescriptionFromReward(&toolAndInfo, false), "损坏工具，有用信息");

    RewardRow lossAndPost;
    lossAndPost.AttributeChanges = AttributeChangeData{"-", 2, "HP"};
    lossAndPost.ToolChanges = ToolChangeData{"+", "Tool01"};
    // Events in this list give the same words as a NextEventID does.
    lossAndPost.PostEventIDs = {"R1D1E03A"};
    EXPECT_EQ(BuildRewardDescriptionFromReward(&lossAndPost, false),
              "心力-2，有用工具，新事件的可能");

    RewardRow onlyPost;
    onlyPost.PostEventIDs = {"R1D1E03A"};
    EXPECT_EQ(BuildRewardDescriptionFromReward(&onlyPost, false), "新事件的可能");

    // Empty ids, a zero change and another attribute describe nothing.
    RewardRow inert;
    inert.AttributeChanges = AttributeChangeData{"+", 0, "HP"};
    inert.ToolChanges = ToolChangeData{"+", ""};
    inert.InformationObtained = InfoObtainedData{"+", ""};
    EXPECT_EQ(BuildRewardDescriptionFromReward(&inert, false), "额外剧情");
    // The tool and information ids are still empty from above, so only the attribute's name is
    // under test: a change of 5 to anything but HP is left out.
    inert.AttributeChanges = AttributeChangeData{"+", 5, "Mood"};
    EXPECT_EQ(BuildRewardDescriptionFromReward(&inert, false), "额外剧情");

    EXPECT_EQ(BuildRewardDescriptionFromReward(nullptr, false), "无");
}

TEST(AugmentDescription, ModernWordsHpBySizeAndOutcome) {
    // Gains and losses have separate scales: 2, 5 and 10 for gains, 1, 3 and 5 for losses. So +3
    // is 一些 while -3 is 中量. A size between the named ones, such as +3 or -2, falls back to 一些.
    const std::tuple<int, bool, const char*> cases[] = {
        {2, true, "获得少量心力"},   {5, true, "获得中量心力"},   {10, true, "获得大量心力"},
        {3, true, "获得一些心力"},   {-1, false, "失去少量心力"}, {-3, false, "失去中量心力"},
        {-5, false, "失去大量心力"}, {-2, false, "失去一些心力"},
    };
    for (const auto& [delta, success, words] : cases)
        EXPECT_EQ(GetModernHpDescription(delta, success), words) << delta;
    RewardRow gain;
    gain.AttributeChanges = AttributeChangeData{"+", 5, "HP"};
    EXPECT_EQ(BuildRewardDescriptionFromReward(&gain, true, true), "获得中量心力");
}

struct LineCase {
    const char* name;
    GameplayMode mode;
    std::optional<ToolRow> tool;
    std::optional<CharacterData> member;
    bool skillUnlocked;
    const char* expected;
};

TEST(AugmentInfoText, ChanceLineNamesTheBaseAndTheHelp) {
    // The classic line prints the base and lists the help beside it, 50%（+20%工具 +15%技能）, never the
    // sum of 85%. Help that adds 0 or cannot be read is left out, and the trailing space in "观察 "
    // is enough to miss the match. The modern line counts helpers instead of adding them, so a
    // matching tool with the increase "lots" still earns 略微提升, and two helpers earn 显著提升.
    const LineCase cases[] = {
        {"classic, nothing", GameplayMode::Classic, std::nullopt, std::nullopt, true, "50%"},
        {"classic, both", GameplayMode::Classic, Tool("观察", "20"), Member("观察", 15), true,
         "50%（+20%工具 +15%技能）"},
        {"classic, skill only", GameplayMode::Classic, std::nullopt, Member("观察", 15), true,
         "50%（+15%技能）"},
        {"classic, skill locked", GameplayMode::Classic, std::nullopt, Member("观察", 15), false,
         "50%"},
        {"classic, tool of another attribute", GameplayMode::Classic, Tool("观察 ", "20"),
         std::nullopt, true, "50%"},
        {"classic, bad increase", GameplayMode::Classic, Tool("观察", "lots"), std::nullopt, true,
         "50%"},
        {"classic, zero increase", GameplayMode::Classic, Tool("观察", "0"), std::nullopt, true,
         "50%"},
        {"modern, nothing", GameplayMode::Modern, std::nullopt, std::nullopt, true, "一般"},
        {"modern, one", GameplayMode::Modern, Tool("观察", "lots"), std::nullopt, true,
         "一般（略微提升）"},
        {"modern, both", GameplayMode::Modern, Tool("观察", "20"), Member("观察", 15), true,
         "一般（显著提升）"},
    };
    for (const LineCase& c : cases) {
        // Built anew for each case so that no pointer or flag carries over from the one before.
        AugmentInfoInputs in;
        in.mode = c.mode;
        in.baseProbability = 0.5f;
        in.optionAttribute = "观察";
        in.tool = c.tool ? &*c.tool : nullptr;
        in.member = c.member ? &*c.member : nullptr;
        in.skillUnlocked = c.skillUnlocked;
        EXPECT_EQ(BuildChanceLine(in), c.expected) << c.name;
    }
}

TEST(AugmentInfoText, SevenLinesAndTheFakeDisplayInBothModes) {
    // The mode is left at its default, which prints the chance as a number: 0.6 becomes 60%.
    AugmentInfoInputs in;
    in.baseProbability = 0.6f;
    in.successDescription = "有用信息";
    in.failDescription = "无";
    EXPECT_EQ(BuildAugmentInfoText(in),
              "<color=#844121>当触发角色技能时，将自动扣除对应心力。</color>\n"
              "<color=#844121>成功率</color>\n60%\n"
              "<color=#844121>成功奖励</color>\n有用信息\n"
              "<color=#844121>失败惩罚</color>\n无");

    // The real chance and descriptions stay filled in, so the checks below show that the fake ones
    // replace them.
    in.fakeDisplay = true;
    in.fakeSuccessDescription = "无";
    in.fakeFailDescription = "直接死亡";
    const ToolRow tool = Tool("观察", "20");
    // This tool matches the option and would normally add （+20%工具）; the fake line must stay a bare
    // 0%.
    in.tool = &tool;
    in.optionAttribute = "观察";
    EXPECT_EQ(BuildChanceLine(in), "0%");
    // The leading line break makes 无 the whole success line, not the tail of a longer one.
    EXPECT_NE(BuildAugmentInfoText(in).find("\n无\n<color=#844121>失败惩罚</color>\n直接死亡"),
              std::string::npos);
    // The modern fake line uses the words for a chance of 0, again without mention of the tool.
    in.mode = GameplayMode::Modern;
    EXPECT_EQ(BuildChanceLine(in), "几乎不能");
}

}  // namespace
}  // namespace lantern
