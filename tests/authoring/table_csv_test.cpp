// The spreadsheet round trip: CSV text as spreadsheet programs write it, the flattening
// rule on a small table, every bundled table exported and read back to the same records,
// and a folder imported with lint's say.
#include "game/authoring/table_csv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/storage/file_read.h"
#include "game/authoring/csv_text.h"
#include "game/authoring/tables_round_trip.h"
#include "support/temp_folder.h"

namespace lantern {
namespace {

namespace fs = std::filesystem;

const TableEntry& Table(const std::string& name) {
    for (const TableEntry& table : TableCatalog())
        if (table.name == name) return table;
    // Static, so that the reference handed back after a miss stays valid. ADD_FAILURE does not
    // stop the test, which goes on with this empty entry and is marked as failed.
    static const TableEntry none;
    ADD_FAILURE() << "no table " << name;
    return none;
}

// A file that cannot be read gives an empty text here instead of a failure. The three bytes of a
// UTF-8 byte order mark are cut off, so the text begins with the JSON itself.
std::string Bundled(const TableEntry& table) {
    std::string text = ReadWholeFile(fs::path(LANTERN_CONTENT_DIR) / table.file).value_or("");
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

// A failed read is recorded but does not end the test, and the caller still gets whatever was
// filled in. Two failed reads may therefore compare equal, yet the test has failed by then.
TableRecords Records(const TableEntry& table, const std::string& json) {
    TableRecords records;
    std::string error;
    EXPECT_TRUE(table.read(json, records, error)) << table.file << ": " << error;
    return records;
}

TEST(CsvText, QuotesWhatNeedsQuotingAndReadsItBack) {
    const std::vector<std::vector<std::string>> records = {
        {"id", "text", "list"},
        {"E1", "他说：“走吧，\"快\"。”", "[\"a\",\"b\"]"},
        {"E2", "第一行\n第二行", " outer spaces "},
        {"", "", ""},
    };
    // The records hold what breaks naive CSV: quotes, commas and a line break inside a cell,
    // spaces at its ends, and a record of empty cells only.
    const std::string csv = WriteCsv(records);
    EXPECT_TRUE(
        csv.starts_with("\xEF\xBB\xBF"
                        "id,text,list\r\n"));
    // Only the plain quotes around 快 are doubled, and the whole cell is put in quotes. The curly
    // quotes and the full-width comma are ordinary text.
    EXPECT_NE(csv.find("\"他说：“走吧，\"\"快\"\"。”\""), std::string::npos);
    std::vector<CsvRecord> read;
    std::string error;
    ASSERT_TRUE(ParseCsv(csv, read, error)) << error;
    ASSERT_EQ(read.size(), 4u);
    for (std::size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(read[i].fields, records[i]);
    EXPECT_EQ(read[2].line, 3);
    EXPECT_EQ(read[3].line, 5) << "the quoted line break counts";
    // Without a mark, with LF line ends and blank lines, as other programs write it.
    ASSERT_TRUE(ParseCsv("a,b\n\n1,2\n", read, error));
    // The blank line gives no record, whereas the record of three empty cells above was kept.
    EXPECT_EQ(read.size(), 2u);
    EXPECT_FALSE(ParseCsv("a,\"b\n", read, error));
    EXPECT_EQ(error, "line 1: a quoted field is not closed");
    // Text after a closing quote is an error and is not joined to the field.
    EXPECT_FALSE(ParseCsv("a,\"b\"c\n", read, error));
}

TEST(TableCsv, FlattensNestedRecordsIntoColumnsByTheirKeys) {
    // The headers come from the table's declaration alone, without data, so columns exist even for
    // options that no record uses.
    const std::vector<std::string> headers = TableCsvHeaders(Table("events"));
    ASSERT_GE(headers.size(), 3u);
    EXPECT_EQ(headers[0], "sheet");
    EXPECT_EQ(headers[1], "事件ID");
    const auto has = [&](const char* header) {
        return std::find(headers.begin(), headers.end(), header) != headers.end();
    };
    EXPECT_TRUE(has("事件地点.type"));
    EXPECT_TRUE(has("事件选项1.displayText"));
    EXPECT_TRUE(has("事件选项5.noIdBranch"));
    // A nested record has columns for its fields only, named by the path with a dot, and none for
    // itself.
    EXPECT_FALSE(has("事件选项1"));

    const std::string json = R"({"第一章": [
      {"事件ID": "E1", "事件地点": {"type": "C", "primary": "灯笼铺"}, "前置事件ID": ["E0"],
       "事件描述内容": "门没关，\n灯还亮着。",
       "事件选项2": {"displayText": "进去", "successId": "R1", "successProbability": 0.6}}
    ]})";
    std::string csv, error;
    ASSERT_TRUE(TableToCsv(Table("events"), json, csv, error)) << error;
    std::vector<CsvRecord> rows;
    ASSERT_TRUE(ParseCsv(csv, rows, error));
    // The header and one record: the line break inside the description must not split the row.
    ASSERT_EQ(rows.size(), 2u);
    // Finds the cell by the header's position, which relies on the CSV having its columns in the
    // order of TableCsvHeaders. For an unknown header the position is the number of headers, and
    // at() throws if the row is no longer than that.
    const auto cell = [&](const char* header) {
        const auto at = std::find(headers.begin(), headers.end(), header) - headers.begin();
        return rows[1].fields.at(static_cast<std::size_t>(at));
    };
    EXPECT_EQ(cell("sheet"), "第一章");
    EXPECT_EQ(cell("事件地点.type"), "C");
    // A list stays in one cell, as JSON text.
    EXPECT_EQ(cell("前置事件ID"), "[\"E0\"]");
    EXPECT_EQ(cell("后置事件ID"), "");
    EXPECT_EQ(cell("事件描述内容"), "门没关，\n灯还亮着。");
    EXPECT_EQ(cell("事件选项1.displayText"), "") << "an absent option is empty";
    EXPECT_EQ(cell("事件选项2.successProbability"), "0.6");
    EXPECT_EQ(cell("事件选项2.failProbability"), "");

    std::string back;
    std::vector<std::string> problems;
    ASSERT_TRUE(CsvToTable(Table("events"), csv, back, problems)) << problems.front();
    // Compared as records, since the JSON written back may differ from the source in spacing.
    EXPECT_EQ(Records(Table("events"), back), Records(Table("events"), json));
    // An option whose cells are all empty must stay absent; an empty object in its place would
    // bring the key back.
    EXPECT_EQ(back.find("事件选项1"), std::string::npos) << back;
    EXPECT_NE(back.find("\"type\": \"C\""), std::string::npos) << back;
}

TEST(TableCsv, EveryBundledTableComesBackAsTheSameRecords) {
    for (const TableEntry& table : TableCatalog()) {
        if (table.layout == TableLayout::Record) continue;
        SCOPED_TRACE(table.file);
        const std::string json = Bundled(table);
        std::string csv, error, back;
        ASSERT_TRUE(TableToCsv(table, json, csv, error)) << error;
        std::vector<std::string> problems;
        ASSERT_TRUE(CsvToTable(table, csv, back, problems))
            << (problems.empty() ? "" : problems.front());
        const TableRecords before = Records(table, json), after = Records(table, back);
        // Sheets and row counts are asserted before the loops index both sides, and comparing row
        // by row lets a failure name the row that differs.
        ASSERT_EQ(before.sheets, after.sheets);
        ASSERT_EQ(before.rows.size(), after.rows.size());
        for (std::size_t s = 0; s < before.rows.size(); ++s) {
            ASSERT_EQ(before.rows[s].size(), after.rows[s].size());
            for (std::size_t r = 0; r < before.rows[s].size(); ++r)
                ASSERT_EQ(before.rows[s][r], after.rows[s][r]) << "row " << r;
        }
    }
}

TEST(TableCsv, CellsThatDoNotConvertAreNamedByLineAndColumn) {
    const std::string csv =
        "\xEF\xBB\xBF"
        "奖励ID,工具耐久度增加,后置事件ID,性质,未知列\r\n"
        "R1,三,E1,Must,x\r\n"
        "R2,2,[\"E1\",Must,\r\n";
    std::string json;
    std::vector<std::string> problems;
    EXPECT_FALSE(CsvToTable(Table("rewards"), csv, json, problems));
    // Problems are collected over the whole file, not just up to the first. The unknown column is
    // named once, on the header's line, and its cell x brings no further problem. In the last row
    // the cell is [\"E1\" without its closing bracket, while the 2 before it converts.
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_EQ(problems[0], "1: 未知列: no key of Data/rewards.json has this name");
    EXPECT_EQ(problems[1], "2: 工具耐久度增加: wants a number, not 三");
    EXPECT_TRUE(problems[2].starts_with("2: 后置事件ID: wants a JSON list")) << problems[2];
    EXPECT_TRUE(problems[3].starts_with("3: 后置事件ID: wants a JSON list")) << problems[3];
}

// Each test works on its own copy of the lint/base content, because an import writes into the
// content folder. SetUp has already exported to csv_ and passed report_ along, so tests clear
// report_ before importing and then see only the import's lines.
class TablesRoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy(fs::path(LANTERN_TEST_DATA_DIR) / "lint/base", content_.Path(),
                 fs::copy_options::recursive);
        ASSERT_TRUE(ExportTables(content_.Path(), csv_.Path(), report_));
    }
    std::string Csv(const std::string& name) {
        return ReadWholeFile(csv_.Path() / (name + ".csv")).value_or("");
    }
    void PutCsv(const std::string& name, const std::string& text) {
        // Binary mode keeps the CRLF line ends and odd bytes as given. The stream is a temporary,
        // closed at the end of the statement, so the import reads a complete file.
        std::ofstream(csv_.Path() / (name + ".csv"), std::ios::binary) << text;
    }
    std::string Json(const std::string& file) {
        return ReadWholeFile(content_.Path() / file).value_or("");
    }
    bool Reported(const std::string& text) const {
        for (const std::string& line : report_)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    TempFolder content_, csv_;
    std::vector<std::string> report_;
};

TEST_F(TablesRoundTrip, AnUnchangedExportLeavesEveryTableAsItIs) {
    const std::string events = Json("Data/events.json");
    report_.clear();
    EXPECT_TRUE(ImportTables(content_.Path(), csv_.Path(), report_));
    EXPECT_TRUE(Reported("Data/events.json: unchanged, left as it is"));
    // Compares the bytes, so even a rewrite with the same records in another layout would fail.
    EXPECT_EQ(Json("Data/events.json"), events) << "its own way of writing is kept";
}

TEST_F(TablesRoundTrip, AnEditedCellIsWrittenBackAndLintedFirst) {
    std::string events = Csv("events");
    // If the base content loses this sentence, find gives npos and replace throws, so the test
    // cannot pass without its edit.
    events.replace(events.find("铺子里只剩一盏灯。"), std::string("铺子里只剩一盏灯。").size(),
                   "铺子里的灯全亮了。");
    PutCsv("events", events);
    report_.clear();
    EXPECT_TRUE(ImportTables(content_.Path(), csv_.Path(), report_));
    EXPECT_TRUE(Reported("Data/events.json: written from events.csv (2 rows)"));
    EXPECT_NE(Json("Data/events.json").find("铺子里的灯全亮了。"), std::string::npos);
}

TEST_F(TablesRoundTrip, ATableWithLintErrorsIsRefusedAndLeftAsItWas) {
    const std::string before = Json("Data/rewards.json");
    std::string rewards = Csv("rewards");
    // Points reward R_IN at an event that does not exist. The cell still converts, so only lint
    // can object.
    rewards.replace(rewards.find("E_SHOP"), 6, "E_GONE");
    PutCsv("rewards", rewards);
    std::string events = Csv("events");
    events.replace(events.find("铺子里只剩一盏灯。"), std::string("铺子里只剩一盏灯。").size(),
                   "铺子里的灯全亮了。");
    PutCsv("events", events);
    report_.clear();
    // The result is false as soon as one table is refused, although the other is written in the
    // same run.
    EXPECT_FALSE(ImportTables(content_.Path(), csv_.Path(), report_));
    EXPECT_TRUE(Reported("Data/rewards.json: refused, lint finds errors in it"));
    EXPECT_TRUE(Reported("R_IN: 跳转事件ID E_GONE"));
    EXPECT_EQ(Json("Data/rewards.json"), before);
    // The other table had no error of its own and is written.
    EXPECT_TRUE(Reported("Data/events.json: written from events.csv"));
}

TEST_F(TablesRoundTrip, ACsvThatIsNoUtf8IsRefused) {
    // The byte 0xB9 can only continue a UTF-8 character, not start one, so the text is invalid
    // from its first byte.
    PutCsv("Tools",
           "\xB9\xA4\xBE\xDF"
           "ID\r\n");
    report_.clear();
    EXPECT_FALSE(ImportTables(content_.Path(), csv_.Path(), report_));
    EXPECT_TRUE(Reported("Data/Tools.json: refused, Tools.csv is not UTF-8"));
}

}  // namespace
}  // namespace lantern
