/*
 * Checks how story text is cut into lines and pages and how its short marks become rich-text tags.
 * Tables give small inputs with their exact results, and the line splitter is also compared with a
 * slower copy over seeded random texts. That copy calls HasUnclosedTag too, so its verdict rests
 * on the table for that function. The paging tests number their lines and read the numbers back,
 * which shows lost, doubled or reordered lines.
 */
#include "game/presentation/text_paging.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/text/utf.h"

#include "game/presentation/story_markup.h"

namespace lantern {
namespace {

std::string Repeat(std::string_view unit, int count) {
    std::string s;
    for (int i = 0; i < count; ++i)
        s += unit;
    return s;
}

using Lines = std::vector<std::string>;

TEST(StoryText, SplitsParagraphsByVisibleUtf16Units) {
    const std::string open = "<color=#AD5400>";
    struct Case {
        const char* name;
        std::string paragraph;
        Lines lines;
    };
    // The expected lines need CHARS_PER_LINE to be 33. Each 夜 is three bytes in UTF-8 but one
    // UTF-16 unit, so 34 of them give 33 and 1. An emoji is two units: after 32 letters its first
    // half is the 33rd, and the line takes the second half as well.
    const Case cases[] = {
        {"33 visible: one line, no empty one after it", Repeat("夜", 33), {Repeat("夜", 33)}},
        {"34 visible: 33 and 1", Repeat("夜", 34), {Repeat("夜", 33), "夜"}},
        {"tags do not count", open + Repeat("灯", 33), {open + Repeat("灯", 33)}},
        {"a closing tag after the cut is a line of its own",
         open + Repeat("灯", 33) + "</color>",
         {open + Repeat("灯", 33), "</color>"}},
        {"a tag at the cut stays whole on the next line",
         Repeat("a", 33) + "<b>x</b>",
         {Repeat("a", 33), "<b>x</b>"}},
        {"a stray '>' is not counted", Repeat("a", 32) + ">b", {Repeat("a", 32) + ">b"}},
        {"an emoji counts two and is never cut in half",
         Repeat("a", 32) + "😀b",
         {Repeat("a", 32) + "😀", "b"}},
        {"empty", "", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SplitParagraphByVisibleChars(c.paragraph, CHARS_PER_LINE), c.lines);
    }
}

TEST(StoryText, UnclosedTagScan) {
    struct Case {
        std::u16string text;
        std::ptrdiff_t start, end;
        bool open;
    };
    // The numbers are the first and last index to scan. In "a>b<" the '<' at index 3 lies beyond
    // the end 2, so nothing is open. A start after the end and an end far past the text must both
    // be accepted.
    const Case cases[] = {
        {u"ab<color", 0, 7, true}, {u"<b>ab", 0, 4, false}, {u"<<b>", 0, 3, true},
        {u"ab<c", 3, 2, false},    {u"<b", 0, 99, true},    {u"a>b<", 0, 2, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasUnclosedTag(c.text, c.start, c.end), c.open);
}

std::string NumberedLines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        // No feed follows the last line, since it would add a blank line that LineNumbers cannot
        // read.
        if (i > 0) text += '\n';
        text += "L" + std::to_string(i);
    }
    return text;
}

// Each page as the line numbers it holds, e.g. {0, 1}.
std::vector<std::vector<int>> LineNumbers(const std::vector<std::string>& pages) {
    std::vector<std::vector<int>> result;
    for (const std::string& page : pages) {
        std::vector<int> numbers;
        size_t from = 0;
        // Each line must be one letter and a number; a blank line ends in an exception from the
        // standard library. For "L0\nL1" the feeds are at 2 and, standing in for one, the end at
        // 5; then from is 6 and the loop stops.
        while (from <= page.size()) {
            size_t feed = page.find('\n', from);
            if (feed == std::string::npos) feed = page.size();
            numbers.push_back(std::stoi(page.substr(from + 1, feed - from - 1)));
            from = feed + 1;
        }
        result.push_back(numbers);
    }
    return result;
}

// The splitter as first written, which rescanned the line from its start for every tag:
// kept here as the reference the one-pass splitter must agree with.
Lines ReferenceSplit(std::string_view paragraph, int maxVisibleChars) {
    Lines lines;
    if (paragraph.empty()) return {std::string()};
    const std::u16string text = Utf8ToUtf16(paragraph);
    const auto n = static_cast<std::ptrdiff_t>(text.size());
    std::ptrdiff_t segmentStart = 0;
    int visible = 0;
    bool inTag = false;
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        const char16_t c = text[i];
        if (c == u'<') {
            inTag = true;
            continue;
        }
        if (c == u'>') {
            inTag = false;
            continue;
        }
        if (inTag || ++visible < maxVisibleChars) continue;
        std::ptrdiff_t cut = i + 1;
        if (cut < n && text[i] >= 0xD800 && text[i] <= 0xDBFF && text[cut] >= 0xDC00 &&
            text[cut] <= 0xDFFF) {
            i = cut;
            ++cut;
        }
        // inTag is clear here, yet a stray '<' can still count as open, as in "<<b>". The cut then
        // moves past the next '>' and the line is checked again from its start. With no '>' left,
        // the line takes the rest of the text.
        while (cut < n && HasUnclosedTag(text, segmentStart, i)) {
            const size_t close = text.find(u'>', static_cast<size_t>(cut));
            if (close == std::u16string::npos) {
                cut = n;
                break;
            }
            i = static_cast<std::ptrdiff_t>(close);
            cut = i + 1;
        }
        lines.push_back(Utf16ToUtf8(text.substr(segmentStart, cut - segmentStart)));
        segmentStart = cut;
        visible = 0;
        inTag = false;
        // The loop's ++i brings i back to cut, so the next line's first unit is not skipped.
        i = cut - 1;
    }
    if (segmentStart < n) lines.push_back(Utf16ToUtf8(text.substr(segmentStart)));
    return lines;
}

// Texts built from the pieces that matter to the cut (tags, stray brackets, characters
// outside the basic plane, plain letters), in many mixes and lengths.
TEST(StoryText, OnePassSplitterAgreesWithTheReferenceOnVariedTexts) {
    const std::vector<std::string> pieces = {
        "夜",       "a",   " ",    "<",         ">",   "<<", ">>", "😀", "<color=#844121>",
        "</color>", "<b>", "</b>", "<size=40>", "灯<", "x>y"};
    // The fixed seed gives the same texts on every run. Taking remainders keeps them equal across
    // standard libraries too, which std::uniform_int_distribution does not promise.
    std::mt19937 random(20240501);
    int compared = 0;
    for (int width : {1, 2, 5, 33}) {
        for (int round = 0; round < 1500; ++round) {
            std::string text;
            const int count = static_cast<int>(random() % 120);
            for (int k = 0; k < count; ++k)
                text += pieces[random() % pieces.size()];
            ASSERT_EQ(SplitParagraphByVisibleChars(text, width), ReferenceSplit(text, width))
                << "width " << width << ": " << text;
            ++compared;
        }
    }
    // The long shapes that made the old scan slow, small enough for the reference.
    const std::string stray = Repeat("夜", 20) + "<" + Repeat("c", 3000) + "<>" + Repeat("夜", 13) +
                              Repeat("b>", 2000) + Repeat("灯", 70);
    EXPECT_EQ(SplitParagraphByVisibleChars(stray, CHARS_PER_LINE),
              ReferenceSplit(stray, CHARS_PER_LINE));
    EXPECT_EQ(compared, 6000);
}

TEST(StoryText, PagesWithAndWithoutOptions) {
    using Pages = std::vector<std::vector<int>>;
    struct Case {
        int lines, perPage;
        bool hasOptions;
        Pages pages;
    };
    // With options, the last four lines, or all when there are fewer, share the final page, and
    // the lines before them fill pages of perPage. So 13 lines at 4 leave 9, split 4, 4 and 1, and
    // 5 lines at 6 become 1 and 4 although one page could hold them.
    const Case cases[] = {
        {13, 6, false, {{0, 1, 2, 3, 4, 5}, {6, 7, 8, 9, 10, 11}, {12}}},
        {13, 4, true, {{0, 1, 2, 3}, {4, 5, 6, 7}, {8}, {9, 10, 11, 12}}},
        {3, 4, true, {{0, 1, 2}}},
        {5, 6, false, {{0, 1, 2, 3, 4}}},
        {5, 6, true, {{0}, {1, 2, 3, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lines) + " lines, options " + (c.hasOptions ? "yes" : "no"));
        EXPECT_EQ(LineNumbers(SplitTextIntoPages(NumberedLines(c.lines), c.perPage, c.hasOptions)),
                  c.pages);
    }
}

TEST(StoryText, BlankLinesAndEmptyTextPage) {
    EXPECT_EQ(SplitTextIntoPages("", 6, false), Lines{""});
    EXPECT_EQ(SplitTextIntoPages("", 4, true), Lines{""});
    // Two paragraphs around a blank line page as three lines.
    EXPECT_EQ(SplitTextIntoPages("甲\n\n乙", 6, false), Lines{"甲\n\n乙"});
    // The blank line takes the second place on the first page, hence the feed at its end. The
    // extra parentheses stop the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(SplitTextIntoPages("甲\n\n乙", 2, false), (Lines{"甲\n", "乙"}));
    // A long paragraph wraps into lines that count towards the page.
    EXPECT_EQ(SplitTextIntoPages(Repeat("雨", 34) + "\n末", 2, false),
              (Lines{Repeat("雨", 33) + "\n雨", "末"}));
}

TEST(StoryText, MarkupPairs) {
    struct Case {
        const char* text;
        const char* marked;
    };
    // Marks pair up from left to right and each is used once, so "*a*b*c*" colours a and c but not
    // b. A mark without a partner, or a pair with nothing between, stays as typed.
    const Case cases[] = {
        {"看见￥证据￥了", "看见<b><color=#844121>证据</color></b>了"},
        {"推开*门*", "推开<color=#AD5400>门</color>"},
        {"一个*星号", "一个*星号"},
        {"空对**与￥￥", "空对**与￥￥"},
        {"￥甲￥和*乙*和￥丙", "<b><color=#844121>甲</color></b>和<color=#AD5400>乙</color>和￥丙"},
        {"*a*b*c*", "<color=#AD5400>a</color>b<color=#AD5400>c</color>"},
        {"<color=red>原样</color>", "<color=red>原样</color>"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseCustomMarkup(c.text), c.marked) << c.text;
}

}  // namespace
}  // namespace lantern
