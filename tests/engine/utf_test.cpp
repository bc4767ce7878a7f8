/*
 * Checks conversion between UTF-8 and UTF-16, counting in UTF-16 code units, and cutting UTF-8
 * text at positions given in those units. The first two tables feed the same bytes to Utf8ToUtf16
 * and Utf16Length, so the count must equal the converted size even where broken bytes turn into
 * U+FFFD. The cutting table shows that a position inside a surrogate pair moves back to the start
 * of the pair.
 */
#include "engine/text/utf.h"

#include <gtest/gtest.h>

namespace lantern {
namespace {

TEST(Utf, ConvertsAndCountsInUtf16CodeUnits) {
    struct Case {
        const char* name;
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"empty", "", u""},
        {"ascii", "HP 30", u"HP 30"},
        {"chinese", "墨川的心力", u"墨川的心力"},
        {"full-width yen", "￥线索￥", u"￥线索￥"},
        {"emoji is a surrogate pair", "灯😀", u"灯\xD83D\xDE00"},
        {"two-byte forms", "é©", u"é©"},
        {"highest code point", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
        EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8);
        EXPECT_EQ(Utf16Length(c.utf8), c.utf16.size());
    }
}

TEST(Utf, InvalidUtf8BecomesOneReplacementPerBrokenSequence) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u16string expected;
    };
    // E5 A4 is a valid beginning that lacks its third byte, so both bytes share one replacement.
    // E0 80 can never begin a character, so E0 is replaced alone and the two bytes after it count
    // as strays: three in all.
    const Case cases[] = {
        {"stray continuation", "a\x80z", u"a\uFFFDz"},
        {"impossible lead", "\xFF\xFE", u"\uFFFD\uFFFD"},
        {"truncated at the end", "中\xE5\xA4", u"中\uFFFD"},
        {"truncated before ascii", "\xE5\xA4x", u"\uFFFDx"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"overlong three-byte", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"broken sequence then a good one", "\xF0\x9F\x98中", u"\uFFFD中"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8ToUtf16(c.bytes), c.expected);
        EXPECT_EQ(Utf16Length(c.bytes), c.expected.size());
    }
}

TEST(Utf, LoneSurrogatesBecomeReplacementCharacters) {
    EXPECT_EQ(Utf16ToUtf8(u"a\xD83D"), "a\uFFFD");
    EXPECT_EQ(Utf16ToUtf8(u"\xDE00x"), "\uFFFDx");
    // The first high surrogate is followed by another high one and is replaced alone; the second
    // still pairs with DE00.
    EXPECT_EQ(Utf16ToUtf8(u"\xD83D\xD83D\xDE00"), "\uFFFD😀");
}

TEST(Utf, CutsAtUtf16IndicesWithoutSplittingACodePoint) {
    const std::string text = "夜雨😀灯";  // units: 夜 0, 雨 1, 😀 2-3, 灯 4
    struct Case {
        size_t units;
        const char* prefix;
        const char* rest;
    };
    const Case cases[] = {
        {0, "", "夜雨😀灯"}, {1, "夜", "雨😀灯"}, {2, "夜雨", "😀灯"},
        {3, "夜雨", "😀灯"},  // inside the pair: the cut moves before it
        {4, "夜雨😀", "灯"}, {5, "夜雨😀灯", ""}, {99, "夜雨😀灯", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        EXPECT_EQ(Utf16Prefix(text, c.units), c.prefix);
        EXPECT_EQ(Utf16Substring(text, c.units), c.rest);
    }
    // The third argument is a length, not an end: 3 units from 1 cover 雨 and the pair, while 2
    // units would end inside the pair, which is then left out.
    EXPECT_EQ(Utf16Substring(text, 1, 3), "雨😀");
    EXPECT_EQ(Utf16Substring(text, 1, 2), "雨");
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // \xFF escape.
    EXPECT_EQ(Utf16Prefix("a\xFF"
                          "b",
                          2),
              "a\xFF");  // a broken byte counts as one unit
}

}  // namespace
}  // namespace lantern
