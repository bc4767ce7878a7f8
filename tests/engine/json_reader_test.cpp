/*
 * Feeds JSON texts to JsonReader and compares the records, errors and warnings that come out.
 * JsonFields and JsonEnumNames tell the reader which keys and names belong to a type; they are
 * specialised outside the unnamed namespace because C++ requires a namespace that encloses the
 * primary template. A reader carries state from one read to the next: its error, its warnings and
 * the array that ReadArrayAgain goes back to. Many tests therefore reuse one reader, to show that
 * each read replaces what the last one left.
 */
#include "engine/json/json_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace lantern {
namespace {

// The values matter as well as the names, since JSON may give the number: 1 reads as Right.
enum class Side { Left = 0, Right = 1 };

// The defaults, Left and an empty primary, are what a row holds when its keys are absent or
// unusable.
struct Place {
    Side side = Side::Left;
    std::string primary;
    bool operator==(const Place&) const = default;
};

// Has a member for each conversion under test. Its construction values double as the expected
// result wherever a JSON value is refused, so changing a default changes what those cases expect.
struct Sample {
    std::string eventId;
    std::string name;
    std::int32_t count = 0;
    std::int64_t big = 0;
    float ratio = 0;
    bool flag = false;
    // Empty by default, so a refused or null value can be told from a real 0.
    std::optional<float> chance;
    std::int32_t version = 1;  // a construction value that absent keys keep
    std::vector<std::string> ids;
    std::optional<Place> place;
    std::vector<Place> places;
    bool operator==(const Sample&) const = default;
};

// Lets the test library print a Sample when a comparison fails; it is found through the namespace
// of Sample. Of places only the size is printed, so two samples that differ inside those rows
// print alike.
std::ostream& operator<<(std::ostream& os, const Sample& s) {
    os << "{id=" << s.eventId << " name=" << s.name << " count=" << s.count << " big=" << s.big
       << " ratio=" << s.ratio << " flag=" << s.flag << " chance=";
    if (s.chance) {
        os << *s.chance;
    } else {
        os << "none";
    }
    os << " version=" << s.version << " ids=[";
    for (const auto& id : s.ids)
        os << id << ",";
    os << "] place="
       << (s.place ? s.place->primary + "/" + std::to_string(int(s.place->side)) : "none")
       << " places=" << s.places.size() << "}";
    return os;
}

}  // namespace

template <>
struct JsonEnumNames<Side> {
    // The names differ from the enumerators on purpose of the lookup: "C" reads as Right only
    // through this table.
    static constexpr std::array names = {EnumName("A", Side::Left), EnumName("C", Side::Right)};
};

template <>
struct JsonFields<Place> {
    static constexpr auto fields = std::tuple{
        Field("type", &Place::side),
        Field("primary", &Place::primary),
    };
};

template <>
struct JsonFields<Sample> {
    // The first key mixes Chinese characters with ASCII letters, so case-insensitive matching also
    // meets bytes outside ASCII.
    static constexpr auto fields = std::tuple{
        Field("事件ID", &Sample::eventId), Field("name", &Sample::name),
        Field("count", &Sample::count),    Field("big", &Sample::big),
        Field("ratio", &Sample::ratio),    Field("flag", &Sample::flag),
        Field("chance", &Sample::chance),  Field("version", &Sample::version),
        Field("ids", &Sample::ids),        Field("place", &Sample::place),
        Field("places", &Sample::places),
    };
};

namespace {

// One row of the conversion table: the text, how its keys are matched, and the whole record
// expected, so a member changed by mistake fails too.
struct MatchCase {
    const char* label;
    const char* json;
    JsonKeyMatch match;
    Sample expected;
};

// Starts from a default Sample, so a case states only the members that its text should change.
Sample With(auto change) {
    Sample sample;
    change(sample);
    return sample;
}

constexpr auto kIgnoreCase = JsonKeyMatch::IgnoreAsciiCase;
constexpr auto kExact = JsonKeyMatch::Exact;
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const std::vector<MatchCase>& MatchCases() {
    static const std::vector<MatchCase> cases = {
        {"exact names", R"({"name":"a","count":3,"ratio":0.5,"flag":true})", kExact,
         With([](Sample& s) { s.name = "a", s.count = 3, s.ratio = 0.5f, s.flag = true; })},
        {"other letter case, case-insensitive", R"({"NAME":"a","Count":3,"rAtIo":0.5})",
         kIgnoreCase, With([](Sample& s) { s.name = "a", s.count = 3, s.ratio = 0.5f; })},
        {"other letter case, exact", R"({"NAME":"a","Count":3})", kExact, Sample{}},
        {"Chinese key, case-insensitive", R"({"事件ID":"E01"})", kIgnoreCase,
         With([](Sample& s) { s.eventId = "E01"; })},
        {"Chinese key, exact", R"({"事件ID":"E01"})", kExact,
         With([](Sample& s) { s.eventId = "E01"; })},
        {"integer as text", R"({"name":12,"事件ID":-7})", kExact,
         With([](Sample& s) { s.name = "12", s.eventId = "-7"; })},
        {"float as text, shortest form", R"({"name":0.1,"事件ID":2.50})", kExact,
         With([](Sample& s) { s.name = "0.1", s.eventId = "2.5"; })},
        {"bool as text", R"({"name":false})", kExact, With([](Sample& s) { s.name = "false"; })},
        {"numeric text as numbers", R"({"count":" 42 ","ratio":"0.25","chance":"1","big":"-9"})",
         kExact,
         With([](Sample& s) { s.count = 42, s.ratio = 0.25f, s.chance = 1.0f, s.big = -9; })},
        {"bad numeric text keeps defaults", R"({"count":"12abc","ratio":"","chance":"x"})", kExact,
         Sample{}},
        {"float as integer keeps whole part", R"({"count":3.9,"big":"-2.5"})", kExact,
         With([](Sample& s) { s.count = 3, s.big = -2; })},
        {"out-of-range integers clamp", R"({"count":1e12,"big":18446744073709551615})", kExact,
         With([](Sample& s) {
             // 1e12 is beyond the 32-bit maximum of 2147483647, and 18446744073709551615 is beyond
             // the signed 64-bit one, so each stops at its own type's maximum.
             s.count = kInt32Max, s.big = std::numeric_limits<std::int64_t>::max();
         })},
        {"negative out-of-range clamps", R"({"count":-99999999999})", kExact,
         With([](Sample& s) { s.count = kInt32Min; })},
        {"float out of range keeps the default", R"({"ratio":1e300})", kExact, Sample{}},
        {"bool from text and number", R"({"flag":"TRUE","ids":[]})", kExact,
         With([](Sample& s) { s.flag = true; })},
        {"bool from non-zero number", R"({"flag":2})", kExact,
         With([](Sample& s) { s.flag = true; })},
        {"null keeps defaults", R"({"name":null,"chance":null,"version":null,"place":null})",
         kExact, Sample{}},
        {"absent keys keep construction values", "{}", kExact, Sample{}},
        {"unknown keys ignored", R"({"x":{"name":"no"},"name":"yes","y":[1,{"a":2}]})", kExact,
         With([](Sample& s) { s.name = "yes"; })},
        {"wrong kinds keep defaults", R"({"name":{},"count":[1],"ids":"a","place":3})", kExact,
         Sample{}},
        {"null and unconvertible list entries skipped", R"({"ids":["a",null,"b",7,{}]})", kExact,
         With([](Sample& s) {
             // Five entries give three: null and {} are dropped, 7 becomes text, and it moves from
             // position 3 to position 2.
             s.ids = {"a", "b", "7"};
         })},
        {"optional number present", R"({"chance":0.75,"version":2})", kExact,
         With([](Sample& s) { s.chance = 0.75f, s.version = 2; })},
        {"enum by name, number, numeric text, other case",
         R"({"place":{"type":"C","primary":"p"},
             "places":[{"type":1},null,{"type":"1"},{"type":"c"},{"type":"A"},{"type":"Q"}]})",
         kExact, With([](Sample& s) {
             s.place = Place{Side::Right, "p"};
             // Six entries give five rows. 1, "1" and "c" all read as Right, so enum names ignore
             // letter case even when keys must match exactly; null is skipped; "A" is Left; and
             // the unknown "Q" keeps the default, also Left.
             s.places = {{Side::Right, ""}, {Side::Right, ""}, {Side::Right, ""}, {}, {}};
         })},
        {"nested keys use the same matching", R"({"PLACE":{"TYPE":"C","Primary":"p"}})",
         kIgnoreCase, With([](Sample& s) {
             // The match mode passes down into nested records; under exact matching neither PLACE
             // nor TYPE would be found.
             s.place = Place{Side::Right, "p"};
         })},
        {"last duplicate wins", R"({"name":"a","name":"b"})", kExact,
         With([](Sample& s) { s.name = "b"; })},
    };
    return cases;
}

TEST(JsonReader, MatchingAndConversionTable) {
    // One reader serves every case, so anything left over from an earlier text would show in a
    // later one.
    JsonReader reader;
    for (const MatchCase& c : MatchCases()) {
        SCOPED_TRACE(c.label);
        Sample sample;
        ASSERT_TRUE(reader.ReadRecord(c.json, sample, c.match)) << reader.Error();
        EXPECT_EQ(sample, c.expected);
        // A value that can't be converted is not an error: the read succeeds and the member keeps
        // its default.
        EXPECT_TRUE(reader.Error().empty());
    }
}

// Numbers that are not finite mean nothing a table could intend: each is read as absent
// and reported with its place, so an author can find the row.
TEST(JsonReader, NonFiniteNumbersReadAsAbsentAndAreReportedWithTheirPlace) {
    struct Case {
        const char* json;
        Sample expected;
        std::vector<std::string> warnings;
    };
    // Warnings give the row's index in the text, then the path to the member. 1e39 is a valid
    // number but exceeds the float maximum of about 3.4e38, so its message differs from the one
    // for "nan". The last case shows that finite numeric text, even with spaces around it, gives
    // no warning.
    const Case cases[] = {
        {R"([{"ratio":"nan","chance":"inf","count":"-inf","big":"NaN","version":"Infinity"}])",
         Sample{},
         {"[0].ratio: not a finite number", "[0].chance: not a finite number",
          "[0].count: not a finite number", "[0].big: not a finite number",
          "[0].version: not a finite number"}},
        {R"([{}, {"ratio":1e39}, {"ratio":"0.5","places":[{"type":"nan"}]}])",
         With([](Sample& s) { s.ratio = 0.5f, s.places = {Place{}}; }),
         {"[1].ratio: beyond the range of a 32-bit float",
          "[2].places[0].type: not a finite number"}},
        {R"([{"ratio":" 2.5 ","chance":"1e-3","count":"7"}])",
         With([](Sample& s) { s.ratio = 2.5f, s.chance = 0.001f, s.count = 7; }),
         {}},
    };
    JsonReader reader;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::vector<Sample> rows;
        ASSERT_TRUE(reader.ReadArray(c.json, rows, JsonKeyMatch::Exact)) << reader.Error();
        // Guards the back() below, which is undefined on an empty vector.
        ASSERT_FALSE(rows.empty());
        // Only the last row is compared; earlier rows are there for the index in their warnings.
        EXPECT_EQ(rows.back(), c.expected);
        EXPECT_EQ(reader.Warnings(), c.warnings);
    }
    // Sheets name the sheet; a list of numbers names the position; the next read starts clean.
    std::vector<JsonSheet<Sample>> sheets;
    ASSERT_TRUE(reader.ReadSheets(R"({"第一章":[{"ratio":"inf"}]})", sheets, JsonKeyMatch::Exact));
    // The sheet's name takes its place before the row index, so the same row number in two sheets
    // can be told apart.
    EXPECT_EQ(reader.Warnings(), std::vector<std::string>{"第一章[0].ratio: not a finite number"});
    std::vector<Sample> clean;
    ASSERT_TRUE(reader.ReadArray("[{}]", clean, JsonKeyMatch::Exact));
    EXPECT_TRUE(reader.Warnings().empty());
}

// A record with two keys that differ only in letter case: the exact one wins,
// and otherwise the first declared.
struct TwoCases {
    std::string lower;
    std::string upper;
};

}  // namespace

template <>
struct JsonFields<TwoCases> {
    // The order counts: a key that matches neither name exactly goes to the first field that fits
    // without regard to case.
    static constexpr auto fields =
        std::tuple{Field("value", &TwoCases::lower), Field("Value", &TwoCases::upper)};
};

namespace {

TEST(JsonReader, ExactKeyWinsOverCaseInsensitiveOne) {
    JsonReader reader;
    TwoCases record;
    // "Value" and "value" each find their exact field. "VALUE" then falls to the first field,
    // where the later "x" replaces "l".
    ASSERT_TRUE(reader.ReadRecord(R"({"Value":"u","value":"l","VALUE":"x"})", record, kIgnoreCase));
    EXPECT_EQ(record.upper, "u");
    EXPECT_EQ(record.lower, "x");  // "VALUE" matches no key exactly; it goes to the first
}

TEST(JsonReader, ArrayOfRowsSkipsNullRows) {
    JsonReader reader;
    // The vector starts with a row to show that a read replaces the contents; appending would give
    // three rows.
    std::vector<Place> rows = {Place{Side::Right, "stale"}};
    ASSERT_TRUE(reader.ReadArray(R"([{"primary":"a"},null,{"primary":"b"}])", rows, kExact));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].primary, "a");
    EXPECT_EQ(rows[1].primary, "b");
}

// Tables of thousands of rows are read by several threads: the rows, the skipped
// entries and the warnings must come out exactly as from a read on one thread.
TEST(JsonReader, LongTablesKeepRowOrderSkipsAndWarnings) {
    // The sizes lie just below and at 2048, and well above it.
    for (size_t count : {size_t{2047}, size_t{2048}, size_t{9001}}) {
        SCOPED_TRACE(count);
        std::string json = "{\"第一章\":[";
        std::vector<std::string> expectedIds, expectedWarnings;
        // Builds the text and the expected results together. With 2047 entries, three are null (7,
        // 1007, 2007) and three are 5 (8, 1008, 2008), which leaves 2041 rows, and entries 9 and
        // 1509 each add a warning. The two remainders never select the same entry, so the order of
        // the branches doesn't affect the result.
        for (size_t i = 0; i < count; ++i) {
            if (i) json += ',';
            if (i % 1000 == 7) {
                json += "null";
            } else if (i % 1000 == 8) {
                json += "5";  // not a record: skipped like a null
            } else if (i % 1500 == 9) {
                json += R"({"事件ID":"e)" + std::to_string(i) + R"(","ratio":"nan"})";
                expectedIds.push_back("e" + std::to_string(i));
                // The index counts skipped entries too: entry 9 is reported as [9] although it
                // becomes row 7.
                expectedWarnings.push_back("第一章[" + std::to_string(i) +
                                           "].ratio: not a finite number");
            } else {
                json += R"({"事件ID":"e)" + std::to_string(i) + R"(","ids":["a","b"]})";
                expectedIds.push_back("e" + std::to_string(i));
            }
        }
        json += "]}";
        JsonReader reader;
        std::vector<JsonSheet<Sample>> sheets;
        ASSERT_TRUE(reader.ReadSheets(json, sheets, kExact)) << reader.Error();
        ASSERT_EQ(sheets.size(), 1u);
        std::vector<std::string> ids;
        for (const Sample& row : sheets[0].rows)
            ids.push_back(row.eventId);
        EXPECT_EQ(ids, expectedIds);
        EXPECT_EQ(reader.Warnings(), expectedWarnings);
        // In all three sizes the last entry is an ordinary one, so its ids must have been filled.
        EXPECT_EQ(sheets[0].rows.back().ids, (std::vector<std::string>{"a", "b"}));
    }
}

// A second record type over the rows of the last read, without parsing them again;
// texts with and without spare capacity behind them read the same.
TEST(JsonReader, ArrayReadAgainAndPaddedTextsReadAlike) {
    std::string padded = R"([{"primary":"a","type":"C"},null,{"primary":"b"}])";
    // Reserving leaves the text as it is but adds room behind it, which is what Padded looks for.
    // The copy below is made from pointer and size, so it doesn't take over that capacity.
    padded.reserve(padded.size() + JSON_READ_PADDING);
    ASSERT_TRUE(JsonText(padded).Padded());
    const std::string tight(padded.data(), padded.size());
    ASSERT_FALSE(JsonText(tight).Padded());
    JsonReader reader;
    // as_const makes both addresses pointers to const; without it the list would mix two pointer
    // types and not compile.
    for (const std::string* text : {&std::as_const(padded), &tight}) {
        std::vector<Place> places;
        ASSERT_TRUE(reader.ReadArray(*text, places, kExact)) << reader.Error();
        std::vector<Sample> again;
        // Must follow a successful ReadArray on the same reader, whose rows it goes over again. No
        // key here belongs to Sample, so the records are defaults and only their number is
        // checked: two, with null skipped again.
        ASSERT_TRUE(reader.ReadArrayAgain(again, kExact)) << reader.Error();
        ASSERT_EQ(places.size(), 2u);
        EXPECT_EQ(places[0], (Place{Side::Right, "a"}));
        EXPECT_EQ(places[1], (Place{Side::Left, "b"}));
        EXPECT_EQ(again.size(), 2u);
    }
    // After a failed read there is nothing to read again.
    std::vector<Place> rows;
    EXPECT_FALSE(reader.ReadArray("[", rows, kExact));
    EXPECT_FALSE(reader.ReadArrayAgain(rows, kExact));
    Sample record;
    // A good read of a record also ends access to the earlier array, so success alone is not
    // enough for ReadArrayAgain.
    ASSERT_TRUE(reader.ReadRecord("{}", record, kExact));
    EXPECT_FALSE(reader.ReadArrayAgain(rows, kExact));
}

TEST(JsonReader, SheetsKeepDocumentOrder) {
    JsonReader reader;
    std::vector<JsonSheet<Place>> sheets;
    // The names are out of alphabetical order, so sorting would show. "Bad" holds no array, yet it
    // stays as a sheet without rows and the read still succeeds.
    ASSERT_TRUE(reader.ReadSheets(
        R"({"Sheet2":[{"primary":"x"}],"Sheet1":[null,{"primary":"y"},{"primary":"z"}],"Bad":5})",
        sheets, kIgnoreCase));
    ASSERT_EQ(sheets.size(), 3u);
    EXPECT_EQ(sheets[0].name, "Sheet2");
    ASSERT_EQ(sheets[0].rows.size(), 1u);
    EXPECT_EQ(sheets[0].rows[0].primary, "x");
    EXPECT_EQ(sheets[1].name, "Sheet1");
    EXPECT_EQ(sheets[1].rows.size(), 2u);
    EXPECT_EQ(sheets[2].name, "Bad");
    EXPECT_TRUE(sheets[2].rows.empty());

    // The three sheets of the previous read are still in the vector and must be removed.
    ASSERT_TRUE(reader.ReadSheets("{}", sheets, kIgnoreCase));
    EXPECT_TRUE(sheets.empty());
}

TEST(JsonReader, BadDocumentsReportAnErrorAndLeaveTheOutput) {
    struct ErrorCase {
        const char* label;
        const char* json;
    };
    // The first four and the last are not valid JSON; the two root cases parse but are not an
    // object. The byte 0xff can't occur in UTF-8.
    const ErrorCase cases[] = {
        {"empty text", ""},
        {"unclosed object", R"({"name":"a")"},
        {"trailing comma", "[1,]"},
        {"bare word", "hello"},
        {"root is an array", "[]"},
        {"root is a number", "3"},
        {"invalid UTF-8", "{\"name\":\"\xff\"}"},
    };
    JsonReader reader;
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.label);
        Sample sample;
        // The unclosed object gives a name before it breaks off. That "kept" survives shows the
        // record is not touched until the whole text has been accepted.
        sample.name = "kept";
        EXPECT_FALSE(reader.ReadRecord(c.json, sample, kExact));
        EXPECT_FALSE(reader.Error().empty());
        EXPECT_EQ(sample.name, "kept");
    }
    std::vector<Place> rows(1);
    // "{}" is valid JSON, so this fails on the kind of its root, and the row already in the vector
    // stays.
    EXPECT_FALSE(reader.ReadArray("{}", rows, kExact));
    EXPECT_EQ(reader.Error(), "expected an array at the root of the JSON text");
    EXPECT_EQ(rows.size(), 1u);

    // The same reader recovers on the next good document.
    Sample sample;
    EXPECT_TRUE(reader.ReadRecord(R"({"name":"ok"})", sample, kExact));
    EXPECT_TRUE(reader.Error().empty());
}

}  // namespace
}  // namespace lantern
