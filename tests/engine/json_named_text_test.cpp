/*
 * Checks NamedText, which holds a JSON value both as its text and as the enumerator that text
 * names. The JsonEnumNames table supplies the names, and a text outside it gives the table's
 * otherwise value while the text itself is kept, so writing the record loses nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json/json_reader.h"
#include "engine/json/json_writer.h"

namespace lantern {

// Other has no name in the table below, so only the otherwise value leads to it.
enum class Mood { Other, Calm, Angry };
template <>
struct JsonEnumNames<Mood> {
    static constexpr std::array names = {EnumName("Calm", Mood::Calm),
                                         EnumName("Angry", Mood::Angry)};
    static constexpr Mood otherwise = Mood::Other;
};

namespace {

struct Face {
    NamedText<Mood> mood;
};

}  // namespace

template <>
struct JsonFields<Face> {
    static constexpr auto fields = std::tuple{Field("mood", &Face::mood)};
};

namespace {

TEST(JsonNamedText, NamesCompareExactlyAndEveryOtherTextIsKeptAsOtherwise) {
    struct Case {
        const char* json;
        Mood kind;
        const char* text;
    };
    const Case cases[] = {
        {R"({"mood": "Calm"})", Mood::Calm, "Calm"},
        {R"({"mood": "Angry"})", Mood::Angry, "Angry"},
        // A plain enumeration would read these as names; a table value must not.
        {R"({"mood": "calm"})", Mood::Other, "calm"},
        {R"({"mood": "1"})", Mood::Other, "1"},
        {R"({"mood": 2})", Mood::Other, "2"},
        {R"({"mood": ""})", Mood::Other, ""},
        {R"({"mood": null})", Mood::Other, ""},
        {R"({})", Mood::Other, ""},
    };
    JsonReader reader;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A new Face for each case, so a null or absent key shows the default: Other with no text.
        Face face;
        ASSERT_TRUE(reader.ReadRecord(c.json, face, JsonKeyMatch::Exact));
        EXPECT_EQ(face.mood.Kind(), c.kind);
        EXPECT_EQ(face.mood.Text(), c.text);
    }
}

TEST(JsonNamedText, WritesItsTextAsWritten) {
    // The lower-case text matches no name, so it tests that the writer uses the stored text and
    // not a name looked up from the kind.
    Face face{"calm"};
    const std::string json = WriteJson(face);
    EXPECT_NE(json.find("\"mood\": \"calm\""), std::string::npos) << json;
    Face back;
    JsonReader reader;
    ASSERT_TRUE(reader.ReadRecord(json, back, JsonKeyMatch::Exact));
    // NamedText compares with a text and with an enumerator; both hold at once here.
    EXPECT_EQ(back.mood, "calm");
    EXPECT_EQ(back.mood, Mood::Other);
}

}  // namespace
}  // namespace lantern
