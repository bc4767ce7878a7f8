/*
 * Runs the rich text parser on its own and checks the characters it produces, each carrying a code
 * point and its resolved style. The main concern is size: nested, relative or absurdly large size
 * tags must leave every character with a finite size no greater than MAX_RICH_TEXT_SIZE. A size
 * tag that would break this is not dropped but stays in the output as plain characters.
 */
#include "engine/ui/rich_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace lantern {
namespace {

std::u32string Codepoints(const std::vector<RichChar>& chars) {
    std::u32string text;
    for (const RichChar& c : chars)
        text += c.codepoint;
    return text;
}

TEST(RichText, NestedTagsStyleTheirCharactersAndCloseBackToTheEnclosingStyle) {
    std::vector<RichChar> chars;
    ParseRichText("a<b><color=#FF0000>b<size=40>c</size></color>d</b>e", 20, chars);
    // Must hold before the indexing below: it proves the tags are gone and that indices 0 to 4 are
    // a to e.
    ASSERT_EQ(Codepoints(chars), U"abcde");
    EXPECT_FALSE(chars[0].bold);
    EXPECT_TRUE(chars[1].bold && chars[1].hasColor);
    EXPECT_FLOAT_EQ(chars[1].color.r, 1.0f);
    EXPECT_FLOAT_EQ(chars[2].size, 40);
    EXPECT_TRUE(chars[3].bold && !chars[3].hasColor);
    EXPECT_FLOAT_EQ(chars[3].size, 20);
    EXPECT_FALSE(chars[4].bold);
}

// A size the renderer could not turn into pixels leaves the tag as plain text, like any
// malformed tag, and the characters keep the size around it.
TEST(RichText, ASizeBeyondTheScreenOrNotFiniteIsMalformed) {
    struct Case {
        const char* text;
        const char* kept;
    } cases[] = {
        {"<size=inf>x", "<size=inf>x"},   {"<size=1e39>x", "<size=1e39>x"},
        {"<size=1081>x", "<size=1081>x"}, {"<size=+1e38>x", "<size=+1e38>x"},
        {"<size=0>x", "<size=0>x"},
    };
    for (const Case& c : cases) {
        std::vector<RichChar> chars;
        ParseRichText(c.text, 20, chars);
        std::u32string kept;
        // One byte becomes one code point, which is right only because these strings are plain
        // ASCII.
        for (const char* p = c.kept; *p; ++p)
            kept += static_cast<char32_t>(*p);
        EXPECT_EQ(Codepoints(chars), kept) << c.text;
        for (const RichChar& ch : chars)
            EXPECT_FLOAT_EQ(ch.size, 20) << c.text;
    }
    // The limit itself is allowed: 1080 is taken as a size where 1081 above is not.
    std::vector<RichChar> chars;
    ParseRichText("<size=1080>x", 20, chars);
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_FLOAT_EQ(chars[0].size, 1080);
}

// Each percentage applies to the enclosing size: 20, 40, 80 and so on to 640, where doubling again
// would give 1280, above 1080. The refused tags remain as text ahead of the x, so the x is looked
// for at the back.
TEST(RichText, PercentagesOfPercentagesStopAtTheLargestSize) {
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "<size=200%>";
    text += "x";
    std::vector<RichChar> chars;
    ParseRichText(text, 20, chars);
    ASSERT_FALSE(chars.empty());
    for (const RichChar& c : chars)
        EXPECT_TRUE(std::isfinite(c.size) && c.size > 0 && c.size <= MAX_RICH_TEXT_SIZE);
    EXPECT_EQ(chars.back().codepoint, U'x');
    EXPECT_FLOAT_EQ(chars.back().size, 640);  // 20 doubled five times; the sixth is refused
}

// Found by fuzzing: a size of a hundred digits gave every character an infinite size.
TEST(RichText, TheFuzzedHugeSizeGivesFiniteCharacters) {
    std::ifstream in(LANTERN_TEST_DATA_DIR "/fuzz_regressions/rich_text/huge_size.txt",
                     std::ios::binary);
    // Without this a missing data file would read as empty text and the parser would never see the
    // input.
    ASSERT_TRUE(in);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    std::vector<RichChar> chars;
    ParseRichText(text, 32, chars);
    ASSERT_FALSE(chars.empty());
    for (const RichChar& c : chars)
        EXPECT_TRUE(std::isfinite(c.size) && c.size <= MAX_RICH_TEXT_SIZE);
}

}  // namespace
}  // namespace lantern
