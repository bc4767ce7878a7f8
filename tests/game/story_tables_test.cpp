/*
 * Checks how the event and reward tables are read from JSON, indexed by id and reported in the
 * log. Most tests write small tables into a temporary content root and then make managers, which
 * load at once, so the files must be in place first. The strict reward index inside EventManager
 * is emptied whole by one bad id, while the lenient one in RewardManager keeps the rows it can
 * use; several tests load both from one file and compare them. The saturation test needs no files
 * and parses its rows straight from text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>

#include "engine/resources/resources.h"
#include "engine/storage/storage.h"
#include "game/story/event_manager.h"
#include "game/story/reward_manager.h"
#include "support/headless_fixture.h"

namespace lantern {
namespace {

class StoryTables : public testing::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        Storage::SetContentRoot(content_.Path());
        Resources::ClearCache();
    }
    void TearDown() override {
        Resources::ClearCache();
        HeadlessTest::TearDown();
    }
    // Takes the bare table name: "events" becomes Data/events.json. The cache is cleared after the
    // write, because a manager made next could otherwise be given the text of an earlier table.
    void Put(std::string_view table, std::string_view json) {
        content_.Put(std::string("Data/") + std::string(table) + ".json", json);
        Resources::ClearCache();
    }
    // Loaded as a session loads them.
    EventManager* MakeEventManager() {
        // The vector holds pointers to the managers, so the raw pointer returned here stays good
        // when a later call makes the vector grow. The manager lives until the fixture is
        // destroyed, and the test must not delete it.
        eventTables_.push_back(std::make_unique<EventManager>());
        eventTables_.back()->Load();
        return eventTables_.back().get();
    }
    RewardManager* MakeRewardManager() {
        rewardTables_.push_back(std::make_unique<RewardManager>());
        rewardTables_.back()->LoadRewards();
        return rewardTables_.back().get();
    }
    std::vector<std::unique_ptr<EventManager>> eventTables_;
    std::vector<std::unique_ptr<RewardManager>> rewardTables_;

    TempFolder content_;
};

TEST_F(StoryTables, OnlyTheFirstSheetIsSearchedAndTheFirstRowWins) {
    Put("events", R"({
      "第一章": [
        {"事件ID": "E1", "事件描述内容": "first"},
        null,
        {"事件ID": "E1", "事件描述内容": "second"},
        {"事件id": "E2", "事件选项1": {"displayText": "a"}, "事件选项3": {"DISPLAYTEXT": "c",
         "successProbability": "0.5", "failProbability": 0.9}}
      ],
      "第二章": [ {"事件ID": "ONLY2"} ]
    })");
    Put("rewards", "[]");
    EventManager* events = MakeEventManager();
    // Three rows give two ids: the second E1 row adds no entry, and ONLY2 sits on the second
    // sheet, which is not searched. The sheet's own row list, checked next, still holds both E1
    // rows.
    ASSERT_EQ(events->AllEvents().size(), 2u);
    EXPECT_EQ(events->CurrentSheetEvents().size(), 3u);  // the null entry is skipped
    EXPECT_EQ(events->GetEventById("ONLY2"), nullptr);
    ASSERT_NE(events->GetEventById("E1"), nullptr);
    EXPECT_EQ(events->GetEventById("E1")->Description, "first");
    EXPECT_EQ(events->GetEventById("e1"), nullptr);  // ids compare exactly

    // Key letter case is ignored; Option2 is absent, so Option3 takes index 1.
    const EventRef e2 = events->GetEventById("E2");
    ASSERT_NE(e2, nullptr);
    // The returned pointers lead into the event's own option fields, not to copies, so they can be
    // used only as long as the event lives.
    const auto options = e2->GetOptions();
    ASSERT_EQ(options.size(), 2u);
    EXPECT_EQ(options[1]->displayText, "c");
    EXPECT_FLOAT_EQ(options[1]->successProbability, 0.5f);
    EXPECT_EQ(options[1], &*e2->Option3);  // the same object on every call
    EXPECT_EQ(e2->GetOptions()[1], options[1]);
    // A null entry, a repeated event id and keys in another letter case are all accepted without a
    // warning, unlike a repeated reward id, which is logged.
    EXPECT_FALSE(testing::HeadlessTest::LoggedAtLeast(LogLevel::Warning));
}

TEST_F(StoryTables, RepeatedRewardIdEmptiesTheStrictIndexOnly) {
    Put("events", "{}");
    Put("rewards", R"([
      {"奖励ID": "R1", "性质": "Ask"},
      {"奖励ID": "R2", "角色属性增减": {"symbol": "", "Value": 5, "AttributeId": "HP"}},
      {"奖励ID": "R1", "性质": "Must"}
    ])");
    EventManager* events = MakeEventManager();
    RewardManager* rewards = MakeRewardManager();
    EXPECT_TRUE(events->CurrentSheetEvents().empty());
    // R2 is unique and still not found, because the repeated R1 costs the strict index all its
    // rows. The lenient index stays usable and lets the last R1 row win, the reverse of events,
    // where the first row wins.
    EXPECT_EQ(events->GetRewardById("R1"), nullptr);
    EXPECT_EQ(events->GetRewardById("R2"), nullptr);
    EXPECT_TRUE(Logged("R1"));
    ASSERT_NE(rewards->GetReward("R1"), nullptr);
    EXPECT_EQ(rewards->GetReward("R1")->Nature, "Must");
    const RewardRef r2 = rewards->GetReward("R2");
    ASSERT_NE(r2, nullptr);
    ASSERT_TRUE(r2->AttributeChanges.has_value());
    // An empty symbol subtracts.
    EXPECT_EQ(SignedChange(r2->AttributeChanges->Symbol, r2->AttributeChanges->Value), -5);
}

TEST(StoryChangeRecords, NumericChangesSaturateAtTheIntegerLimits) {
    // The reader clamps out-of-range values to the 32-bit limits; subtracting the
    // smallest of them must stop at the largest gain instead of overflowing.
    struct Case {
        const char* value;
        const char* symbol;
        int32_t expected;
    };
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // Subtracting -2147483648 would give 2147483648, one more than kMax, so the result stops at
    // kMax. The other way round needs no stop: -kMax is -2147483647, which still fits. "-1e12" is
    // first clamped to kMin and then behaves like the first case.
    const Case cases[] = {
        {"-2147483648", "-", kMax},
        {"-1e12", "", kMax},
        {"\"-99999999999\"", "-", kMax},
        {"-2147483648", "+", kMin},
        {"2147483647", "-", -kMax},
        {"99999999999", "-", -kMax},
        {"5", "-", -5},
        {"5", "+", 5},
    };
    for (const Case& c : cases) {
        // The value is spliced in without quotes, so the case that tests a number written as text
        // brings its own. One row carries the same change twice, as an attribute change and as a
        // skill cost, to hold both types to the same results.
        const std::string json = std::string(R"([{"奖励ID": "R", "角色属性增减": {"Symbol": ")") +
                                 c.symbol + R"(", "Value": )" + c.value +
                                 R"(}, "技能消耗增减": {"Symbol": ")" + c.symbol +
                                 R"(", "Value": )" + c.value + "}}]";
        std::vector<RewardRef> rows;
        std::string error;
        ASSERT_TRUE(ParseRewardRows(json, rows, error)) << error;
        ASSERT_EQ(rows.size(), 1u);
        const AttributeChangeData& hp = *rows[0]->AttributeChanges;
        const SkillCostChangeData& cost = *rows[0]->SkillCostChange;
        EXPECT_EQ(SignedChange(hp.Symbol, hp.Value), c.expected) << c.value << " " << c.symbol;
        EXPECT_EQ(SignedChange(cost.Symbol, cost.Value), c.expected) << c.value << " " << c.symbol;
    }
}

TEST_F(StoryTables, OnlyARowThatGivesNoRewardIdFailsTheStrictIndex) {
    struct Case {
        const char* rewards;
        bool strictBuilds;
    };
    // A missing id and a null id both count as none. Entries that are not objects, such as null
    // and 3, are passed over and do no harm to the strict index.
    const Case cases[] = {
        {R"([ {"奖励ID": "R1"}, {"描述": "no id"} ])", false},
        {R"([ {"奖励ID": "R1"}, {"奖励ID": null} ])", false},
        {R"([ {"奖励ID": "R1"}, {"奖励id": ""} ])", true},  // empty text is still an id
        {R"([ null, {"奖励ID": "R1"}, 3, {"奖励ID": ""} ])", true},
    };
    for (const Case& c : cases) {
        // The log keeps growing through the loop, so the count before this load marks where its
        // own lines begin. Without it, an error from the first case would be found again in the
        // later ones.
        const size_t logged = Logs().size();
        Put("events", "{}");
        Put("rewards", c.rewards);
        EventManager* events = MakeEventManager();
        RewardManager* rewards = MakeRewardManager();
        EXPECT_EQ(events->GetRewardById("R1") != nullptr, c.strictBuilds) << c.rewards;
        // Where the strict index builds, the row with the empty id can be looked up like any
        // other; where it fails, even R1 is gone.
        EXPECT_EQ(events->GetRewardById("") != nullptr, c.strictBuilds) << c.rewards;
        bool error = false;
        for (size_t i = logged; i < Logs().size(); ++i)
            error = error || Logs()[i].level == LogLevel::Error;
        EXPECT_EQ(error, !c.strictBuilds) << c.rewards;
        // The lenient index keeps every row with an id and skips the empty one.
        EXPECT_NE(rewards->GetReward("R1"), nullptr) << c.rewards;
        EXPECT_EQ(rewards->GetReward(""), nullptr) << c.rewards;
    }
}

// Both reward indexes of a load share one read of the file; a file rewritten since
// (same size, same modification time, announced by ClearCache) is read afresh.
TEST_F(StoryTables, BothRewardIndexesSeeTheFileAsItIsNow) {
    Put("events", "{}");
    for (const char* id : {"R1", "R2"}) {
        Put("rewards", std::string(R"([{"奖励ID": ")") + id + R"(", "事件描述内容": "x"}])");
        // "R1" and "R2" make files of equal length, and the time is pinned to one value on both
        // passes. Size and time therefore cannot show that the second file is new; only the
        // cleared cache can.
        std::filesystem::last_write_time(content_.Path() / "Data/rewards.json",
                                         std::filesystem::file_time_type{});
        EventManager* events = MakeEventManager();
        RewardManager* rewards = MakeRewardManager();
        EXPECT_NE(events->GetRewardById(id), nullptr) << id;
        EXPECT_NE(rewards->GetReward(id), nullptr) << id;
        EXPECT_EQ(events->GetRewardById(id), rewards->GetReward(id)) << "one row, shared";
    }
}

TEST_F(StoryTables, TablesSavedWithAByteOrderMarkAreRead) {
    // The three bytes are the UTF-8 byte order mark, which is not part of JSON and must be dropped
    // before parsing. Each hex escape takes in all hex digits that follow it, so the last one ends
    // properly only because '{' is not such a digit.
    Put("events", "\xEF\xBB\xBF{\"第一章\": [{\"事件ID\": \"E1\"}]}");
    Put("rewards", "\xEF\xBB\xBF[{\"奖励ID\": \"R1\"}]");
    EventManager* events = MakeEventManager();
    EXPECT_NE(events->GetEventById("E1"), nullptr);
    EXPECT_NE(events->GetRewardById("R1"), nullptr);
    EXPECT_NE(MakeRewardManager()->GetReward("R1"), nullptr);
    EXPECT_FALSE(LoggedAtLeast(LogLevel::Warning));
}

// A chance of "NaN" would always fail and "inf" always succeed; neither is what an author
// meant, so both read as absent (no chance) and are reported with their row.
TEST_F(StoryTables, NonFiniteNumbersReadAsAbsentAndNameTheirRow) {
    Put("events", R"({"第一章": [
        {"事件ID": "E1", "事件选项1": {"displayText": "a", "successProbability": "NaN"}},
        {"事件ID": "E2", "事件选项1": {"displayText": "b", "successProbability": "inf",
                                       "failProbability": "-inf"}},
        {"事件ID": "E3", "事件选项1": {"displayText": "c", "successProbability": "0.4"}}]})");
    Put("rewards", R"([{"奖励ID": "R1", "工具耐久度增加": "nan",
                        "角色属性增减": {"Symbol": "-", "Value": "-inf"}}])");
    EventManager* events = MakeEventManager();
    // The result is not needed, but the load is: it makes the second reward index read the table,
    // without which the count of one warning at the end would prove nothing.
    MakeRewardManager();
    struct Case {
        const char* id;
        float chance;
    };
    for (const Case& c : {Case{"E1", 0}, Case{"E2", 0}, Case{"E3", 0.4f}}) {
        SCOPED_TRACE(c.id);
        ASSERT_NE(events->GetEventById(c.id), nullptr);
        EXPECT_FLOAT_EQ(events->GetEventById(c.id)->Option1->successProbability, c.chance);
    }
    // An absent successProbability reads as 0, while failProbability is optional and stays empty,
    // so a caller can tell "not given" from a chance of zero.
    EXPECT_FALSE(events->GetEventById("E2")->Option1->failProbability.has_value());
    const RewardRef r1 = events->GetRewardById("R1");
    ASSERT_NE(r1, nullptr);
    EXPECT_EQ(r1->ToolDurabilityChanges, 0);
    // An infinite value is dropped to 0, not clamped to the integer limit as a finite but huge one
    // like -1e12 is.
    EXPECT_EQ(r1->AttributeChanges->Value, 0);
    // Each line names the file, the sheet for events, the row counted from 0 and the path of keys
    // down to the value. E2 has two bad numbers and gets two lines.
    const char* expected[] = {
        "events.json: 第一章[0].事件选项1.successProbability: not a finite number",
        "events.json: 第一章[1].事件选项1.successProbability: not a finite number",
        "events.json: 第一章[1].事件选项1.failProbability: not a finite number",
        "rewards.json: [0].工具耐久度增加: not a finite number",
        "rewards.json: [0].角色属性增减.Value: not a finite number",
    };
    for (const char* line : expected)
        EXPECT_TRUE(Logged(line)) << line;
    // Reported once, though both reward indexes read the file.
    int rewardWarnings = 0;
    for (const LogLine& line : Logs())
        rewardWarnings += line.message.starts_with("rewards.json: [0].工具耐久度增加");
    EXPECT_EQ(rewardWarnings, 1);
}

TEST_F(StoryTables, MissingAndBrokenFilesAreLoggedAndLeaveEmptyTables) {
    struct Case {
        const char* events;   // null: no file
        const char* rewards;  // null: no file
        const char* expected;
    };
    // Two missing files come first, then JSON cut off inside an array, then valid JSON of the
    // wrong shape: an object where the rewards need an array.
    const Case cases[] = {
        {nullptr, "[]", "事件数据文件未找到：Resources/Data/events.json"},
        {"{}", nullptr, "奖励数据文件未找到：Resources/Data/rewards.json"},
        {"{\"s\": [", "[]", "events.json"},
        {"{}", "{\"not\": \"an array\"}", "rewards.json"},
    };
    for (const Case& c : cases) {
        // A new folder for each case keeps a file written by the case before from standing in for
        // one that should be missing.
        TempFolder root;
        Storage::SetContentRoot(root.Path());
        if (c.events) root.Put("Data/events.json", c.events);
        if (c.rewards) root.Put("Data/rewards.json", c.rewards);
        Resources::ClearCache();
        // The event manager alone is enough for the reward cases too, since its load also reads
        // the rewards for the strict index.
        EventManager* events = MakeEventManager();
        EXPECT_TRUE(Logged(c.expected)) << c.expected;
        EXPECT_EQ(events->GetEventById("E1"), nullptr);
    }
}

}  // namespace
}  // namespace lantern
