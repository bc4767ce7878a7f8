// White space and collation: the Unicode facts the game asks the engine for.
#include <gtest/gtest.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/text/collation.h"
#include "engine/text/white_space.h"

namespace lantern {
namespace {

TEST(WhiteSpace, CoversUnicodeSpacesNotJustAscii) {
    struct Case {
        char32_t codePoint;
        bool white;
    };
    const Case cases[] = {
        {U' ', true},       {U'\t', true},          {U'\n', true},     {U'\u3000', true},
        {U'\u00A0', true},  {U'\u2009', true},      {U'\u2028', true}, {U'a', false},
        {U'灯', false},     {U'\u200B', false},  // zero-width space is not White_Space
        {U'\uFFFD', false}, {U'\U0001F600', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.codePoint));
        EXPECT_EQ(IsWhiteSpace(c.codePoint), c.white);
    }
}

// The engine's own list stands in for ICU where there is none (the web build).
TEST(WhiteSpace, ListAgreesWithIcuForEveryCodePoint) {
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (IsWhiteSpace(c) != static_cast<bool>(u_isUWhiteSpace(static_cast<UChar32>(c))))
            FAIL() << "U+" << std::hex << static_cast<unsigned>(c);
    }
}

TEST(WhiteSpace, BlankTextHasNothingButWhiteSpace) {
    EXPECT_TRUE(IsBlank(""));
    EXPECT_TRUE(IsBlank("\u3000\u3000 \n"));
    EXPECT_FALSE(IsBlank("\u3000墨川"));
    EXPECT_FALSE(IsBlank("  ."));
    // A broken byte reads as U+FFFD, which is something to read.
    EXPECT_FALSE(IsBlank(" \xff "));
}

TEST(Collation, OrdersLikeAReaderNotByBytes) {
    std::vector<std::string> texts = {"b", "B", "a", "Inf2", "inf2", "Inf10", "é", "e"};
    std::sort(texts.begin(), texts.end(), CollationLess);
    // Lower case before upper case of the same letter, accents after the plain letter,
    // and "Inf10" before "Inf2" (root collation compares digit characters, not numbers).
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "b", "B", "e", "é", "Inf10", "inf2", "Inf2"}));
}

TEST(Collation, IsAStrictOrderEvenForTextsItRanksEqual) {
    // U+0000 is ignorable in the root collation, so "a" and "a\0" collate equal; the byte
    // order breaks the tie so that sorting stays well defined.
    const std::string withNul("a\0", 2);
    EXPECT_FALSE(CollationLess("Inf2", "Inf2"));
    EXPECT_NE(CollationLess("a", withNul), CollationLess(withNul, "a"));
}

}  // namespace
}  // namespace lantern
