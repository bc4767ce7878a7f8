// The story simulator over a fixture whose ending chances are known exactly, and over
// the bundled story.
//
// tests/data/sim/coin: one place, 门, opening E1.  E1 offers 推门 (a roll at 0.3: success
// is END_A, failure leads to E2) and 回头 (a "Back": the panel closes, nothing changes,
// and the next visit taps 门 again).  E2 offers only 爬窗 (a roll at 0.5: END_B, else
// END_C).  Turning back only repeats the same choice, so it leaves the odds alone:
//   P(END_A) = 0.3,  P(END_B) = 0.7 × 0.5 = 0.35,  P(END_C) = 0.7 × 0.5 = 0.35.
// The options without a member or tool roll at their own chance.  E3 and R_UNUSED are
// named by nothing, so no run can reach them.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/json/json_writer.h"
#include "engine/storage/storage.h"
#include "engine/text/utf.h"
#include "game/authoring/sim_game.h"
#include "game/authoring/sim_invariants.h"
#include "game/authoring/sim_report.h"
#include "game/authoring/sim_runner.h"

namespace lantern {
namespace {

class SimTest : public ::testing::Test {
protected:
    void SetUp() override { previousContent_ = Storage::ContentRoot(); }
    void TearDown() override { Storage::SetContentRoot(previousContent_); }

    static SimRunResult Simulate(const char* content, SimOptions options) {
        Storage::SetContentRoot(content);
        return RunSimulation(options, nullptr);
    }
    static int64_t Runs(const SimTally& tally, const std::string& ending) {
        const auto it = tally.endings.find(ending);
        return it == tally.endings.end() ? 0 : it->second;
    }

private:
    std::filesystem::path previousContent_;
};

constexpr const char* COIN = LANTERN_TEST_DATA_DIR "/sim/coin";

TEST_F(SimTest, EndingFrequenciesMatchTheFixturesExactChances) {
    SimOptions options;
    options.runs = 4000;
    options.seed = 20240611;
    const SimRunResult result = Simulate(COIN, options);
    ASSERT_TRUE(result.ok) << result.error;
    const SimTally& tally = result.tally;
    ASSERT_EQ(tally.runs, options.runs);
    struct Expected {
        const char* ending;
        double chance;
    };
    for (const Expected& expected :
         {Expected{"END_A", 0.3}, Expected{"END_B", 0.35}, Expected{"END_C", 0.35}}) {
        SCOPED_TRACE(expected.ending);
        const double frequency = static_cast<double>(Runs(tally, expected.ending)) / tally.runs;
        // Five standard deviations of a frequency over 4000 runs: a false alarm about
        // once in two million seeds, while an odds slip of a few points is caught.
        const double sigma = std::sqrt(expected.chance * (1 - expected.chance) / tally.runs);
        EXPECT_NEAR(frequency, expected.chance, 5 * sigma);
    }
    EXPECT_EQ(tally.gameOvers + tally.stuckRuns + tally.unfinished, 0);

    const SimReport report = BuildSimReport(tally, options);
    EXPECT_EQ(report.unreached.events, std::vector<std::string>{"E3"});
    EXPECT_EQ(report.unreached.rewards, std::vector<std::string>{"R_UNUSED"});
    ASSERT_EQ(report.unreached.options.size(), 1u);  // only E3's
    EXPECT_EQ(report.unreached.options[0].eventId, "E3");
    EXPECT_TRUE(report.unreached.endings.empty());
    // The route is the first option chosen at 门: turning back first changes nothing.
    ASSERT_EQ(report.routes.size(), 2u);
    int64_t routeRuns = 0;
    for (const SimRouteLine& route : report.routes)
        routeRuns += route.runs;
    EXPECT_EQ(routeRuns, options.runs);
}

TEST_F(SimTest, TheSameSeedGivesTheSameJsonAndAnotherSeedOtherRuns) {
    SimOptions options;
    options.runs = 300;
    options.seed = 5;
    const std::string first = SimReportJson(BuildSimReport(Simulate(COIN, options).tally, options));
    const std::string again = SimReportJson(BuildSimReport(Simulate(COIN, options).tally, options));
    EXPECT_EQ(first, again);
    options.seed = 6;
    const std::string other = SimReportJson(BuildSimReport(Simulate(COIN, options).tally, options));
    EXPECT_NE(first, other);
}

// Worker processes play shares of the runs in fresh games; that gives the same report
// only if a run plays the same after any runs as on its own.
TEST_F(SimTest, ARunPlaysTheSameAfterOtherRunsAsOnItsOwn) {
    Storage::SetContentRoot(LANTERN_CONTENT_DIR);
    SimOptions options;
    options.seed = 11;
    std::string afterOthers, alone;
    {
        SimGame game(options);
        ASSERT_TRUE(game.Ready()) << game.Error();
        SimTally before = game.NewTally();
        for (int64_t run = 0; run < 12; ++run)
            game.PlayRun(run, before);
        SimTally last = game.NewTally();
        game.PlayRun(12, last);
        last.setupProblems.clear();
        afterOthers = WriteJson(last);
    }
    {
        SimGame game(options);
        SimTally last = game.NewTally();
        game.PlayRun(12, last);
        last.setupProblems.clear();
        alone = WriteJson(last);
    }
    EXPECT_EQ(afterOthers, alone);
}

// Invariant breaks and memory windows add up over processes as over one: counts sum,
// the first break is the one of the smallest run, and the heap verdict goes by the
// process whose heap grew the most.
TEST_F(SimTest, InvariantBreaksAndMemoryAddUpOverProcesses) {
    SimTally one, other;
    one.invariants[HP_INVARIANT] = {2, 1, 40, "HP -1: 墨川"};
    other.invariants[HP_INVARIANT] = {3, 2, 7, "HP -3: 墨川"};
    other.invariants[DURABILITY_INVARIANT] = {1, 1, 9, "durability 7 of max 5: 油灯"};
    constexpr int64_t MIB = 1024 * 1024;
    one.memory = {{"mallinfo2", 500, 500, 10 * MIB, 10 * MIB + 1000, 80 * MIB}};
    other.memory = {{"mallinfo2", 500, 500, 10 * MIB, 12 * MIB, 90 * MIB}};
    ASSERT_TRUE(one.Merge(other));
    SimOptions options;
    options.runs = 10000;
    options.checkInvariants = true;
    options.measureMemory = true;
    const SimReport report = BuildSimReport(one, options);
    EXPECT_EQ(report.invariantBreaks, 6);
    ASSERT_EQ(report.invariants.size(), 4u);  // every invariant, broken or not
    EXPECT_EQ(report.invariants[0].invariant, HP_INVARIANT);
    EXPECT_EQ(report.invariants[0].breaks, 5);
    EXPECT_EQ(report.invariants[0].runs, 3);
    EXPECT_EQ(report.invariants[0].firstRun, 7);
    EXPECT_EQ(report.invariants[0].found, "HP -3: 墨川");
    EXPECT_EQ(report.invariants[2].breaks, 0);
    ASSERT_TRUE(report.memory);
    EXPECT_EQ(report.memory->processes, 2);
    EXPECT_EQ(report.memory->growth, 2 * MIB);
    EXPECT_FALSE(report.memory->flat);
    EXPECT_EQ(report.memory->peakResident, 90 * MIB);
    EXPECT_NE(SimReportTable(report, 0).find("Memory: GROWING"), std::string::npos);
}

// The lists of what a story never reached ran to thousands of bytes on one line, which
// a terminal or a line reader cuts where its buffer ends (4 KB), inside a character.
TEST_F(SimTest, NoLineOfTheTableIsWiderThanItsWidthAndNoneCutsACharacter) {
    SimReport report;
    for (int i = 0; i < 400; ++i)
        report.unreached.events.push_back("R1D1E" + std::to_string(1000 + i));
    std::string longText;
    for (int i = 0; i < 3000; ++i)
        longText += "灯";
    report.unreached.options.push_back({"R1D1E01B", 0, longText});
    report.problems.push_back({"Warning: a" + longText, 2});
    const std::string table = SimReportTable(report, 0);
    size_t start = 0;
    while (start < table.size()) {
        const size_t end = table.find('\n', start);
        ASSERT_NE(end, std::string::npos) << "the table ends with a line break";
        const std::string_view line(table.data() + start, end - start);
        size_t columns = 0;
        for (size_t pos = 0; pos < line.size();) {
            const char32_t c = DecodeUtf8(line, pos);
            ASSERT_NE(c, REPLACEMENT_CHARACTER) << "a character cut in: " << line;
            columns += c < 0x1100 ? 1 : 2;
        }
        EXPECT_LE(columns, SIM_REPORT_WIDTH) << line;
        start = end + 1;
    }
    // Nothing is lost: the broken lines go on indented.
    std::string joined = table;
    for (size_t at; (at = joined.find("\n      ")) != std::string::npos;)
        joined.erase(at, 7);
    EXPECT_NE(joined.find("R1D1E01B#0「" + longText + "」"), std::string::npos);
    EXPECT_NE(joined.find("a" + longText), std::string::npos);
    EXPECT_NE(joined.find("R1D1E1000 R1D1E1001"), std::string::npos);
}

TEST_F(SimTest, TheHeapIsFlatWithinItsTolerance) {
    constexpr int64_t KIB = 1024;
    struct Case {
        int64_t first, last;
        bool flat;
    };
    for (const Case& c :
         {Case{1000 * KIB, 1000 * KIB, true}, Case{1000 * KIB, 900 * KIB, true},
          Case{1000 * KIB, 1256 * KIB, true}, Case{1000 * KIB, 1257 * KIB, false},
          Case{40000 * KIB, 42000 * KIB, true}, Case{40000 * KIB, 42001 * KIB, false}}) {
        SCOPED_TRACE(std::to_string(c.first) + " → " + std::to_string(c.last));
        SimTally tally;
        tally.runs = 10000;
        tally.memory = {{"ASan allocator", 1000, 1000, c.first, c.last, 0}};
        SimOptions options;
        options.measureMemory = true;
        const SimReport report = BuildSimReport(tally, options);
        ASSERT_TRUE(report.memory);
        EXPECT_EQ(report.memory->flat, c.flat);
    }
    // The windows: a thousand runs of a full soak, a tenth of a shorter one.
    EXPECT_EQ(SimMemoryWindow(10000), 1000);
    EXPECT_EQ(SimMemoryWindow(20000), 1000);
    EXPECT_EQ(SimMemoryWindow(200), 20);
    EXPECT_EQ(SimMemoryWindow(3), 1);
}

// Checked after every step, the bundled story's runs break nothing, and the process
// that plays them reports both windows of its heap.
TEST_F(SimTest, InvariantsAndMemoryOverTheBundledStory) {
    SimOptions options;
    options.runs = 60;
    options.checkInvariants = true;
    options.measureMemory = true;
    const SimRunResult result = Simulate(LANTERN_CONTENT_DIR, options);
    ASSERT_TRUE(result.ok) << result.error;
    const SimReport report = BuildSimReport(result.tally, options);
    EXPECT_TRUE(report.invariantsChecked);
    for (const SimInvariantLine& invariant : report.invariants)
        EXPECT_EQ(invariant.breaks, 0) << invariant.invariant << ": " << invariant.found;
    ASSERT_EQ(result.tally.memory.size(), 1u);
    const SimMemoryTally& memory = result.tally.memory[0];
    EXPECT_EQ(memory.firstWindowRuns, 6);
    EXPECT_EQ(memory.lastWindowRuns, 6);
    EXPECT_GT(memory.firstWindowPeak, 0);
    EXPECT_GT(memory.lastWindowPeak, 0);
    EXPECT_GT(memory.peakResident, 0);
}

// tests/data/sim/gate: 门 opens A, whose one option (a branch that holds: 墨川 is in the
// team) uses itself up and opens B, whose one option ends the run.  A game killed while
// B is on screen resumes from the slot 0 written as B was shown: had the option been
// saved as used up, A would offer nothing and the run would be stuck for good.
TEST_F(SimTest, KilledMidChainEveryRunStillFindsItsWayOn) {
    SimOptions options;
    options.runs = 300;
    options.resumeChance = 0.2;
    const SimRunResult result = Simulate(LANTERN_TEST_DATA_DIR "/sim/gate", options);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_GT(result.tally.resumes, options.runs / 2);
    EXPECT_EQ(Runs(result.tally, "END_IN"), options.runs);
    EXPECT_EQ(result.tally.stuckRuns, 0);
    for (const auto& [state, stuck] : result.tally.stuckStates)
        ADD_FAILURE() << stuck.runs << " runs: " << state;
    // No kills asked for, none made, and the runs play as they always did.
    options.resumeChance = 0;
    const SimRunResult plain = Simulate(LANTERN_TEST_DATA_DIR "/sim/gate", options);
    ASSERT_TRUE(plain.ok) << plain.error;
    EXPECT_EQ(plain.tally.resumes, 0);
    EXPECT_EQ(Runs(plain.tally, "END_IN"), options.runs);
}

// The bundled story killed now and then mid-visit: every ending is still reached, and
// no run is stuck with the pawnshop still at its first event, as runs were when showing
// the burnt bamboo was saved as used up while 白砚's answer was never shown.  (Runs of
// this policy may stick in the theatre at low HP, killed or not: it takes no risk there.)
TEST_F(SimTest, KilledAndResumedTheBundledStoryStillReachesEveryEnding) {
    SimOptions options;
    options.runs = 250;
    options.policy = SimPolicyKind::Cautious;
    options.resumeChance = 0.05;
    const SimRunResult result = Simulate(LANTERN_CONTENT_DIR, options);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_GT(result.tally.resumes, options.runs);
    for (const char* ending :
         {"END_DengGui", "END_ZhongTing", "END_XiSan", "END_ShuiDiDeng", "END_LiZhen"}) {
        EXPECT_GT(Runs(result.tally, ending), 0) << ending;
    }
    for (const auto& [state, stuck] : result.tally.stuckStates)
        EXPECT_EQ(state.find("当铺 → R1D1E07A,"), std::string::npos) << stuck.runs << " runs";
}

// A short run over the bundled story reaches every one of its endings.
TEST_F(SimTest, AShortSimulationOfTheBundledStoryReachesEveryEnding) {
    SimOptions options;
    options.runs = 400;
    options.seed = 1;
    options.policy = SimPolicyKind::Cautious;
    const SimRunResult result = Simulate(LANTERN_CONTENT_DIR, options);
    ASSERT_TRUE(result.ok) << result.error;
    for (const char* ending :
         {"END_DengGui", "END_ZhongTing", "END_XiSan", "END_ShuiDiDeng", "END_LiZhen"}) {
        EXPECT_GT(Runs(result.tally, ending), 0) << ending;
    }
    // Every event of the story is met by some run.
    const SimReport report = BuildSimReport(result.tally, options);
    EXPECT_TRUE(report.unreached.events.empty()) << report.unreached.events.front();
}

}  // namespace
}  // namespace lantern
