/*
 * Checks how story text is cut into lines, how lines are gathered into pages, and how the authors'
 * marks become rich-text tags. The line splitter is held to cases worked out by hand and then to a
 * slower reference splitter on thousands of generated texts. For the page tests, helpers build
 * text from short named lines and turn the resulting pages back into numbers or names, so an
 * expected value shows directly which line landed where. The tests share only helpers and no
 * state, so their order does not matter.
 */
#include "game/presentation/text_paging.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/text/line_break_rules.h"
#include "engine/text/utf.h"

#include "game/presentation/continue_text.h"
#include "game/presentation/story_markup.h"
#include "game/story/reward_application.h"

namespace lantern {
namespace {

// Counts units, not bytes: "夜" is three bytes in UTF-8 but one UTF-16 unit, so 33 of them are 99
// bytes and exactly one full line.
std::string Repeat(std::string_view unit, int count) {
    std::string s;
    for (int i = 0; i < count; ++i)
        s += unit;
    return s;
}

using Lines = std::vector<std::string>;

TEST(StoryText, SplitsParagraphsByVisibleUtf16Units) {
    // The tag is 15 units long and none of them is counted: with 33 characters after it the line
    // has 48 units and is still just full.
    const std::string open = "<color=#AD5400>";
    struct Case {
        const char* name;
        std::string paragraph;
        Lines lines;
    };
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

// The cut after 33 units moves where the line-break rules forbid it there.  "甲" and
// "乙" fill a line; the rest of the paragraph follows the mark in question.
TEST(StoryText, CutsKeepPunctuationWithTheCharacterItBelongsTo) {
    // 32 characters leave one free place on the line and 31 leave two, which lets each case put
    // its mark exactly at the 33rd or 34th unit, on either side of the cut.
    const std::string line32 = Repeat("甲", 32);
    const std::string line31 = Repeat("甲", 31);
    struct Case {
        const char* name;
        std::string paragraph;
        Lines lines;
    };
    // Three remedies are tried in turn when the cut is forbidden. In "乙。后" the stop may hang, so
    // the line grows to 34. In "乙。”后" it may not, since the quote cannot begin a line either; 乙 is
    // carried down instead and the line shrinks to 32. If carrying up to three characters does not
    // help, the cut may fall inside a word, as between "abcde" and "fgh".
    const Case cases[] = {
        {"a full stop as the 34th unit hangs at the end of its line",
         line32 + "乙。后文",
         {line32 + "乙。", "后文"}},
        {"so does a closing quote, the end of the paragraph after it",
         line32 + "乙”",
         {line32 + "乙”"}},
        {"two closing marks do not hang: the character before them goes down",
         line32 + "乙。”后",
         {line32, "乙。”后"}},
        {"an opening quote as the 33rd unit goes down with its word",
         line32 + "“乙”",
         {line32, "“乙”"}},
        {"an opening quote before a comma-led tail takes the word along too",
         line31 + "：“乙。”",
         {line31 + "：", "“乙。”"}},
        {"a dash across the cut goes down whole", line32 + "——乙", {line32, "——乙"}},
        {"an ellipsis across the cut takes the character before it",
         line31 + "乙……后",
         {line31, "乙……后"}},
        {"an ellipsis right after the cut hangs no half of itself",
         line32 + "乙……",
         {line32, "乙……"}},
        {"a colour tag before a carried character goes down with it",
         line32 + "<color=#AD5400>“乙”</color>",
         {line32, "<color=#AD5400>“乙”</color>"}},
        {"a closing tag between a character and its mark stays on the line",
         line32 + "<b>乙</b>，后",
         {line32 + "<b>乙</b>，", "后"}},
        {"a Latin word is not cut", Repeat("甲", 31) + "ab", {Repeat("甲", 31) + "ab"}},
        {"nor a short one across the cut", Repeat("甲", 31) + "abc乙", {Repeat("甲", 31), "abc乙"}},
        {"a word longer than three characters is cut where it falls",
         Repeat("甲", 28) + "abcdefgh",
         {Repeat("甲", 28) + "abcde", "fgh"}},
        {"a space ends the line", line32 + "乙 后", {line32 + "乙 ", "后"}},
        {"a row of marks is cut where it falls",
         Repeat("。", 35),
         {Repeat("。", 33), Repeat("。", 2)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SplitParagraphByVisibleChars(c.paragraph, CHARS_PER_LINE), c.lines);
    }
}

// The line of the ending 灯归 that once left the closing quote alone on a line.
TEST(StoryText, TheClosingQuoteOfAnExclamationStaysOnItsLine) {
    // The sentence has 34 units: the full stop is the 33rd and the closing quote the 34th, so the
    // quote hangs past the limit. With more text behind it the quote still hangs, and "那一夜" starts
    // the next line.
    const std::string text = "苏晚扶着船帮站起来，看看墨川，又看看身边的人，轻轻叫了一声：“娘。”";
    EXPECT_EQ(SplitParagraphByVisibleChars(text, CHARS_PER_LINE), Lines{text});
    const std::string longer = text + "那一夜";
    EXPECT_EQ(SplitParagraphByVisibleChars(longer, CHARS_PER_LINE), (Lines{text, "那一夜"}));
}

TEST(StoryText, UnclosedTagScan) {
    struct Case {
        std::u16string text;
        std::ptrdiff_t start, end;
        bool open;
    };
    // The end is the last index looked at, not one past it, and may lie beyond the text, as 99
    // does. A start after the end is an empty range with nothing open. In "<<b>" one '>' closes
    // only one of the two '<', so a tag remains open.
    const Case cases[] = {
        {u"ab<color", 0, 7, true}, {u"<b>ab", 0, 4, false}, {u"<<b>", 0, 3, true},
        {u"ab<c", 3, 2, false},    {u"<b", 0, 99, true},    {u"a>b<", 0, 2, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasUnclosedTag(c.text, c.start, c.end), c.open);
}

// No feed follows the last line, since it would add an empty line to the page count. Each line is
// far too short to wrap, so lines in the text and lines on the page agree.
std::string NumberedLines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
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
        while (from <= page.size()) {
            size_t feed = page.find('\n', from);
            if (feed == std::string::npos) feed = page.size();
            // Skips the leading "L", so "L12" gives 12. This works only on lines made by
            // NumberedLines; an empty line has no number and would throw.
            numbers.push_back(std::stoi(page.substr(from + 1, feed - from - 1)));
            // After the last line this is one more than the page size, which ends the loop. For
            // "L0\nL1", five bytes long, the positions are 0, 3 and then 6.
            from = feed + 1;
        }
        result.push_back(numbers);
    }
    return result;
}

// A visible character as the counter sees it: the code units it spans.
struct VisibleCharacter {
    // The end is one past the last unit, so the difference is 1, or 2 for a surrogate pair.
    std::ptrdiff_t start, end;
    char32_t codepoint;
};

std::vector<VisibleCharacter> VisibleCharacters(std::u16string_view text) {
    std::vector<VisibleCharacter> found;
    bool inTag = false;
    for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(text.size()); ++i) {
        const char16_t c = text[i];
        if (c == u'<' || c == u'>') {
            // Either bracket simply sets the state, with no depth: after "<<b>" the text is
            // visible again, although HasUnclosedTag still finds one tag open there.
            // ReferenceSplit has to deal with that difference.
            inTag = c == u'<';
        } else if (!inTag) {
            // Both halves are checked, so a lone surrogate is taken as a character of one unit and
            // its neighbour is not swallowed.
            const bool pair = c >= 0xD800 && c <= 0xDBFF && i + 1 < std::ssize(text) &&
                              text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
            const std::string utf8 = Utf16ToUtf8(text.substr(i, pair ? 2 : 1));
            size_t at = 0;
            found.push_back({i, i + (pair ? 2 : 1), DecodeUtf8(utf8, at)});
            if (pair) ++i;
        }
    }
    return found;
}

// The line-break rules at a cut, worked out over the list of every visible character.
std::ptrdiff_t ReferenceRuleCut(std::u16string_view text, std::ptrdiff_t segmentStart,
                                std::ptrdiff_t cut) {
    // Lists the whole paragraph and not just the line, because the rules also look at the two
    // visible characters after the cut.
    const std::vector<VisibleCharacter> all = VisibleCharacters(text);
    std::vector<VisibleCharacter> line;
    const VisibleCharacter* next = nullptr;
    const VisibleCharacter* afterNext = nullptr;
    for (size_t k = 0; k < all.size(); ++k) {
        if (all[k].start >= segmentStart && all[k].start < cut) line.push_back(all[k]);
        if (all[k].start >= cut && !next) {
            next = &all[k];
            if (k + 1 < all.size()) afterNext = &all[k + 1];
        }
    }
    // With only tags left after the cut there is no character to keep together with the line, so
    // the closing tag of a full line may stand alone on the next.
    if (!next || line.empty()) return cut;
    if (CanBreakBetween(line.back().codepoint, next->codepoint)) return cut;
    // Hanging adds one unit to the line, so it is allowed only for a mark of one unit, when the
    // character after it may begin a line, and when no tag is open at the mark.
    if (MayHangInMargin(next->codepoint) && next->end - next->start == 1 &&
        (!afterNext || CanBreakBetween(next->codepoint, afterNext->codepoint)) &&
        !HasUnclosedTag(text, segmentStart, next->end - 1))
        return next->end;
    // The first round respects words and the second ignores them. For 28 characters and "abcdefgh"
    // the cut falls between e and f; carrying one to three letters still splits the word, so the
    // second round accepts the first place it tries. The bound on the line size leaves at least
    // one character behind, without which the splitter could stop advancing.
    for (auto rule : {CanBreakBetween, CanBreakBetweenIgnoringWords}) {
        for (size_t carried = 0; carried <= 3 && carried < line.size(); ++carried) {
            const VisibleCharacter& ends = line[line.size() - 1 - carried];
            const VisibleCharacter& begins = carried == 0 ? *next : line[line.size() - carried];
            // Cuts behind the character that stays, not before the one carried down, so a tag
            // between them goes to the next line with the text it colours.
            if (rule(ends.codepoint, begins.codepoint)) return carried == 0 ? cut : ends.end;
        }
    }
    // No place fits either rule, as in a row of 35 full stops: the cut stays where it fell, after
    // 33.
    return cut;
}

// The splitter as first written, which rescanned the line from its start for every tag,
// with the line-break rules applied over a plain list of characters: kept here as the
// reference the one-pass splitter must agree with.
Lines ReferenceSplit(std::string_view paragraph, int maxVisibleChars) {
    Lines lines;
    // An empty paragraph is still one line, so that a blank line between paragraphs keeps its
    // place on the page.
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
        // The counter is raised only outside tags, because the right side is not evaluated while
        // inTag is set. The code below runs once the line has its full number of units.
        if (inTag || ++visible < maxVisibleChars) continue;
        std::ptrdiff_t cut = i + 1;
        // When the last counted unit is the first half of a pair, the second half is taken in as
        // well, so the line may be one unit over the limit.
        if (cut < n && text[i] >= 0xD800 && text[i] <= 0xDBFF && text[cut] >= 0xDC00 &&
            text[cut] <= 0xDFFF) {
            i = cut;
            ++cut;
        }
        // Reached with a stray '<' earlier on the line. Each '>' closes only one '<', so several
        // may have to be found; if none is left, the rest of the paragraph becomes one line.
        while (cut < n && HasUnclosedTag(text, segmentStart, i)) {
            const size_t close = text.find(u'>', static_cast<size_t>(cut));
            if (close == std::u16string::npos) {
                cut = n;
                break;
            }
            i = static_cast<std::ptrdiff_t>(close);
            cut = i + 1;
        }
        if (cut < n) cut = ReferenceRuleCut(text, segmentStart, cut);
        lines.push_back(Utf16ToUtf8(text.substr(segmentStart, cut - segmentStart)));
        segmentStart = cut;
        visible = 0;
        inTag = false;
        // The loop's own increment then lands on the cut. The rules may have moved the cut back,
        // and in that case the carried characters are read again and counted for the new line.
        i = cut - 1;
    }
    // Nothing is added when the last cut fell at the end of the text, so 33 characters give one
    // line and no empty second one.
    if (segmentStart < n) lines.push_back(Utf16ToUtf8(text.substr(segmentStart)));
    return lines;
}

// Texts built from the pieces that matter to the cut (tags, stray brackets, characters
// outside the basic plane, plain letters, the marks the rules place), in many mixes and
// lengths.
TEST(StoryText, OnePassSplitterAgreesWithTheReferenceOnVariedTexts) {
    const std::vector<std::string> pieces = {
        "夜",       "a",   " ",    "<",         ">",   "<<",  ">>", "😀", "<color=#844121>",
        "</color>", "<b>", "</b>", "<size=40>", "灯<", "x>y", "。", "“", "”",
        "——",       "…"};
    // A fixed seed, with a generator whose output the C++ standard lays down, gives the same texts
    // on every run, so a failing one can be reproduced.
    std::mt19937 random(20240501);
    int compared = 0;
    // Widths 1 and 2 give lines too short to carry three characters down, which tests the bounds
    // of the rules; 33 is the width of the real lines.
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
    // The first 33 visible characters end with two '<' against one '>', so the search for a
    // closing bracket must run on past the cut. The thousands of stray '>' after that make a scan
    // from the line's start costly.
    EXPECT_EQ(SplitParagraphByVisibleChars(stray, CHARS_PER_LINE),
              ReferenceSplit(stray, CHARS_PER_LINE));
    // Four widths with 1500 rounds each; a shortened loop would show here.
    EXPECT_EQ(compared, 6000);
}

TEST(StoryText, PagesWithAndWithoutOptions) {
    using Pages = std::vector<std::vector<int>>;
    struct Case {
        int lines, perPage;
        bool hasOptions;
        Pages pages;
    };
    // With options, the last page takes at most the final four lines and the lines before it fill
    // pages from the front. 13 lines at four a page leave nine, split 4, 4 and 1, before the last
    // four. Even at six a page, five lines become 1 and 4.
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

// Text lines "L0".. and outcome lines "<outcome>O0".. as the story appends them.
std::string TextThenOutcomes(int textLines, int outcomeLines) {
    std::string text = NumberedLines(textLines);
    for (int i = 0; i < outcomeLines; ++i)
        text += "\n" + HP_LINE_OPEN + "O" + std::to_string(i) + std::string(HP_LINE_CLOSE);
    return text;
}

// Each page as its lines' names ("L0", "O1"), tags left out.
std::vector<std::vector<std::string>> LineNames(const std::vector<std::string>& pages) {
    std::vector<std::vector<std::string>> result;
    for (const std::string& page : pages) {
        std::vector<std::string> names;
        size_t from = 0;
        while (from <= page.size()) {
            size_t feed = page.find('\n', from);
            if (feed == std::string::npos) feed = page.size();
            std::string line = page.substr(from, feed - from);
            // Takes two characters after the opening tag, the "O" and one digit, so names are
            // right only for outcome lines O0 to O9.
            if (IsOutcomeLine(line)) line = line.substr(HP_LINE_OPEN.size(), 2);
            names.push_back(line);
            from = feed + 1;
        }
        result.push_back(names);
    }
    return result;
}

TEST(StoryText, OutcomeLinesNeverOpenAPage) {
    using Pages = std::vector<std::vector<std::string>>;
    struct Case {
        int textLines, outcomeLines;
        Pages pages;
    };
    // Pages hold six lines here. With five text lines and two outcome lines, O1 would open the
    // second page, so the break moves back past O0 to stand before L4. An outcome line still opens
    // a page in the last case, where moving the break before L0 would leave the first page empty.
    const Case cases[] = {
        {5, 1, {{"L0", "L1", "L2", "L3", "L4", "O0"}}},
        // A full page of text: its last line goes over with the outcome line.
        {6, 1, {{"L0", "L1", "L2", "L3", "L4"}, {"L5", "O0"}}},
        {5, 2, {{"L0", "L1", "L2", "L3"}, {"L4", "O0", "O1"}}},
        // The break inside the outcome lines moves before the last line of text.
        {10,
         3,
         {{"L0", "L1", "L2", "L3", "L4", "L5"}, {"L6", "L7", "L8"}, {"L9", "O0", "O1", "O2"}}},
        // Set smaller, six outcome lines and a line of text fill one page of seven.
        {1, 6, {{"L0", "O0", "O1", "O2", "O3", "O4", "O5"}}},
        {2, 6, {{"L0"}, {"L1", "O0", "O1", "O2", "O3", "O4", "O5"}}},
        // Only one line of text on the page: nothing can go over with seven outcome lines.
        {1, 7, {{"L0", "O0", "O1", "O2", "O3", "O4", "O5"}, {"O6"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.textLines) + " text lines, " +
                     std::to_string(c.outcomeLines) + " outcome lines");
        EXPECT_EQ(LineNames(SplitTextIntoPages(TextThenOutcomes(c.textLines, c.outcomeLines),
                                               MAX_LINES_NO_OPTIONS, false)),
                  c.pages);
    }
}

TEST(StoryText, TheStorysOutcomeLinesAreOutcomeLines) {
    // Uses the story's own function, where the paging cases put their tags on by hand, so a change
    // to one form of the line and not the other is noticed.
    const std::string text = AppendOutcomeLines("正文", {"获得信息"});
    const std::vector<std::string> pages = SplitTextIntoPages(text, MAX_LINES_NO_OPTIONS, false);
    ASSERT_EQ(pages.size(), 1u);
    // The text is a single line, so whatever follows the first feed is the outcome line. Were
    // there no feed, the position would wrap to 0 and the whole page would be tested.
    EXPECT_TRUE(IsOutcomeLine(pages[0].substr(pages[0].find('\n') + 1)));
    EXPECT_FALSE(IsOutcomeLine("正文"));
}

TEST(StoryText, BlankLinesAndEmptyTextPage) {
    // Empty text gives one page with an empty string, not an empty list, with or without options.
    EXPECT_EQ(SplitTextIntoPages("", 6, false), Lines{""});
    EXPECT_EQ(SplitTextIntoPages("", 4, true), Lines{""});
    // Two paragraphs around a blank line page as three lines.
    EXPECT_EQ(SplitTextIntoPages("甲\n\n乙", 6, false), Lines{"甲\n\n乙"});
    // The blank line counts towards the page: 甲 and the blank fill the first one, whose trailing
    // feed is all that shows of the blank.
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
    // A mark pairs with the next of its own kind, and the text between two pairs stays plain: in
    // "*a*b*c*" the b is not coloured. A mark without a partner and a pair with nothing inside are
    // left as typed, and tags already in the text pass through unchanged.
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
