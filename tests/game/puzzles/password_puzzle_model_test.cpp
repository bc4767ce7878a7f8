// The code lock without its panel: the keys cut into pages, the typed code and its
// limit, the verdict, the code read from a clue, and the table rows by id.
#include "game/puzzles/password_puzzle_model.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/resources/resources.h"
#include "engine/storage/storage.h"
#include "game/core/clue_texts.h"
#include "support/headless_fixture.h"

namespace lantern {
namespace {

using Pages = std::vector<std::vector<std::string>>;

// The clue texts as the information items would answer them, drawn numbers filled in.
struct FixedClues : ClueTexts {
    std::map<std::string, std::string, std::less<>> texts;
    // An unknown id answers with an empty string, so the lock cannot tell a missing item from one
    // without text; the random code test expects the same warning for both.
    std::string GetProcessedDescription(std::string_view id) override {
        auto it = texts.find(id);
        return it == texts.end() ? std::string() : it->second;
    }
};

// The defaults leave the code empty, the digit count at 0, which means no limit, and the clue id
// unset, so Load takes correctPassword from the row as it stands.
PasswordPuzzleData Row(std::string bank, std::string code = "", int digitCount = 0,
                       bool showDigitCount = false) {
    PasswordPuzzleData row;
    row.id = "T";
    row.passwordBank = std::move(bank);
    row.correctPassword = std::move(code);
    row.digitCount = digitCount;
    row.showDigitCount = showDigitCount;
    return row;
}

// Rows made by Row() need no file; the tests that load by id read the password table under the
// content root. The model is used bare, with no node or panel.
class PasswordModelTest : public testing::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        Log::SetStandardError(false);
        Storage::SetContentRoot(LANTERN_TEST_DATA_DIR "/password");
        // The cache is emptied after the root moves, so a table read under another root cannot
        // answer for this one.
        Resources::ClearCache();
    }
    void TearDown() override {
        HeadlessTest::TearDown();
        Log::SetStandardError(true);
        Resources::ClearCache();
    }
    PasswordPuzzleModel lock_;
    FixedClues clues_;
};

TEST_F(PasswordModelTest, BanksAreCutIntoPagesOfNineKeys) {
    struct Case {
        const char* bank;
        Pages pages;
        bool digitPad;
    };
    const std::vector<Case> cases = {
        // The pad types 9 on its tenth key, so its one page ends at 8.
        {"0123456789", {{"0", "1", "2", "3", "4", "5", "6", "7", "8"}}, true},
        {"ABCDEFGHIJKL", {{"A", "B", "C", "D", "E", "F", "G", "H", "I"}, {"J", "K", "L"}}, false},
        // Spaces are dropped, and three digits are no digit pad.
        {"1 2 3", {{"1", "2", "3"}}, false},
        {" 0123456789\n", {{"0", "1", "2", "3", "4", "5", "6", "7", "8"}}, true},
        {"9876543210", {{"9", "8", "7", "6", "5", "4", "3", "2", "1"}, {"0"}}, false},
        {"灯云水钟月花再旦响时袖",
         {{"灯", "云", "水", "钟", "月", "花", "再", "旦", "响"}, {"时", "袖"}},
         false},
    };
    // One model takes the banks in turn, so Load must also replace the pages and the digit pad
    // flag left by the bank before.
    for (const Case& c : cases) {
        lock_.Load(Row(c.bank), nullptr);
        EXPECT_EQ(lock_.Pages(), c.pages) << c.bank;
        EXPECT_EQ(lock_.IsDigitPad(), c.digitPad) << c.bank;
        EXPECT_EQ(lock_.CurrentPageIndex(), 0) << c.bank;
    }
    EXPECT_FALSE(Logged("没有有效字符"));
}

TEST_F(PasswordModelTest, ABankOfOnlyWhiteSpaceGivesOneEmptyPageAndAWarning) {
    lock_.Load(Row(" \t "), nullptr);
    // One page with no keys, not an empty list of pages: page index 0 stays valid and the count
    // reads 1/1.
    EXPECT_EQ(lock_.Pages(), Pages{{}});
    EXPECT_EQ(lock_.PageInfo(), "1/1");
    EXPECT_TRUE(Logged("密码库  \t  没有有效字符"));
}

TEST_F(PasswordModelTest, NextPageWrapsFromTheLastToTheFirst) {
    lock_.Load(Row("ABCDEFGHIJKL"), nullptr);
    EXPECT_EQ(lock_.PageInfo(), "1/2");
    lock_.NextPage();
    EXPECT_EQ(lock_.PageInfo(), "2/2");
    EXPECT_EQ(lock_.CurrentPage(), (std::vector<std::string>{"J", "K", "L"}));
    lock_.NextPage();
    EXPECT_EQ(lock_.PageInfo(), "1/2");
    EXPECT_EQ(lock_.CurrentPage().front(), "A");
}

TEST_F(PasswordModelTest, TheLengthLimitHoldsWhetherOrNotItIsAnnounced) {
    // The announcement changes how a short code is judged, not how many keys are taken. With 1234
    // typed the fifth key is refused both times; one Delete leaves 123, which is Ignored when the
    // length is announced and Wrong when it is not.
    for (bool announced : {false, true}) {
        lock_.Load(Row("0123456789", "1234", 4, announced), nullptr);
        for (const char* key : {"1", "2", "3", "4"})
            EXPECT_TRUE(lock_.AddCharacter(key));
        EXPECT_FALSE(lock_.AddCharacter("5")) << "a fifth key is ignored";
        EXPECT_EQ(lock_.Input(), "1234");
        EXPECT_EQ(lock_.Confirm(), PasswordVerdict::Right);
        ASSERT_TRUE(lock_.Delete());
        // Three characters: judged (and wrong) unless the length is announced.
        EXPECT_EQ(lock_.Confirm(), announced ? PasswordVerdict::Ignored : PasswordVerdict::Wrong);
    }
    // A digit count of 0 sets no limit even with showDigitCount on, so all twenty keys are taken
    // and no input is too short to judge.
    lock_.Load(Row("0123456789", "12", 0, true), nullptr);
    EXPECT_EQ(lock_.InputLimit(), 0);
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(lock_.AddCharacter("1"));
    EXPECT_EQ(lock_.Confirm(), PasswordVerdict::Wrong) << "no length to announce";
}

TEST_F(PasswordModelTest, CharactersAreCountedAndDeletedWhole) {
    lock_.Load(Row("灯下见", "灯下见", 3, true), nullptr);
    EXPECT_FALSE(lock_.Delete()) << "nothing to delete yet";
    // The limit of 3 counts characters, so the fourth key is refused. Each of these takes three
    // bytes in UTF-8; a limit counted in bytes would already be full after the first key.
    for (const char* key : {"灯", "下", "下", "下"})
        lock_.AddCharacter(key);
    EXPECT_EQ(lock_.Input(), "灯下下");
    ASSERT_TRUE(lock_.Delete());
    EXPECT_EQ(lock_.Input(), "灯下");
    lock_.AddCharacter("见");
    EXPECT_EQ(lock_.Confirm(), PasswordVerdict::Right);
    // Judge is given the code instead of reading the typed input, yet follows the same length
    // rule: two characters of an announced three are Ignored, three in the wrong order are Wrong.
    EXPECT_EQ(lock_.Judge("灯下"), PasswordVerdict::Ignored);
    EXPECT_EQ(lock_.Judge("见下灯"), PasswordVerdict::Wrong);
}

TEST_F(PasswordModelTest, ARandomCodeIsTheFirstNumberOfTheClue) {
    PasswordPuzzleData row = Row("0123456789", "9999", 4, true);
    row.isRandomPassword = "CABINET";
    clues_.texts["CABINET"] = "柜子上写着0427和15";
    // The first run of digits wins over the later 15 and replaces the row's own 9999. It is kept
    // as text: as a number, 0427 would lose its leading zero and no longer match the four keys
    // typed.
    lock_.Load(row, &clues_);
    EXPECT_EQ(lock_.CorrectPassword(), "0427");
    EXPECT_EQ(lock_.Judge("0427"), PasswordVerdict::Right);
    EXPECT_EQ(lock_.Judge("9999"), PasswordVerdict::Wrong);

    struct Case {
        const char* clue;  // null: the item is unknown
        const char* warning;
    };
    for (const Case& c : {Case{nullptr, "未找到信息ID：CABINET 或描述为空"},
                          Case{"", "未找到信息ID：CABINET 或描述为空"},
                          Case{"柜子上没有数字", "信息 CABINET 的描述中未找到数字"},
                          // Full-width digits cannot be typed on the pad's keys.
                          Case{"柜子上写着０４２７", "信息 CABINET 的描述中未找到数字"}}) {
        // Erasing first makes the null case an item the clues do not know, since the entry from
        // the step before is still there.
        clues_.texts.erase("CABINET");
        if (c.clue) clues_.texts["CABINET"] = c.clue;
        lock_.Load(row, &clues_);
        EXPECT_EQ(lock_.CorrectPassword(), "9999") << "the table's code stays";
        EXPECT_TRUE(Logged(c.warning)) << c.warning;
    }
    lock_.Load(row, nullptr);
    EXPECT_EQ(lock_.CorrectPassword(), "9999") << "without information items";
}

TEST_F(PasswordModelTest, ABruteForceFindsExactlyTheOneCode) {
    ASSERT_TRUE(lock_.Load("DIGITS", nullptr));
    std::vector<std::string> right;
    for (int n = 0; n < 10000; ++n) {
        std::string code = std::to_string(n);
        // Pads to four digits, 7 to 0007 and 715 to 0715, because codes are compared as text and
        // 715 alone would not match.
        code.insert(0, 4 - code.size(), '0');
        if (lock_.Judge(code) == PasswordVerdict::Right) right.push_back(code);
    }
    EXPECT_EQ(right, std::vector<std::string>{"0715"});
    EXPECT_EQ(lock_.Bank().size(), 10u) << "the search space: the bank and the length";
    EXPECT_EQ(lock_.InputLimit(), 4);
}

TEST_F(PasswordModelTest, RowsAreReadByIdWithKeysInAnyLetterCase) {
    ASSERT_TRUE(lock_.Load("DIGITS", nullptr));
    EXPECT_EQ(lock_.Puzzle().description, "四位的铜锁。") << "the first row of a repeated id";
    EXPECT_EQ(lock_.Puzzle().correctEvent, "EV_DIGITS");
    EXPECT_EQ(lock_.Puzzle().penalty, 5);
    clues_.texts["CABINET"] = "柜子上写着0427和15";
    ASSERT_TRUE(lock_.Load("RANDOM", &clues_));
    EXPECT_EQ(lock_.Puzzle().correctEvent, "EV_RANDOM");
    EXPECT_TRUE(lock_.AnnouncesLength());
    EXPECT_EQ(lock_.CorrectPassword(), "0427");

    // Letter case is forgiven in the table's JSON keys but not in the ids, so DIGITS loads above
    // and digits finds no row.
    EXPECT_FALSE(lock_.Load("digits", nullptr)) << "ids compare exactly";
    EXPECT_TRUE(Logged("未找到ID为 digits 的密码谜题数据"));
}

TEST_F(PasswordModelTest, AMissingOrBrokenTableIsReported) {
    Storage::SetContentRoot(LANTERN_TEST_DATA_DIR "/party");  // a folder without the table
    Resources::ClearCache();
    EXPECT_FALSE(lock_.Load("DIGITS", nullptr));
    EXPECT_TRUE(Logged("未找到密码表文件：Resources/Data/PasswordTable.json"));
    EXPECT_TRUE(Logged("未找到ID为 DIGITS 的密码谜题数据"));

    TempFolder folder;
    // The text stops inside the first object, so parsing fails although the id A has already gone
    // by; Load must not accept the half-read row.
    folder.Put("Data/PasswordTable.json", "[{\"id\": \"A\",");
    Storage::SetContentRoot(folder.Path());
    Resources::ClearCache();
    EXPECT_FALSE(lock_.Load("A", nullptr));
    EXPECT_TRUE(Logged("解析密码表JSON失败："));
}

}  // namespace
}  // namespace lantern
