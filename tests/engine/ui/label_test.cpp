#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/text/utf.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/ui_factory.h"
#include "support/headless_fixture.h"

namespace lantern {
namespace {

using testing::HeadlessTest;

class LabelTest : public HeadlessTest {
protected:
    // Each call makes its own canvas, so the looping tests destroy the label's parent to remove
    // canvas and label together. At size 40 the 1400 units hold 35 full-width characters, so the
    // short texts here break only at line feeds until a test narrows the rect.
    Label* MakeLabel(std::string text) {
        Node* canvas = ui::CreateCanvas(SceneRoot(), "Canvas");
        Label* label = ui::CreateLabel(canvas, "Label", std::move(text), 40);
        label->GetComponent<RectTransform>()->sizeDelta = {1400, 400};
        return label;
    }
};

struct CountCase {
    const char* text;
    // Counted in code points after tags are taken out, not in bytes.
    int count;
    const char* visible;  // everything shown
};

// A tag that is not recognised counts character by character: <i>斜</i> gives 3 + 1 + 4 = 8. In the
// red case the opening tag is kept as 11 characters and 红 makes 12, while the closing tag still
// vanishes although nothing was opened.
TEST_F(LabelTest, CountsLaidOutCharactersWithoutTags) {
    const CountCase cases[] = {
        {"", 0, ""},
        {"证据在门后", 5, "证据在门后"},
        {"<b><color=#844121>证据</color></b>和<color=#AD5400>门</color>", 4, "证据和门"},
        {"<size=50>大</size>小 <b>字</b>", 4, "大小 字"},  // the space counts
        {"第一行\n第二行", 7, "第一行\n第二行"},           // so does the line feed
        {"<color=#AD5400AA>半透</color>", 2, "半透"},
        {"<i>斜</i>", 8, "<i>斜</i>"},                   // unknown tags pass through
        {"<color=red>红</color>", 12, "<color=red>红"},  // a bad value is no tag
        {"a < b > c", 9, "a < b > c"},
        {"<<b>粗</b>", 2, "<粗"},
        {"</b>孤", 1, "孤"},  // a stray closing tag is still a tag
        {"未闭合<b", 5, "未闭合<b"},
    };
    for (const CountCase& c : cases) {
        Label* label = MakeLabel(c.text);
        label->ForceLayout();
        EXPECT_EQ(label->CharacterCount(), c.count) << c.text;
        EXPECT_EQ(label->VisibleText(), c.visible) << c.text;
        label->GetNode()->Parent()->Destroy();
        Frames(1);
    }
}

// The limit is held between zero and the character count: INT_MAX shows all five and -4 shows
// none. ShowsText searches only the visible prefix, so it fails for text that is laid out but not
// yet shown.
TEST_F(LabelTest, VisibleLimitShowsAPrefix) {
    Label* label = MakeLabel("<b>证据</b>在门后");
    label->maxVisibleCharacters = 0;
    EXPECT_EQ(label->VisibleCount(), 0);
    EXPECT_EQ(label->VisibleText(), "");
    EXPECT_FALSE(label->ShowsText("证"));
    // Tags use up none of the limit: three characters are the two bold ones and the one after
    // them.
    label->maxVisibleCharacters = 3;
    EXPECT_EQ(label->VisibleText(), "证据在");
    EXPECT_TRUE(label->ShowsText("据在"));
    EXPECT_FALSE(label->ShowsText("门"));
    label->maxVisibleCharacters = INT_MAX;
    EXPECT_EQ(label->VisibleCount(), 5);
    label->maxVisibleCharacters = -4;
    EXPECT_EQ(label->VisibleCount(), 0);
}

// The limit selects how much of a finished layout is shown, so stepping it from nothing to the
// full five characters must not lay the text out again. Only the new text may change the version.
TEST_F(LabelTest, RaisingTheLimitKeepsTheLayout) {
    Label* label = MakeLabel("一二三四五");
    label->ForceLayout();
    uint64_t version = label->LayoutVersion();
    for (int k = 0; k <= 5; ++k) {
        label->maxVisibleCharacters = k;
        label->VisibleText();
    }
    EXPECT_EQ(label->LayoutVersion(), version);
    label->SetText("六");
    EXPECT_EQ(label->CharacterCount(), 1);
    EXPECT_NE(label->LayoutVersion(), version);
}

TEST_F(LabelTest, TagsNestAndCloseBackToTheOuterStyle) {
    // Indices 0 to 7 are the letters a to h. At d the inner colour has closed, so the outer one
    // returns while bold is still on; e has neither and the label's own 40. A signed size adds to
    // the enclosing one, so g is 20 + 10 = 30, and h falls back to 20.
    Label* label = MakeLabel(
        "<color=#112233>a<b>b<color=#445566>c</color>d</b></color>e<size=20>f<size=+10>g</size>h</"
        "size>");
    const auto& chars = label->Characters();
    ASSERT_EQ(chars.size(), 8u);
    auto at = [&](int i) { return chars[i].style; };
    EXPECT_EQ(at(0).color, Color::FromRgba8(0x11, 0x22, 0x33));
    EXPECT_FALSE(at(0).bold);
    EXPECT_TRUE(at(1).bold);
    EXPECT_EQ(at(2).color, Color::FromRgba8(0x44, 0x55, 0x66));
    EXPECT_EQ(at(3).color, Color::FromRgba8(0x11, 0x22, 0x33));
    EXPECT_TRUE(at(3).bold);
    EXPECT_FALSE(at(4).hasColor);
    EXPECT_FALSE(at(4).bold);
    EXPECT_EQ(at(4).size, 40);
    EXPECT_EQ(at(5).size, 20);
    EXPECT_EQ(at(6).size, 30);
    EXPECT_EQ(at(7).size, 20);
}

// In 100 units two characters take 80 and a third would end at 120, so five characters make lines
// of 2, 2 and 1, and index 2 starts the second line at x 0. Without wrapping only line feeds
// break, and this text has none.
TEST_F(LabelTest, BreaksAtLineFeedsAndWrapsAtTheRectWidth) {
    Label* label = MakeLabel("一二三\n四");
    EXPECT_EQ(label->LineCount(), 2);
    label->GetComponent<RectTransform>()->sizeDelta = {100, 400};  // two 40-unit characters
    label->SetText("一二三四五");
    EXPECT_EQ(label->LineCount(), 3);
    const auto& chars = label->Characters();
    EXPECT_EQ(chars[2].line, 1);
    EXPECT_FLOAT_EQ(chars[2].position.x, 0);
    label->wordWrap = false;
    EXPECT_EQ(label->LineCount(), 1);
}

// A line set small stays small: the line feed after it, outside its size tag, draws
// nothing and does not make the line as tall as the label's own size.
TEST_F(LabelTest, ALineFeedSizesOnlyALineOfItsOwn) {
    auto topOfLast = [this](const char* text) {
        Label* label = MakeLabel(text);
        const float y = label->Characters().back().position.y;
        label->GetNode()->Parent()->Destroy();
        return y;
    };
    const float small = topOfLast("<size=20>小\n</size>大");
    EXPECT_FLOAT_EQ(topOfLast("<size=20>小</size>\n大"), small);
    EXPECT_LT(small, topOfLast("小\n大"));
    // An empty line is as tall as its line feed.
    EXPECT_FLOAT_EQ(topOfLast("<size=20>\n</size>大"), small);
}

// Four 40-unit characters fit on a line of a 170-unit label.
TEST_F(LabelTest, WrappingKeepsClosingMarksOffALineStartAndOpeningMarksOffItsEnd) {
    struct Case {
        const char* text;
        const char* lines;  // the lines' characters, "|" between lines
    };
    const Case cases[] = {
        {"一二三四五六", "一二三四|五六"},    // no marks: cut where the width ends
        {"一二三四，五", "一二三|四，五"},    // the comma takes the character before it
        {"一二三四。”五", "一二三|四。”五"},  // so do two closing marks in a row
        {"一二三“四五", "一二三|“四五"},      // an opening quote goes down with its word
        {"一二（“四五", "一二|（“四五"},
        {"一二三——四", "一二三|——四"},      // a dash goes down whole
        {"一二三……", "一二|三……"},          // an ellipsis whole, with the character before it
        {"，，，，，，", "，，，，|，，"},  // marks alone: cut where the width ends
        {"一二三\n，四", "一二三\n|，四"},  // a line feed is the author's own break
        {"abcdefgh.", "abcdefg|h."},        // half-width letters, two to a character
        {"一二三abc", "一二三|abc"},        // a short Latin word goes down whole
        {"一二三ab cd", "一二三ab |cd"},    // a short Latin word goes down whole
    };
    for (const Case& c : cases) {
        Label* label = MakeLabel(c.text);
        label->GetComponent<RectTransform>()->sizeDelta = {170, 400};
        std::string lines;
        int line = 0;
        for (const LaidOutChar& laid : label->Characters()) {
            if (laid.line != line) {
                lines += "|";
                line = laid.line;
            }
            AppendUtf8(lines, laid.style.codepoint);
        }
        EXPECT_EQ(lines, c.lines) << c.text;
        label->GetNode()->Parent()->Destroy();
    }
}

// Shrinking needs wrapping off and a minimum size above zero. Ten characters at the floor of 20
// still take 200 units, so they overrun the rect but stay on one line.
TEST_F(LabelTest, AOneLineCaptionShrinksToItsRectDownToItsFloor) {
    struct Case {
        const char* text;
        float minFontSize;
        float size;  // of each character as laid out
    };
    const Case cases[] = {
        {"一二三四", 20, 40},              // fits the 170 units: as set
        {"一二三四五", 20, 34},            // 200 units at 40: 40 × 170 / 200
        {"一二三四五六七八九十", 20, 20},  // would need 17: held at the floor
        {"一二三四五", 0, 40},             // no floor: runs over, as before
    };
    for (const Case& c : cases) {
        Label* label = MakeLabel(c.text);
        label->wordWrap = false;
        label->minFontSize = c.minFontSize;
        label->GetComponent<RectTransform>()->sizeDelta = {170, 60};
        // The size loop below would check nothing on an empty layout, so that has to fail here.
        ASSERT_FALSE(label->Characters().empty());
        EXPECT_EQ(label->LineCount(), 1) << c.text;
        for (const LaidOutChar& laid : label->Characters())
            EXPECT_NEAR(laid.style.size, c.size, 0.01f) << c.text;
        label->GetNode()->Parent()->Destroy();
    }
}

// Two characters take 80 of the 200 units: right alignment starts them at 200 - 80 = 120, centring
// at half of that, 60.
TEST_F(LabelTest, AlignsLinesInsideTheRect) {
    Label* label = MakeLabel("一二");
    label->GetComponent<RectTransform>()->sizeDelta = {200, 100};
    label->alignment = TextAlignment::TopRight;
    EXPECT_FLOAT_EQ(label->Characters()[0].position.x, 120);
    label->alignment = TextAlignment::Center;
    EXPECT_FLOAT_EQ(label->Characters()[0].position.x, 60);
}

// Three, six or eight digits are accepted after a required #. With three, each digit is doubled,
// so f becomes 255; with eight, the last pair is the alpha. Five or seven digits and non-hex
// letters are refused.
TEST(RichText, ReadsHexColours) {
    Color c;
    EXPECT_TRUE(ParseHexColor("#844121", c));
    EXPECT_EQ(c, Color::FromRgba8(0x84, 0x41, 0x21));
    EXPECT_TRUE(ParseHexColor("#AD540080", c));
    EXPECT_EQ(c, Color::FromRgba8(0xAD, 0x54, 0x00, 0x80));
    EXPECT_TRUE(ParseHexColor("#fff", c));
    EXPECT_EQ(c, Color::FromRgba8(255, 255, 255));
    for (const char* bad : {"", "#", "844121", "#84412", "#GG0000", "#8441211"})
        EXPECT_FALSE(ParseHexColor(bad, c)) << bad;
}

}  // namespace
}  // namespace lantern
