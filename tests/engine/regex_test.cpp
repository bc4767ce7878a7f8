/*
 * Checks the regular expression wrapper on UTF-8 text: single matches, groups, searching on from
 * an offset, listing all matches, replacing, and a pattern that does not compile. Offsets and
 * lengths count bytes, while the dot and the character classes work on whole characters. The
 * offset plus the length of one match gives the place where the next search starts.
 */
#include "engine/text/regex.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace lantern {
namespace {

TEST(Regex, MatchesChineseTextWithUnicodeClasses) {
    struct Case {
        const char* pattern;
        const char* text;
        const char* firstMatch;  // null: no match
    };
    const Case cases[] = {
        {"\\d+", "柜子上写着0427和15", "0427"},
        {"\\d+", "没有数字", nullptr},
        {"[\\x{4e00}-\\x{9fff}]+", "abc墨川def", "墨川"},
        {"\\w+", "——线索卡——", "线索卡"},
        {"^.{3}$", "灯😀火", "灯😀火"},  // a dot is one character, never one byte
        {"\\{(\\d)\\}", "密码是{4}位", "{4}"},
        {"￥([^￥]+)￥", "看见￥血迹￥了", "￥血迹￥"},
        {"\\*([^\\*]+)\\*", "**", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " on " + c.text);
        const Regex regex(c.pattern);
        ASSERT_TRUE(regex.IsValid());
        const auto match = regex.Match(c.text);
        // IsMatch and Match are held to the same expectation, so the two cannot disagree on a
        // case.
        EXPECT_EQ(regex.IsMatch(c.text), c.firstMatch != nullptr);
        // The null case is split off because comparing a value with a null C string is undefined.
        if (c.firstMatch == nullptr) {
            EXPECT_FALSE(match.has_value());
        } else {
            ASSERT_TRUE(match.has_value());
            EXPECT_EQ(match->Value(), c.firstMatch);
        }
    }
}

TEST(Regex, MatchReportsGroupsAndOffsets) {
    const Regex regex("(\\d+)(号)?楼");
    const auto match = regex.Match("去3楼，不是12号楼");
    ASSERT_TRUE(match.has_value());
    EXPECT_EQ(match->Offset(), 3u);  // after "去", three bytes
    EXPECT_EQ(match->Group(1), "3");
    // The optional group took no part in "3楼": it keeps its place in the list but is unmatched and
    // reads as empty. Group 9, which the pattern does not have, reads as empty too.
    EXPECT_FALSE(match->groups[2].matched);
    EXPECT_EQ(match->Group(2), "");
    EXPECT_EQ(match->Group(9), "");

    // The first match is four bytes long, one for "3" and three for "楼", so this search starts at
    // byte 3 + 4 = 7.
    const auto later = regex.Match("去3楼，不是12号楼", match->Offset() + match->Length());
    ASSERT_TRUE(later.has_value());
    EXPECT_EQ(later->Group(1), "12");
    EXPECT_TRUE(later->groups[2].matched);
}

TEST(Regex, FindAllListsEveryMatchWithoutOverlapOrEndlessEmptyMatches) {
    auto values = [](const std::vector<RegexMatch>& matches) {
        std::vector<std::string> out;
        for (const auto& m : matches)
            out.push_back(m.Value());
        return out;
    };
    EXPECT_EQ(values(Regex("\\d+").FindAll("一1二22三333")),
              (std::vector<std::string>{"1", "22", "333"}));
    // After an empty match the search steps on by one whole character. The matches are empty at
    // byte 0, "x" at 3, empty at 4 before "文", and empty at the end, 7.
    EXPECT_EQ(values(Regex("x*").FindAll("中x文")), (std::vector<std::string>{"", "x", "", ""}));
    // The byte FF is never valid in UTF-8, yet the digits on both sides are found. The literal is
    // split because the hex escape would otherwise take in the 2 as well.
    EXPECT_EQ(values(Regex("\\d").FindAll("1\xFF"
                                          "2")),
              (std::vector<std::string>{"1", "2"}));
}

TEST(Regex, ReplacesWithACallbackOrATemplate) {
    const Regex yen("￥([^￥]+)￥");
    EXPECT_EQ(yen.Replace("看见￥血迹￥和￥脚印￥", "<b><color=#844121>$1</color></b>"),
              "看见<b><color=#844121>血迹</color></b>和<b><color=#844121>脚印</color></b>");
    EXPECT_EQ(yen.Replace("￥单个", "[$1]"), "￥单个");  // an unpaired mark stays

    struct Case {
        const char* tmpl;
        const char* expected;
    };
    const Regex pair("(a)(b)");
    // The pattern matches only "ab", so x and y stay around each result. With two groups "$10"
    // reads as group 1 followed by a 0; a reference to a group that does not exist stays as
    // written, and "$$" gives one plain dollar sign.
    for (const Case& c :
         {Case{"$2$1", "xbay"}, Case{"${1}0", "xa0y"}, Case{"$10", "xa0y"}, Case{"$$1", "x$1y"},
          Case{"$9", "x$9y"}, Case{"${x}", "x${x}y"}, Case{"$", "x$y"}, Case{"$0!", "xab!y"}}) {
        EXPECT_EQ(pair.Replace("xaby", c.tmpl), c.expected) << c.tmpl;
    }

    const Regex number("\\{(\\d)\\}");
    EXPECT_EQ(number.Replace("第{1}页共{2}页",
                             [](const RegexMatch& m) { return std::string(m.Group(1)) + "0"; }),
              "第10页共20页");
}

TEST(Regex, InvalidPatternIsLoggedAndMatchesNothing) {
    std::vector<LogLine> lines;
    // The hook below still receives lines while standard error is off. The switch is static, so it
    // is turned back on afterwards.
    Log::SetStandardError(false);
    {
        ScopedLogHook hook([&](const LogLine& line) { lines.push_back(line); });
        const Regex broken("([\\d");
        EXPECT_FALSE(broken.IsValid());
        EXPECT_FALSE(broken.IsMatch("123"));
        EXPECT_FALSE(broken.Match("123").has_value());
        EXPECT_TRUE(broken.FindAll("123").empty());
        EXPECT_EQ(broken.Replace("123", "x"), "123");
    }
    Log::SetStandardError(true);
    // One line in all: the calls made on the broken pattern add none of their own. The assert also
    // guards lines[0] below.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_NE(lines[0].message.find("([\\d"), std::string::npos);
}

}  // namespace
}  // namespace lantern
