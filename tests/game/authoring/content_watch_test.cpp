// Live reload (lantern --watch) on the small lint fixture, copied so that it can be
// rewritten: a changed story table is played from the next lookup, the rows handed out
// before stay as they were, a broken table keeps the old rows with one error that names
// the file and the line, and lint's findings about the table reach the log.
#include "game/authoring/content_watch.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/templates.h"
#include "engine/resources/resources.h"
#include "engine/storage/storage.h"
#include "game/story/game_session.h"
#include "support/headless_fixture.h"

namespace lantern::testing {
namespace {

// Read as binary so that line ends come through unchanged. A file that cannot be opened gives an
// empty string, which then fails the search in Replaced.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Changes the first occurrence only. Text that is not found fails the test here, so a fixture that
// has drifted is not mistaken for a reload that did nothing.
std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Each test works on its own copy of the tables, with a session in the scene and a watcher made
// after it. Most tests call HandleChange themselves and so do not depend on when a change is
// noticed.
class ContentWatchTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // The recursive option is needed because the tables lie in the Data folder below the base.
        std::filesystem::copy(std::filesystem::path(LANTERN_TEST_DATA_DIR) / "lint/base",
                              content_.Path(), std::filesystem::copy_options::recursive);
        // Root and cache are settled before the session exists, so that its tables are looked up
        // in the copy.
        Storage::SetContentRoot(content_.Path());
        Resources::ClearCache();
        // The live session is the one of the scene on screen.
        GameSession& session = SceneRoot()->AddComponent<GameSessionOwner>()->Session();
        events_ = &session.Events();
        rewards_ = &session.Rewards();
        watcher_ = ContentWatcher::CreateProcessWide(FolderWatchKind::Scanning);
        ASSERT_NE(watcher_, nullptr);
        // Pins the starting text, which the later checks rely on to tell old rows from new.
        ASSERT_EQ(events_->GetEventById("E_SHOP")->Description, "铺子里只剩一盏灯。");
    }
    // Templates and cached resources are dropped while the scene still stands, so nothing read
    // from this copy is left for the next test.
    void TearDown() override {
        Templates::Clear();
        Resources::ClearCache();
        HeadlessTest::TearDown();
    }
    void Rewrite(const std::string& file, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the whole text is on disk
        // before HandleChange is called.
        std::ofstream(content_.Path() / file, std::ios::binary) << text;
    }
    std::string Table(const std::string& file) { return ReadFile(content_.Path() / file); }
    int CountAt(LogLevel level) const {
        int count = 0;
        // Matches the level exactly: counting warnings does not include errors.
        for (const LogLine& line : Logs())
            count += line.level == level ? 1 : 0;
        return count;
    }

    // Destroyed with the fixture object, after TearDown has run, so the copy is there for the
    // whole test.
    TempFolder content_;
    EventManager* events_ = nullptr;
    RewardManager* rewards_ = nullptr;
    ContentWatcher* watcher_ = nullptr;
};

TEST_F(ContentWatchTest, AChangedEventTableIsPlayedFromTheNextLookup) {
    // Taken before the rewrite, to show that a reload leaves rows already handed out alone instead
    // of editing them in place.
    const EventRef onScreen = events_->GetEventById("E_SHOP");
    Rewrite("Data/events.json",
            Replaced(Table("Data/events.json"), "铺子里只剩一盏灯。", "铺子里的灯全亮了。"));
    watcher_->HandleChange("Data/events.json");
    EXPECT_EQ(events_->GetEventById("E_SHOP")->Description, "铺子里的灯全亮了。");
    EXPECT_EQ(onScreen->Description, "铺子里只剩一盏灯。") << "the visit on screen keeps its rows";
    EXPECT_TRUE(Logged("live reload: Data/events.json read again: 2 events"));
    EXPECT_TRUE(Logged("live reload: lint found 0 error(s), 0 warning(s) in Data/events.json"));
    EXPECT_EQ(CountAt(LogLevel::Error), 0);
}

TEST_F(ContentWatchTest, AChangedRewardTableReachesBothIndexes) {
    Rewrite("Data/rewards.json",
            Replaced(Table("Data/rewards.json"), "门后有光。", "门后一片漆黑。"));
    watcher_->HandleChange("Data/rewards.json");
    // The event manager and the reward manager each answer for rewards, so a reload that refreshed
    // only one would leave the two disagreeing about R_IN.
    EXPECT_EQ(events_->GetRewardById("R_IN")->Description, "门后一片漆黑。");
    EXPECT_EQ(rewards_->GetReward("R_IN")->Description, "门后一片漆黑。");
    EXPECT_TRUE(Logged("live reload: Data/rewards.json read again"));
}

TEST_F(ContentWatchTest, ABrokenTableKeepsTheOldRowsWithOneErrorNamingTheLine) {
    struct Case {
        const char* name;
        const char* file;
        std::string text;
        const char* place;  // what the one error line names
    };
    // Read once, before anything is rewritten, so each broken text starts from the good table and
    // the breaks do not pile up.
    const std::string events = Table("Data/events.json");
    // The second text stops just before E_SHOP, inside a string that is never closed. The third is
    // valid JSON but holds numbers where rows belong, so its message names a line and no column.
    const Case cases[] = {
        // The comma after the opening event's id is gone: the fault is the next line.
        {"missing comma", "Data/events.json", Replaced(events, "\"1R1D1E000A\",", "\"1R1D1E000A\""),
         "live reload: Data/events.json:5:7: does not parse: expected ',' or '}'"},
        {"cut short", "Data/events.json", events.substr(0, events.find("E_SHOP")),
         "live reload: Data/events.json:9:"},
        {"another shape", "Data/events.json", "[1, 2]",
         "live reload: Data/events.json:1: not read by the game"},
        {"rewards", "Data/rewards.json", "[\n  {\"奖励ID\": \"R_IN\",,}\n]",
         "live reload: Data/rewards.json:2:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log grows from case to case; only lines past this index belong to the current one.
        const std::size_t before = Logs().size();
        Rewrite(c.file, c.text);
        watcher_->HandleChange(c.file);
        // Rows of both tables are checked each time, though only one file was broken: neither the
        // damaged table nor the other may lose what it had.
        EXPECT_EQ(events_->GetEventById("E_SHOP")->Description, "铺子里只剩一盏灯。");
        EXPECT_EQ(events_->GetRewardById("R_IN")->Description, "门后有光。");
        EXPECT_EQ(rewards_->GetReward("R_IN")->Description, "门后有光。");
        std::vector<std::string> errors;
        for (std::size_t i = before; i < Logs().size(); ++i)
            if (Logs()[i].level == LogLevel::Error) errors.push_back(Logs()[i].message);
        // Stops the test on any other count, since the lines below read the first element.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.place), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("the game keeps the rows it had"), std::string::npos);
    }
}

TEST_F(ContentWatchTest, LintFindingsAboutTheTableGoToTheLog) {
    // The table still parses; only the link now leads to a reward that does not exist. That makes
    // it a finding for lint and not a failed read.
    Rewrite("Data/events.json", Replaced(Table("Data/events.json"), "\"successId\": \"R_END\"",
                                         "\"successId\": \"R_NONE\""));
    watcher_->HandleChange("Data/events.json");
    // The new rows are played all the same: the game reads them as it would at start.
    EXPECT_TRUE(Logged("live reload: Data/events.json read again"));
    // Level, place and missing id must all stand in the same log line; finding them spread over
    // several would not do.
    bool named = false;
    for (const LogLine& line : Logs())
        named = named || (line.level == LogLevel::Error &&
                          line.message.starts_with("lantern-lint: Data/events.json:12: E_SHOP:") &&
                          line.message.find("R_NONE") != std::string::npos);
    EXPECT_TRUE(named);
    EXPECT_TRUE(Logged("live reload: lint found 1 error(s)"));
}

TEST_F(ContentWatchTest, OtherTablesAreCheckedAndReadWhenTheSceneIsNextBuilt) {
    // The comma before the closing brace makes this table invalid, so lint has something to report
    // even though the running game does not take the table in.
    Rewrite("Data/Tools.json", "[{\"工具ID\": \"T1\", \"工具名称\": \"灯\",}]");
    watcher_->HandleChange("Data/Tools.json");
    EXPECT_TRUE(
        Logged("live reload: Data/Tools.json changed; the game reads it again when the "
               "game scene is next built"));
    EXPECT_TRUE(Logged("lantern-lint: Data/Tools.json:1:"));
    // Files that are no tables are not read.
    const std::size_t before = Logs().size();
    // One path is under Data but is not JSON, the other is JSON but not under Data. Neither logs a
    // line nor adds to the count, which stays at 1 for the tools table.
    watcher_->HandleChange("Data/notes.txt");
    watcher_->HandleChange("Arts/x.json");
    EXPECT_EQ(Logs().size(), before);
    EXPECT_EQ(watcher_->Handled(), 1);
}

// The only test here that never calls HandleChange: running frames has to be enough for the change
// to be found and applied.
TEST_F(ContentWatchTest, TheWatchHandsChangesToTheWatcherFrameByFrame) {
    Rewrite("Data/events.json",
            Replaced(Table("Data/events.json"), "铺子里只剩一盏灯。", "铺子里的灯全亮了。"));
    // The deadline turns a change that is never noticed into a failed check below instead of an
    // endless loop. The short sleep lets real time pass between frames, and the loop ends as soon
    // as one change is handled.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (watcher_->Handled() == 0 && std::chrono::steady_clock::now() < until) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(events_->GetEventById("E_SHOP")->Description, "铺子里的灯全亮了。");
}

}  // namespace
}  // namespace lantern::testing
