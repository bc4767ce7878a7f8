/*
 * Checks that FormatText puts its arguments into the numbered places of a pattern, and that a
 * pattern it can't use comes back unchanged with a single warning in the log. The last test
 * captures that warning through a scoped log hook.
 */
#include "engine/text/format.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"

namespace lantern {
namespace {

TEST(FormatText, FillsPositionalArguments) {
    EXPECT_EQ(FormatText("恢复心力+{0}", 3), "恢复心力+3");
    EXPECT_EQ(FormatText("{0}/{1}", 2, 5), "2/5");
    EXPECT_EQ(FormatText("{1}在{0}", "剧院", "墨川"), "墨川在剧院");
    // The sign of -2 is kept after the "+" argument, giving "+-2".
    EXPECT_EQ(FormatText("心力{0}{1}HP", "+", -2), "心力+-2HP");
    EXPECT_EQ(FormatText("{0}{0}", std::string("灯")), "灯灯");
    EXPECT_EQ(FormatText("没有参数"), "没有参数");
    EXPECT_EQ(FormatText("{0:.0f}%", 49.6), "50%");
    EXPECT_EQ(FormatText("{{0}}", 1), "{0}");
}

TEST(FormatText, KeepsEachArgumentTypesOwnForm) {
    // A float prints in float's shortest form (not as the double it widens to), a char
    // as a character, unsigned and wide integers in full.
    EXPECT_EQ(FormatText("{0}", 0.1f), "0.1");
    EXPECT_EQ(FormatText("{0}", 0.1), "0.1");
    EXPECT_EQ(FormatText("{0}{1}", 'x', true), "xtrue");
    EXPECT_EQ(FormatText("{0}/{1}", size_t{18446744073709551615u}, -9223372036854775807LL - 1),
              "18446744073709551615/-9223372036854775808");
    EXPECT_EQ(FormatText("page{0:02}", 7), "page07");
    // Each of these characters takes three bytes in UTF-8, so six bytes hold two. No terminator
    // follows them, so the view must be printed by its length.
    const std::string_view view = std::string_view("墨川在剧院").substr(0, 6);
    EXPECT_EQ(FormatText("[{0}]", view), "[墨川]");
}

TEST(FormatText, MalformedPatternIsLoggedAndReturnedUnchanged) {
    struct Case {
        const char* pattern;
    };
    // In order: an unclosed place, index 2 with only arguments 0 and 1, an integer form for text,
    // a lone brace, and automatic mixed with explicit numbering.
    for (const Case& c :
         {Case{"存档槽位 {0"}, Case{"{2}号"}, Case{"{0:d}"}, Case{"}"}, Case{"{}{0}"}}) {
        SCOPED_TRACE(c.pattern);
        std::vector<LogLine> lines;
        Log::SetStandardError(false);
        {
            ScopedLogHook hook([&](const LogLine& line) { lines.push_back(line); });
            EXPECT_EQ(FormatText(c.pattern, "文本", 1), c.pattern);
        }
        // Restored before the assertions, since a failing ASSERT returns at once and would leave
        // standard error off for later tests.
        Log::SetStandardError(true);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, LogLevel::Warning);
    }
}

}  // namespace
}  // namespace lantern
