// Writing a record and reading the text back must give the same record, for
// every member type the JSON layer supports.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/json/json_reader.h"
#include "engine/json/json_writer.h"

namespace lantern {
namespace {

// The values have a gap, so 7 must come back as 7 and not as a position in the list.
enum class Kind : std::uint8_t { None = 0, Info = 1, Tool = 7 };

// Used below as a plain member, in an optional, in a list and as a map value, so nested records
// are tested in each of those forms.
struct Leaf {
    std::string id;
    std::vector<std::int32_t> indices;
    bool operator==(const Leaf&) const = default;
};

// Has a member for each supported form, with the optionals both filled and empty. The defaulted
// comparison covers all members, so one lost on the way makes the records unequal. It also uses ==
// on floating-point values, so a record holding NaN is not equal even to itself.
struct Everything {
    std::string text;
    std::optional<std::string> maybeText;
    std::int32_t int32 = 0;
    std::int64_t int64 = 0;
    std::uint32_t uint32 = 0;
    float single = 0;
    double twice = 0;
    bool flag = false;
    std::optional<float> someFloat;
    std::optional<float> noFloat;
    std::optional<std::int32_t> someInt;
    Kind kind = Kind::None;
    Leaf leaf;
    std::optional<Leaf> someLeaf;
    std::optional<Leaf> noLeaf;
    std::vector<std::string> texts;
    std::vector<bool> flags;
    std::vector<double> numbers;
    std::vector<Leaf> leaves;
    std::vector<std::vector<std::int32_t>> grid;
    std::map<std::string, std::int32_t> counts;
    std::unordered_map<std::string, Leaf> leafByName;
    std::map<std::string, bool> emptyFlags;
    bool operator==(const Everything&) const = default;
};

}  // namespace

template <>
struct JsonFields<Leaf> {
    static constexpr auto fields =
        std::tuple{Field("eventID", &Leaf::id), Field("consumedIndices", &Leaf::indices)};
};

// A new member of Everything needs an entry here and a value other than its default in FullRecord;
// without the second, losing it would go unnoticed.
template <>
struct JsonFields<Everything> {
    static constexpr auto fields = std::tuple{
        Field("text", &Everything::text),
        Field("maybeText", &Everything::maybeText),
        Field("int32", &Everything::int32),
        Field("int64", &Everything::int64),
        Field("uint32", &Everything::uint32),
        Field("single", &Everything::single),
        Field("twice", &Everything::twice),
        Field("flag", &Everything::flag),
        Field("someFloat", &Everything::someFloat),
        Field("noFloat", &Everything::noFloat),
        Field("someInt", &Everything::someInt),
        Field("kind", &Everything::kind),
        Field("leaf", &Everything::leaf),
        Field("someLeaf", &Everything::someLeaf),
        Field("noLeaf", &Everything::noLeaf),
        Field("texts", &Everything::texts),
        Field("flags", &Everything::flags),
        Field("numbers", &Everything::numbers),
        Field("leaves", &Everything::leaves),
        Field("grid", &Everything::grid),
        Field("counts", &Everything::counts),
        Field("leafByName", &Everything::leafByName),
        Field("emptyFlags", &Everything::emptyFlags),
    };
};

namespace {

Everything FullRecord() {
    Everything e;
    // Holds characters that JSON must escape: quotes, a backslash, a newline, a tab and a control
    // character. The space after \x01 ends the escape; without it the "e" of "end" would be read
    // as a further hex digit.
    e.text = "墨川说：\"灯\\火\"\n\t\x01 end";
    e.maybeText = "2024-05-01 12:30:00";
    e.int32 = std::numeric_limits<std::int32_t>::min();
    // The largest 64-bit value has no exact double, so a detour through floating point would
    // change it.
    e.int64 = std::numeric_limits<std::int64_t>::max();
    e.uint32 = std::numeric_limits<std::uint32_t>::max();
    e.single = 0.1f;
    // Neither 0.1f nor a third is exact in binary, so the text needs enough digits to give back
    // the same bits.
    e.twice = 1.0 / 3.0;
    e.flag = true;
    // The largest finite float must still be accepted when read, just inside the limit where
    // values are refused.
    e.someFloat = std::numeric_limits<float>::max();
    e.someInt = -5;
    e.kind = Kind::Tool;
    e.leaf = {"E1", {0, 2}};
    e.someLeaf = Leaf{"E2", {}};
    e.texts = {"", "a", "中文"};
    e.flags = {true, false, true};
    // A whole number, a value far beyond float's range and the smallest positive double.
    e.numbers = {3.0, -0.5, 1e300, 5e-324};
    // The empty second leaf, like the empty middle row of grid, must remain as an entry; dropping
    // it would shift or shorten the list.
    e.leaves = {{"L1", {1}}, {}};
    e.grid = {{1, 2}, {}, {3}};
    e.counts = {{"info01", 3}, {"信息", -1}};
    // An unordered map promises no order, so equal maps may be walked differently. The byte
    // comparison in the round trip needs a written order that doesn't depend on that.
    e.leafByName = {{"b", {"B", {9}}}, {"a", {"A", {}}}};
    return e;
}

TEST(JsonRoundTrip, EveryMemberTypeSurvivesWriteThenRead) {
    const Everything original = FullRecord();
    const std::string text = WriteJson(original);
    for (const JsonKeyMatch match : {JsonKeyMatch::Exact, JsonKeyMatch::IgnoreAsciiCase}) {
        JsonReader reader;
        Everything read;
        ASSERT_TRUE(reader.ReadRecord(text, read, match)) << reader.Error() << "\n" << text;
        EXPECT_EQ(read, original) << text;
        // Writing what was read gives the same bytes again.
        EXPECT_EQ(WriteJson(read), text);
    }
}

TEST(JsonRoundTrip, DefaultRecordSurvivesToo) {
    const std::string text = WriteJson(Everything{});
    JsonReader reader;
    // Starts full, so a value that the text fails to replace would be left standing: texts, for
    // example, has to go from three entries to none.
    Everything read = FullRecord();
    ASSERT_TRUE(reader.ReadRecord(text, read, JsonKeyMatch::Exact)) << reader.Error();
    // Nulls in the text keep what the record held; everything else is replaced.
    Everything expected;
    // Empty optionals are written as null, and null leaves the member alone: someInt stays -5
    // although the written record had none.
    expected.maybeText = read.maybeText;
    expected.someFloat = read.someFloat;
    expected.noFloat = read.noFloat;
    expected.someInt = read.someInt;
    expected.someLeaf = read.someLeaf;
    expected.noLeaf = read.noLeaf;
    EXPECT_EQ(read, expected);
}

// The writer keeps the document valid JSON by writing a value that is not finite as text;
// reading it back refuses it (no field of this program means anything by one).
TEST(JsonRoundTrip, NonFiniteValuesAreWrittenAsTextAndReadBackAsAbsent) {
    JsonReader reader;
    Everything read;
    Everything odd;
    odd.single = std::numeric_limits<float>::quiet_NaN();
    odd.someFloat = -std::numeric_limits<float>::infinity();
    const std::string text = WriteJson(odd);
    EXPECT_NE(text.find("\"single\": \"NaN\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"someFloat\": \"-Infinity\""), std::string::npos) << text;
    ASSERT_TRUE(reader.ReadRecord(text, read, JsonKeyMatch::Exact));
    // Members are checked one by one. The refused "NaN" leaves single at 0, and "-Infinity" leaves
    // someFloat empty, with one warning for each.
    EXPECT_EQ(read.single, Everything{}.single);
    EXPECT_EQ(read.someFloat, std::nullopt);
    EXPECT_EQ(reader.Warnings().size(), 2u);
}

}  // namespace
}  // namespace lantern
