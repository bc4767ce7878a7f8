/*
 * Compares what WriteJson returns with exact text, first for a whole record, then for single
 * numbers and strings. The record types are described by JsonFields specialisations, each a
 * constexpr tuple pairing a key with a member pointer. The keys come out in tuple order, so moving
 * or adding a Field changes the text the record test must expect.
 */
#include "engine/json/json_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace lantern {
namespace {

enum class Mode { Classic = 0, Modern = 1 };

struct MemberState {
    std::string name;
    std::int32_t currentHp = 0;
    float durability = 0;
};

struct Slot {
    Mode gameplayMode = Mode::Classic;
    std::int32_t version = 1;
    // Left empty by the record test: an empty optional still writes its key, with null as the
    // value.
    std::optional<std::string> saveTime;
    std::string saveName;
    std::vector<std::string> teamMembers;
    std::vector<MemberState> characterStates;
    std::vector<std::int32_t> emptyList;
    std::map<std::string, bool> storyFlags;
    std::unordered_map<std::string, std::int32_t> infoRandomNumbers;
    std::optional<MemberState> spare;
    bool skillUnlocked = false;
};

}  // namespace

// The unnamed namespace is closed before the specialisations because a template can only be
// specialised in a namespace that encloses it.
template <>
struct JsonFields<MemberState> {
    static constexpr auto fields = std::tuple{
        Field("name", &MemberState::name),
        Field("currentHp", &MemberState::currentHp),
        Field("durability", &MemberState::durability),
    };
};

template <>
struct JsonFields<Slot> {
    static constexpr auto fields = std::tuple{
        Field("gameplayMode", &Slot::gameplayMode),
        Field("version", &Slot::version),
        Field("saveTime", &Slot::saveTime),
        Field("saveName", &Slot::saveName),
        Field("teamMembers", &Slot::teamMembers),
        Field("characterStates", &Slot::characterStates),
        Field("emptyList", &Slot::emptyList),
        Field("storyFlags", &Slot::storyFlags),
        Field("infoRandomNumbers", &Slot::infoRandomNumbers),
        Field("spare", &Slot::spare),
        Field("skillUnlocked", &Slot::skillUnlocked),
    };
};

namespace {

TEST(JsonWriter, SampleRecordByteForByte) {
    Slot slot;
    slot.gameplayMode = Mode::Modern;
    slot.saveName = "新冒险 \"一\"\\";
    slot.teamMembers = {"墨川", "a\tb"};
    // 0.1f must come out as 0.1. Widened to double first, it would print as 0.10000000149011612.
    slot.characterStates = {{"墨川", 10, 3.0f}, {"x", -2, 0.1f}};
    // info02 is put in before info01, but the text expects info01 first. An unordered_map has no
    // fixed order, so the keys must be sorted for the text to be stable.
    slot.infoRandomNumbers = {{"info02", 7}, {"info01", 42}};
    // In a raw string the backslashes are literal, so \" and \t here are two characters of output
    // each.
    const std::string expected = R"({
  "gameplayMode": 1,
  "version": 1,
  "saveTime": null,
  "saveName": "新冒险 \"一\"\\",
  "teamMembers": [
    "墨川",
    "a\tb"
  ],
  "characterStates": [
    {
      "name": "墨川",
      "currentHp": 10,
      "durability": 3.0
    },
    {
      "name": "x",
      "currentHp": -2,
      "durability": 0.1
    }
  ],
  "emptyList": [],
  "storyFlags": {},
  "infoRandomNumbers": {
    "info01": 42,
    "info02": 7
  },
  "spare": null,
  "skillUnlocked": false
})";
    EXPECT_EQ(WriteJson(slot), expected);
}

TEST(JsonWriter, NumberForms) {
    struct NumberCase {
        std::string text;
        std::string expected;
    };
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // Whole floats keep a ".0", and JSON has no infinity or NaN, so those become quoted strings.
    // The 64-bit limits would lose digits if they passed through a double.
    const NumberCase cases[] = {
        {WriteJson(3.0f), "3.0"},
        {WriteJson(0.1f), "0.1"},
        {WriteJson(1.0f / 3.0f), "0.33333334"},
        {WriteJson(-0.0f), "-0.0"},
        {WriteJson(1e20f), "1e+20"},
        {WriteJson(1.5e-7f), "1.5e-07"},
        {WriteJson(0.1), "0.1"},
        {WriteJson(100.0), "100.0"},
        {WriteJson(kInf), "\"Infinity\""},
        {WriteJson(-kInf), "\"-Infinity\""},
        {WriteJson(std::numeric_limits<double>::quiet_NaN()), "\"NaN\""},
        {WriteJson(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
        {WriteJson(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
        {WriteJson(std::optional<float>{}), "null"},
        {WriteJson(true), "true"},
    };
    for (const NumberCase& c : cases)
        EXPECT_EQ(c.text, c.expected);
}

TEST(JsonWriter, TextEscapesOnlyWhatJsonRequires) {
    EXPECT_EQ(WriteJson(std::string("中文/<b>é")), "\"中文/<b>é\"");
    EXPECT_EQ(WriteJson(std::string("\"\\\n\r\t\b\f")), R"("\"\\\n\r\t\b\f")");
    EXPECT_EQ(WriteJson(std::string("\x01\x1f\x7f", 3)), "\"\\u0001\\u001f\x7f\"");
    // The length is given because a string built from the pointer alone would stop at the null
    // after "a".
    EXPECT_EQ(WriteJson(std::string("a\0b", 3)), "\"a\\u0000b\"");
}

}  // namespace
}  // namespace lantern
