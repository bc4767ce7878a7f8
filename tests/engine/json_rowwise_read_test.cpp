// A large table is read row by row; everything it reads and reports must be what the
// whole-document read gives for the same text, for good and bad documents alike.  Each
// case is read both ways (row by row forced at any size, and never) and compared.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/heap_optional.h"
#include "engine/json/json_reader.h"
#include "engine/json/json_writer.h"

namespace lantern {
namespace {

struct Choice {
    std::string text;
    float chance = 0;
    std::vector<std::string> ids;
};

struct Row {
    std::string id;
    std::int32_t count = 0;
    float ratio = 0;
    std::optional<float> maybe;
    bool flag = false;
    std::vector<std::string> tags;
    HeapOptional<Choice> first;
    std::optional<Choice> second;
    std::vector<Choice> more;
};

template <typename R>
struct Rows {
    std::vector<R> rows;
};

}  // namespace

template <>
struct JsonFields<Choice> {
    static constexpr auto fields = std::tuple{
        Field("text", &Choice::text),
        Field("chance", &Choice::chance),
        Field("ids", &Choice::ids),
    };
};
template <>
struct JsonFields<Row> {
    static constexpr auto fields = std::tuple{
        Field("事件ID", &Row::id),   Field("count", &Row::count),   Field("ratio", &Row::ratio),
        Field("maybe", &Row::maybe), Field("flag", &Row::flag),     Field("tags", &Row::tags),
        Field("first", &Row::first), Field("second", &Row::second), Field("more", &Row::more),
    };
};
template <typename R>
struct JsonFields<Rows<R>> {
    static constexpr auto fields = std::tuple{Field("rows", &Rows<R>::rows)};
};

namespace {

constexpr JsonKeyMatch kIgnoreCase = JsonKeyMatch::IgnoreAsciiCase;

// Text with the spare capacity behind it that lets the reader parse it where it lies.
std::string Padded(std::string text) {
    text.reserve(text.size() + JSON_READ_PADDING);
    return text;
}

struct Outcome {
    bool read = false;
    std::string error;
    std::vector<std::string> warnings;
    std::string rows;  // what was read, written out again
};

Outcome ReadArrayWith(const std::string& text, std::size_t rowwiseMinimum) {
    JsonReader reader;
    reader.SetRowwiseMinimum(rowwiseMinimum);
    Rows<Row> rows;
    rows.rows.resize(1);  // left alone by a failed read
    Outcome outcome;
    outcome.read = reader.ReadArray(text, rows.rows, kIgnoreCase);
    outcome.error = reader.Error();
    outcome.warnings = reader.Warnings();
    outcome.rows = WriteJson(rows);
    return outcome;
}

Outcome ReadSheetsWith(const std::string& text, std::size_t rowwiseMinimum) {
    JsonReader reader;
    reader.SetRowwiseMinimum(rowwiseMinimum);
    std::vector<JsonSheet<Row>> sheets(1);
    Outcome outcome;
    outcome.read = reader.ReadSheets(text, sheets, kIgnoreCase);
    outcome.error = reader.Error();
    outcome.warnings = reader.Warnings();
    for (const JsonSheet<Row>& sheet : sheets)
        outcome.rows += sheet.name + "=" + WriteJson(Rows<Row>{sheet.rows}) + "\n";
    return outcome;
}

void ExpectSame(const Outcome& rowwise, const Outcome& whole, const std::string& text) {
    EXPECT_EQ(rowwise.read, whole.read) << text;
    EXPECT_EQ(rowwise.error, whole.error) << text;
    EXPECT_EQ(rowwise.warnings, whole.warnings) << text;
    EXPECT_EQ(rowwise.rows, whole.rows) << text;
}

constexpr std::size_t kAlways = 0;
constexpr std::size_t kNever = std::numeric_limits<std::size_t>::max();

// Rows that exercise every conversion and warning, with escapes and nesting.
const char* const kGoodRows =
    R"({"事件ID":"E1","count":"12","ratio":0.5,"maybe":null,"flag":"TRUE","tags":["a",null,3]},)"
    R"({"事件id":7,"RATIO":"nan","first":{"text":"q\"uote\\d \u4e2d\n","chance":"inf"}},)"
    R"({"unknown":{"deep":[1,[2,{"x":null}]]},"second":{"text":"s","chance":1e39,"ids":["i"]}},)"
    R"({"more":[{"text":"m1"},null,{"text":"m2","chance":"x"}],"count":-3000000000.5},)"
    R"({})";

TEST(JsonRowwiseRead, ArraysReadAndReportAsTheWholeDocumentDoes) {
    const std::string good = std::string("[") + kGoodRows + "]";
    const std::vector<std::string> cases = {
        good,
        "  \n[\n" + std::string(kGoodRows) + "\n]\n\n",
        "[]",
        " [ ] ",
        // Shapes only the whole-document read handles: nulls and other kinds among rows.
        R"([{"事件ID":"a"},null,{"事件ID":"b"}])",
        R"([{"事件ID":"a"},"text",5,[1]])",
        // Bad documents, inside a row and around the rows.
        R"([{"事件ID":tru}])",
        R"([{"事件ID":"\q"}])",
        "[{\"事件ID\":\"raw\x01control\"}]",
        R"([{"unknown":[1,}])",
        R"([{"count":123456789012345678901234567890}])",
        R"([{"a":1},])",
        R"([{"a":1}] ])",
        R"([{"a":1}] x)",
        R"([{"a":1} {}])",
        R"([{"a":[}])",
        R"([{"a":"}{"}])",
        R"([{"a":"unclosed}])",
        R"({"not":"an array"})",
        "[{\"a\":\"\xff\"}]",
        "",
        "   ",
    };
    for (const std::string& text : cases) {
        const std::string padded = Padded(text);
        ExpectSame(ReadArrayWith(padded, kAlways), ReadArrayWith(padded, kNever), text);
    }
    // The warnings name each row by its position, as the whole read does.
    const Outcome outcome = ReadArrayWith(Padded(good), kAlways);
    ASSERT_TRUE(outcome.read) << outcome.error;
    EXPECT_EQ(outcome.warnings,
              (std::vector<std::string>{"[1].RATIO: not a finite number",
                                        "[1].first.chance: not a finite number",
                                        "[2].second.chance: beyond the range of a 32-bit float"}));
}

TEST(JsonRowwiseRead, SheetsReadAndReportAsTheWholeDocumentDoes) {
    const std::string rows = std::string("[") + kGoodRows + "]";
    const std::vector<std::string> cases = {
        R"({"主线":)" + rows + R"(,"支线":[],"主线":[{"事件ID":"again"}]})",
        "{ \"主线\" \n : " + rows + " , \"b\" : [ {} ] }",
        "{}",
        // A sheet that is not an array, and an escaped sheet name.
        R"({"主线":)" + rows + R"(,"other":5})",
        R"({"\u4e3b":[{"事件ID":"x"}]})",
        R"({"":[{"事件ID":"x"}]})",
        // Bad documents.
        R"({"主线":[{"事件ID":"x"}]} })",
        R"({"主线":[],})",
        R"({"主线" x:[]})",
        R"({"主线":[{"count":"1"},{"count":nul}]})",
        R"([{"事件ID":"x"}])",
    };
    for (const std::string& text : cases) {
        const std::string padded = Padded(text);
        ExpectSame(ReadSheetsWith(padded, kAlways), ReadSheetsWith(padded, kNever), text);
    }
    const Outcome outcome = ReadSheetsWith(Padded(cases[0]), kAlways);
    ASSERT_TRUE(outcome.read) << outcome.error;
    EXPECT_EQ(outcome.warnings.front(), "主线[1].RATIO: not a finite number");
}

// Rows nested right up to the parser's depth limit and past it are refused alike,
// whether the rows lie in a root array or one level deeper in a sheet.
TEST(JsonRowwiseRead, DepthLimitIsTheWholeDocumentsOne) {
    bool someRead = false;
    bool someRefused = false;
    for (int depth = 1015; depth <= 1026; ++depth) {
        const std::string nested = std::string(depth, '[') + std::string(depth, ']');
        const std::string row = R"({"事件ID":"x","deep":)" + nested + "}";
        const std::string array = Padded("[" + row + "]");
        const Outcome arrayRowwise = ReadArrayWith(array, kAlways);
        ExpectSame(arrayRowwise, ReadArrayWith(array, kNever), std::to_string(depth));
        const std::string sheets = Padded(R"({"s":[)" + row + "]}");
        const Outcome sheetRowwise = ReadSheetsWith(sheets, kAlways);
        ExpectSame(sheetRowwise, ReadSheetsWith(sheets, kNever), std::to_string(depth));
        (arrayRowwise.read ? someRead : someRefused) = true;
        (sheetRowwise.read ? someRead : someRefused) = true;
    }
    EXPECT_TRUE(someRead);
    EXPECT_TRUE(someRefused);
}

// Thousands of rows are read by several threads in chunks; the rows and the order of
// the warnings are those of one pass.  A table this large is read row by row unasked.
TEST(JsonRowwiseRead, LargeTablesKeepRowsAndWarningsInOrder) {
    // Indented like an exported table: line breaks inside rows too, where the text's
    // structure is marked a window at a time.
    std::string text = "[";
    for (int i = 0; i < 6000; ++i) {
        if (i > 0) text += ",\n";
        text += "{\n  \"事件ID\": \"E" + std::to_string(i) + "\",\n  \"ratio\": " +
                (i % 997 == 0 ? std::string(R"("nan")") : std::to_string(i % 7)) +
                ",\n  \"first\": {\"text\": \"" + std::string(200, 'x') +
                "\\n\", \"ids\": [\n    \"a\",\n    \"b\"]}\n}";
    }
    text += "]";
    const std::string padded = Padded(text);
    ASSERT_GT(padded.size(), std::size_t(1) << 20);
    const Outcome byDefault = ReadArrayWith(padded, std::size_t(1) << 20);
    const Outcome whole = ReadArrayWith(padded, kNever);
    ExpectSame(byDefault, whole, "6000 rows");
    ASSERT_EQ(whole.warnings.size(), 7u);
    EXPECT_EQ(whole.warnings[6], "[5982].ratio: not a finite number");
    // The same rows on one line are marked in one go.
    std::string oneLine = text;
    std::erase(oneLine, '\n');
    const std::string paddedLine = Padded(oneLine);
    ExpectSame(ReadArrayWith(paddedLine, kAlways), ReadArrayWith(paddedLine, kNever), "one line");

    // Nothing is kept to read again after a read row by row.
    JsonReader reader;
    std::vector<Row> rows;
    ASSERT_TRUE(reader.ReadArray(padded, rows, kIgnoreCase));
    EXPECT_EQ(rows.size(), 6000u);
    EXPECT_FALSE(reader.ReadArrayAgain(rows, kIgnoreCase));
}

}  // namespace
}  // namespace lantern
