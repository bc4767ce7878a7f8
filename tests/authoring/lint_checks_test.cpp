// lantern-lint's checks, each problem class on a small broken fixture: the clean base
// story under tests/data/lint/base, with one case folder's tables laid over it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/authoring/content_lint.h"
#include "game/authoring/lint_json_places.h"
#include "support/temp_folder.h"

namespace lantern {
namespace {

namespace fs = std::filesystem;

// Holds the base folder and one folder for each case; the build supplies the path above it.
const fs::path LINT_DATA = fs::path(LANTERN_TEST_DATA_DIR) / "lint";

// The base story with the case's tables copied over it, in a fresh folder of this process
// (test processes run side by side, in more than one build folder at once).
fs::path CaseFolder(const std::string& name) {
    // Made on the first call and shared by later ones, so a folder handed out stays valid after
    // the call returns.
    static const TempFolder root;
    const fs::path folder = root.Path() / ("lint_case_" + name);
    // Several tests ask for the same case, names and parse_error among them, so a folder may
    // remain from an earlier call. It has to go first: the base copy below doesn't allow
    // overwriting and would throw on a file that is already there. Removing a folder that doesn't
    // exist is no error.
    fs::remove_all(folder);
    fs::copy(LINT_DATA / "base", folder, fs::copy_options::recursive);
    // The base has nothing to lay over itself. For a case, overwrite_existing is needed because
    // its tables replace base tables of the same name. Tables the case doesn't bring stay as they
    // are in the base, so a fixture needs to hold only what it changes.
    if (name != "base")
        fs::copy(LINT_DATA / name, folder,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return folder;
}

// One line for each finding, as file:line: id: problem, used in failure messages. The severity
// isn't printed, so when a row fails on severity alone the list still shows a line that seems to
// match. A report without findings gives an empty string.
std::string Describe(const LintReport& report) {
    std::string out;
    for (const LintFinding& f : report.Findings())
        out += f.file + ":" + std::to_string(f.line) + ": " + f.id + ": " + f.problem + "\n";
    return out;
}

TEST(LintChecks, TheBaseStoryIsClean) {
    const LintReport report = LintContentFolder(CaseFolder("base"));
    EXPECT_TRUE(report.Findings().empty()) << Describe(report);
    // An empty list of findings would prove little if no table had been read, so the count is
    // checked too. It changes when the base story gains or loses a table.
    EXPECT_EQ(report.tablesRead, 15);
}

// A finding that a fixture must give. Severity and id have to match exactly, while the problem
// need only occur somewhere in the finding's text. The id is "-" where no id can be named, as for
// a table that doesn't parse or a row that lacks its id.
struct Expected {
    const char* fixture;
    const char* file;
    int line;
    LintSeverity severity;
    const char* id;
    const char* problem;  // a part of the text
};

constexpr LintSeverity E = LintSeverity::Error;
constexpr LintSeverity W = LintSeverity::Warning;

const Expected CASES[] = {
    // Parse errors, with the column; the tables that name its ids keep quiet.
    {"parse_error", "Data/rewards.json", 3, E, "-", "does not parse: expected ',' or ']'"},
    // Duplicate ids and which row wins.
    {"duplicate_ids", "Data/events.json", 13, E, "E_SHOP", "the game uses the first row (line 7)"},
    {"duplicate_ids", "Data/rewards.json", 4, E, "R_IN",
     "(first at line 2): the strict reward index refuses the whole table"},
    {"duplicate_ids", "Data/rewards.json", 5, E, "-", "row gives no 奖励ID"},
    {"duplicate_ids", "Data/events.json", 17, W, "第二章", "sheet never read"},
    // Ids that name nothing in the table they belong to.
    {"references", "Data/events.json", 5, E, "1R1D1E000A",
     "prerequisite InfNone is no role, tool or information item"},
    {"references", "Data/events.json", 7, E, "1R1D1E000A",
     "事件选项2.successId: R_NOWHERE is neither an event nor a reward"},
    {"references", "Data/events.json", 7, E, "1R1D1E000A", "事件选项2.failId: E_NOWHERE"},
    {"references", "Data/events.json", 8, E, "1R1D1E000A",
     "事件选项3.conditionIds: Tool99 is no tool"},
    {"references", "Data/events.json", 8, E, "1R1D1E000A", "事件选项3.noIdBranch: R_GONE"},
    {"references", "Data/events.json", 12, E, "E_SHOP",
     "事件地点 后巷 is no location of the scene"},
    {"references", "Data/rewards.json", 2, E, "R_IN", "post event E_SHOP has no location to go to"},
    {"references", "Data/rewards.json", 3, E, "R_IN", "信息获得 InfNone is no information item"},
    {"references", "Data/rewards.json", 4, E, "R_IN", "角色增减 role09 is no role"},
    {"references", "Data/rewards.json", 5, E, "R_IN", "地图开关 钟楼 is no location of the scene"},
    {"references", "Data/rewards.json", 6, E, "R_IN", "移动 Nowhere is no sub-map"},
    {"references", "Data/rewards.json", 7, E, "R_END",
     "picture Arts/Events/missing_picture missing"},
    {"references", "Data/dialogues.json", 3, E, "D2", "角色ID role07 is no role"},
    {"references", "Data/dialogues.json", 3, E, "D2", "事件ID E_GONE is no event"},
    // Names: condition types, natures, pictures, videos, keys, option gaps.
    {"names", "Data/events.json", 7, W, "1R1D1E000A", "conditionType: info is not Info"},
    {"names", "Data/events.json", 8, E, "1R1D1E000A", "conditionType: Memory is no condition type"},
    {"names", "Data/events.json", 7, W, "1R1D1E000A",
     "事件选项2 is absent, so 事件选项3 is option 1"},
    {"names", "Data/events.json", 12, E, "E_SHOP", "picture Arts/Events/no_such_scene missing"},
    {"names", "Data/events.json", 15, W, "E_SHOP", "key 事件选项九 is not read by the game"},
    {"names", "Data/rewards.json", 2, W, "R_IN", "性质 must is not Must"},
    {"names", "Data/rewards.json", 3, E, "R_END", "video Videos/ending_film.mp4 missing"},
    // What no play reaches.
    {"reach", "Data/events.json", 13, W, "E_LOST", "event never reached from the opening"},
    {"reach", "Data/rewards.json", 4, W, "R_LOST_END", "ending never reached"},
    {"reach", "Data/rewards.json", 5, W, "R_SPARE", "outcome never reached"},
    // Values the game clamps or ignores.
    {"values", "Data/Character.json", 2, E, "role01", "hp -5 is negative"},
    {"values", "Data/Tools.json", 2, E, "Tool01", "耐久度 '0' is not a positive number"},
    {"values", "Data/Tools.json", 2, W, "Tool01", "增加数值 '十' is no whole number"},
    {"values", "Data/events.json", 5, W, "1R1D1E000A", "successProbability: 1.5 is above 1"},
    {"values", "Data/events.json", 6, W, "1R1D1E000A", "successProbability: -0.25 is below 0"},
    {"values", "Data/events.json", 7, W, "1R1D1E000A",
     "事件选项3.successProbability is not a finite number"},
    {"values", "Data/rewards.json", 3, W, "R_IN",
     "Value -5 is negative: with Symbol '-' it adds 5"},
    {"values", "Data/rewards.json", 4, W, "R_END", "Symbol 'add' is neither + nor -"},
    // Text the panel cannot show.
    {"text_fit", "Data/events.json", 5, W, "1R1D1E000A",
     "description page 1 of 1 does not fit the text box"},
    {"text_fit", "Data/events.json", 6, W, "1R1D1E000A",
     "事件选项1.displayText is 1568 units wide; the option button shows 1440"},
    // Puzzles that cannot be solved or lead nowhere.
    {"puzzles", "Data/PasswordTable.json", 3, E, "PWD_DOOR", "code 0715 does not fit digitCount 3"},
    {"puzzles", "Data/PasswordTable.json", 4, E, "PWD_BOX",
     "code 灯下 cannot be typed: 下 not in the bank"},
    {"puzzles", "Data/PasswordTable.json", 5, E, "PWD_BOX", "correctEvent E_NONE is no event"},
    {"puzzles", "Data/rewards.json", 3, E, "R_END", "deduction puzzle LG_NONE has no rules"},
    {"puzzles", "Data/InferenceData.json", 2, E, "L1",
     "Clue_B_ID C9 is no row of InferenceInfo.json"},
    {"puzzles", "Data/InferenceData.json", 3, E, "L1", "question Q1 has no right answer"},
    // Endings and their death table rows; the loading scene's tips.
    {"endings", "Data/rewards.json", 4, E, "R_DROWN",
     "ending without a row in DeathTable.json: the game logs 无法为奖励 R_DROWN "
     "找到对应的死亡/结局配置"},
    {"endings", "Data/DeathTable.json", 3, E, "R_END",
     "isAd is not true or false: the game reads it as false"},
    {"endings", "Data/DeathTable.json", 4, W, "R_END", "deathId repeated (first at line 3)"},
    {"endings", "Data/DeathTable.json", 5, W, "R_NOWHERE",
     "deathId R_NOWHERE is no outcome of rewards.json"},
    {"endings", "Data/DeathTable.json", 6, W, "R_IN",
     "deathId R_IN is an outcome of 性质 Must, not End"},
    {"endings", "Data/DeathTable.json", 7, W, "-", "row without deathId"},
    {"endings", "Data/loadingConfig.json", 2, W, "-", "no 提示 tip with an id"},
    {"endings", "Data/loadingConfig.json", 4, W, "-",
     "提示 without id: the rotation never shows it"},
    {"endings", "Data/loadingConfig.json", 5, W, "Hint02", "type hint is none of 提示, 八卦, 死亡"},
    {"endings", "Data/loadingConfig.json", 6, W, "Gossip02",
     "text is empty: the loading screen shows an empty tip"},
    {"endings", "Data/loadingConfig.json", 7, W, "r_end",
     "death text r_end is no death id (R_END?)"},
    {"endings", "Data/loadingConfig.json", 8, W, "R_DRWN",
     "death text R_DRWN is no death id (R_DROWN?)"},
    {"death_list", "Data/DeathTable.json", 1, E, "-", "no \"deaths\" list"},
    {"death_list", "Data/rewards.json", 3, E, "R_END", "ending without a row in DeathTable.json"},
    // The scene file.
    {"scene", "Scenes/GameScene.json", 2, E, "WorldMap", "picture Arts/Maps/none missing"},
    {"scene", "Scenes/GameScene.json", 5, E, "Park", "map name repeated"},
    {"scene", "Scenes/GameScene.json", 6, W, "Garden", "no Chinese name"},
    {"scene", "Scenes/GameScene.json", 10, E, "灯笼铺", "location name repeated"},
    {"scene", "Scenes/GameScene.json", 10, E, "灯笼铺", "map Moon is not declared"},
    {"scene", "Scenes/GameScene.json", 11, E, "公园门", "subMap Zoo is no sub-map"},
    {"scene", "Scenes/GameScene.json", 13, E, "nightLook",
     "picture Arts/UI/NightLook/none missing"},
    {"scene", "Scenes/GameScene.json", 13, E, "nightLook", "torchMap Sky is not declared"},
};

// Goes through CASES in order and looks for each row among the findings at its file and line.
TEST(LintChecks, EachProblemIsReportedAtItsLine) {
    std::string fixture;
    LintReport report;
    for (const Expected& expected : CASES) {
        // The name starts empty, so the first row always lints. As fixture is a std::string, this
        // compares the characters and not the pointers.
        if (fixture != expected.fixture) {
            fixture = expected.fixture;
            // Replaces the previous report, so pointers taken from At must not be kept from one
            // row to the next.
            report = LintContentFolder(CaseFolder(fixture));
        }
        bool found = false;
        for (const LintFinding* f : report.At(expected.file, expected.line)) {
            // One matching finding is enough; others at the same line are ignored. All three
            // conditions must hold for the same finding, so a right id on one and a right text on
            // another don't add up to a match.
            found = found || (f->severity == expected.severity && f->id == expected.id &&
                              f->problem.find(expected.problem) != std::string::npos);
        }
        // Doesn't stop the loop, so a single run names every missing row, each with the full list
        // of what was found instead.
        EXPECT_TRUE(found) << fixture << ": expected " << expected.file << ":" << expected.line
                           << ": " << expected.id << ": " << expected.problem << "\nfound:\n"
                           << Describe(report);
    }
}

// Covers what CASES can't: the column, and that the broken table sets off no further findings,
// either of its own or in tables that refer to it.
TEST(LintChecks, AParseErrorIsTheOnlyFindingOfItsTable) {
    const LintReport report = LintContentFolder(CaseFolder("parse_error"));
    // Must stop the test on failure, since the next line indexes the first finding.
    ASSERT_EQ(report.Findings().size(), 1u) << Describe(report);
    EXPECT_EQ(report.Findings()[0].column, 3);
    EXPECT_EQ(report.ErrorCount(), 1);
}

TEST(LintChecks, TextOutputKeepsErrorsAndWarningsApartAndSummarises) {
    // This fixture gives both severities, so both headings appear in the text.
    LintReport report = LintContentFolder(CaseFolder("names"));
    const std::string text = FormatLintText(report, "story");
    const std::size_t errors = text.find("errors:\n");
    const std::size_t warnings = text.find("warnings:\n");
    ASSERT_NE(errors, std::string::npos);
    ASSERT_NE(warnings, std::string::npos);
    // The order of the headings matters for the check further down, which takes everything before
    // the warnings heading as the errors part.
    EXPECT_LT(errors, warnings);
    // The folder name given to the formatter is put before the finding's path with a slash, so the
    // output doesn't show the temporary folder.
    EXPECT_NE(text.find("story/Data/rewards.json:3: R_END: video Videos/ending_film.mp4 missing\n"),
              std::string::npos)
        << text;
    // This also fails when the line is absent: find then returns npos, the largest size_t, which
    // is not below the position of the heading.
    EXPECT_LT(text.find("story/Data/events.json:8: 1R1D1E000A: 事件选项4.conditionType"), warnings);
    // CASES names three errors and four warnings of this fixture, while the totals here include a
    // fifth warning. A new finding in the fixture or the base story therefore changes these
    // numbers, and the JSON ones below with them.
    EXPECT_NE(text.find("lantern-lint: 3 error(s), 5 warning(s) in 15 table(s)"), std::string::npos)
        << text;
    // The same report must give the same path and totals as JSON. The checks search for plain
    // text, so the space after each colon is part of what they expect.
    const std::string json = FormatLintJson(report, "story");
    EXPECT_NE(json.find("\"file\": \"story/Data/rewards.json\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"errors\": 3"), std::string::npos) << json;
    EXPECT_NE(json.find("\"warnings\": 5"), std::string::npos) << json;
}

// The position scanner agrees with JSON on what is broken and where.
TEST(LintJsonPlaces, FaultsAreFoundWhereTheyAre) {
    // Line and column count from 1, and why is a part of the error text.
    struct Case {
        const char* text;
        int line, column;
        const char* why;
    };
    // Columns count characters, not bytes: in the 雨夜 case the raw line break is the fifth
    // character, though the ninth byte in UTF-8. The fault is placed where reading can't go on, so
    // the trailing comma is reported at the bracket after it (column 7), and in [01] the number
    // ends after the 0, which leaves the 1 at column 3 where a comma should be. An array that is
    // never closed is reported at its opening bracket instead.
    const Case cases[] = {
        {"[1, 2,]", 1, 7, "trailing comma"},
        {"{\"a\": 1\n \"b\": 2}", 2, 2, "expected ',' or '}'"},
        {"[\"雨夜\n\"]", 1, 5, "control character"},
        {"{\"a\": tru}", 1, 7, "expected a value"},
        {"[01]", 1, 3, "expected ',' or ']'"},
        {"{\"a\": [1, 2}", 1, 12, "expected ',' or ']'"},
        {"[1] x", 1, 5, "text after the end"},
        {"{\"灯\": \"\\x\"}", 1, 8, "unknown escape"},
        {"[", 1, 1, "array not closed"},
    };
    for (const Case& c : cases) {
        // A new scanner for each text, so no error carries over from the case before.
        JsonPlaces places;
        EXPECT_FALSE(places.Scan(c.text)) << c.text;
        // The scanner gives its error as an offset; the index over the same text turns that into
        // line and column.
        const LineIndex lines(c.text);
        EXPECT_EQ(lines.Line(places.ErrorOffset()), c.line) << c.text;
        EXPECT_EQ(lines.Column(places.ErrorOffset()), c.column) << c.text;
        EXPECT_NE(places.ErrorText().find(c.why), std::string::npos)
            << c.text << ": " << places.ErrorText();
    }
    JsonPlaces places;
    // Starts with the UTF-8 byte order mark, which the scan must accept. The array mixes objects
    // with null and a number, and its keys differ in case, for the lookups below.
    const std::string text = "\xEF\xBB\xBF{\"Rows\": [null, {\"ID\": \"a\"}, 3, {\"id\": \"b\"}]}";
    ASSERT_TRUE(places.Scan(text));
    // Place 0 is the outermost object. With true as the last argument the case of the key is
    // ignored, so rows finds Rows.
    const int rows = places.Member(0, "rows", true);
    ASSERT_NE(rows, JsonPlaces::NONE);
    const std::vector<int> objects = places.ObjectElements(rows);
    // The null and the 3 are left out, so objects[1] is the array's fourth element, the one with
    // the key id.
    ASSERT_EQ(objects.size(), 2u);
    // Key gives the spelling in the text, not the one asked for.
    EXPECT_EQ(places.Key(places.Member(objects[1], "ID", true)), "id");
    // With exact case the same lookup finds nothing and says so with NONE.
    EXPECT_EQ(places.Member(objects[1], "ID", false), JsonPlaces::NONE);
}

}  // namespace
}  // namespace lantern
