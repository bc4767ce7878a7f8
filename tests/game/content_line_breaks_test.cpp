// Every description and outcome text of the bundled story through the event panel's cut,
// with ICU's line breaker for Chinese as the judge of each line break: the story is
// rewritten often, and a new sentence must not bring a "，" back to a line's start.
#include <gtest/gtest.h>
#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/text/line_break_rules.h"
#include "engine/text/utf.h"
#include "engine/ui/label.h"
#include "game/authoring/lint_content.h"
#include "game/presentation/continue_text.h"
#include "game/presentation/event_panel_controller.h"
#include "game/presentation/story_markup.h"
#include "game/presentation/text_paging.h"
#include "game/story/reward_application.h"
#include "game/templates/story_templates.h"

namespace lantern {
namespace {

// The characters outside tags, as the cut counts them.
std::u16string VisibleUnits(std::string_view line) {
    std::u16string visible;
    bool inTag = false;
    for (char16_t c : Utf8ToUtf16(line)) {
        if (c == u'<' || c == u'>') {
            inTag = c == u'<';
        } else if (!inTag) {
            visible += c;
        }
    }
    return visible;
}

char32_t FirstCodePoint(const std::u16string& units) {
    const std::string utf8 = Utf16ToUtf8(units.substr(0, 2));
    size_t at = 0;
    return DecodeUtf8(utf8, at);
}

char32_t LastCodePoint(const std::u16string& units) {
    const size_t take =
        units.size() >= 2 && units.back() >= 0xDC00 && units.back() <= 0xDFFF ? 2 : 1;
    const std::string utf8 = Utf16ToUtf8(units.substr(units.size() - take));
    size_t at = 0;
    return DecodeUtf8(utf8, at);
}

class BundledLineBreaks : public ::testing::Test {
protected:
    void SetUp() override {
        LoadLintContent(LANTERN_CONTENT_DIR, content, report);
        UErrorCode status = U_ZERO_ERROR;
        breaker.reset(icu::BreakIterator::createLineInstance(icu::Locale::getChinese(), status));
        ASSERT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    }

    // The texts as the panel gets them: placeholders filled with every name they may take.
    std::vector<std::string> Variants(const std::string& text) const {
        std::vector<std::string> variants{text};
        if (text.find("{CharacterName}") != std::string::npos) {
            variants.clear();
            for (const CharacterData& member : content.characters.rows)
                variants.push_back(ReplaceSelectionPlaceholders(text, &member, nullptr));
        }
        std::vector<std::string> filled;
        for (const std::string& variant : variants) {
            if (variant.find("{ToolName}") == std::string::npos) {
                filled.push_back(variant);
                continue;
            }
            for (const ToolRow& tool : content.tools.rows)
                filled.push_back(ReplaceSelectionPlaceholders(variant, nullptr, &tool));
        }
        return filled;
    }

    // Checks every cut of every paragraph of one marked-up text; counts the cuts.
    void CheckCuts(const std::string& id, const std::string& marked) {
        size_t from = 0;
        while (from <= marked.size()) {
            size_t feed = marked.find('\n', from);
            if (feed == std::string::npos) feed = marked.size();
            CheckParagraph(id, marked.substr(from, feed - from));
            from = feed + 1;
        }
    }

    void CheckParagraph(const std::string& id, const std::string& paragraph) {
        const std::vector<std::string> lines =
            SplitParagraphByVisibleChars(paragraph, CHARS_PER_LINE);
        std::string joined;
        for (const std::string& line : lines)
            joined += line;
        EXPECT_EQ(joined, paragraph) << id;

        const std::u16string visible = VisibleUnits(paragraph);
        const icu::UnicodeString icuText(visible.data(), static_cast<int32_t>(visible.size()));
        breaker->setText(icuText);
        int32_t offset = 0;
        for (size_t i = 0; i + 1 < lines.size(); ++i) {
            const std::u16string line = VisibleUnits(lines[i]);
            const std::u16string next = VisibleUnits(lines[i + 1]);
            offset += static_cast<int32_t>(line.size());
            if (line.empty() || next.empty()) continue;  // a tag alone on a line
            ++cuts;
            const std::string where = id + " line " + std::to_string(i + 1) + ": " +
                                      Utf16ToUtf8(line) + " | " + Utf16ToUtf8(next);
            const char32_t ends = LastCodePoint(line);
            const char32_t begins = FirstCodePoint(next);
            EXPECT_FALSE(CannotStartLine(begins)) << where;
            EXPECT_FALSE(CannotEndLine(ends)) << where;
            EXPECT_FALSE(ends == begins && IsDoubledMark(ends)) << where;
            EXPECT_TRUE(breaker->isBoundary(offset)) << "ICU forbids the cut: " << where;
            // The measure holds: one hung mark at most, three characters carried at most.
            EXPECT_LE(line.size(), static_cast<size_t>(CHARS_PER_LINE + MAX_HANGING_UNITS))
                << where;
            EXPECT_GE(line.size(), static_cast<size_t>(CHARS_PER_LINE - 3)) << where;
        }
    }

    LintContent content;
    LintReport report;
    std::unique_ptr<icu::BreakIterator> breaker;
    int cuts = 0;
};

TEST_F(BundledLineBreaks, EveryCutOfTheStorysTextsIsOneIcuAllows) {
    ASSERT_FALSE(content.events.rows.empty());
    ASSERT_FALSE(content.rewards.rows.empty());
    for (const EventRef& event : content.events.rows)
        for (const std::string& text : Variants(event->Description))
            CheckCuts(event->EventID, ParseCustomMarkup(text));
    for (const RewardRef& reward : content.rewards.rows)
        for (const std::string& text : Variants(reward->Description))
            CheckCuts(reward->RewardID, ParseCustomMarkup(text));
    // The story's long paragraphs are cut hundreds of times; none of it was skipped.
    EXPECT_GT(cuts, 200);
}

// The event panel's description label, as its template builds it, laid out with the
// page's text; the label sits expanded in a box EXPANDED_DESCRIPTION_HEIGHT tall.
float PageHeight(const std::string& page) {
    RegisterStoryTemplates();
    auto root = std::make_unique<Node>("Measure");
    Node* panel = Templates::Instantiate(EVENT_PANEL_TEMPLATE, root.get());
    Node* text = panel ? panel->Find("SlideRoot/Paper/TextColumn/DescriptionText") : nullptr;
    Label* label = text ? text->GetComponent<Label>() : nullptr;
    if (!label) {
        ADD_FAILURE() << "the event panel has no description label";
        return 0;
    }
    label->SetText(page);
    return label->TextSize().y;
}

// An outcome shown with every line the story may put under it.
TEST_F(BundledLineBreaks, NoOutcomeLineStandsAloneOnAPage) {
    int pagesWithOutcomeLines = 0;
    for (const RewardRef& reward : content.rewards.rows) {
        if (reward->Description.empty()) continue;
        RewardApplication application;
        application.reward = reward;
        application.fromAugment = true;
        application.isSuccess = true;
        const std::string withLines =
            AppendOutcomeLines(reward->Description, OutcomeLines(application, nullptr));
        NegativeEffectsInfo hp;
        hp.rewardHpChange = -1;
        hp.skillHpCost = 2;
        hp.skillName = "推理";
        const std::vector<std::string> pages =
            SplitTextIntoPages(ComposeContinueText(withLines, hp), MAX_LINES_NO_OPTIONS, false);
        for (size_t p = 1; p < pages.size(); ++p) {
            const std::string& page = pages[p];
            const std::string firstLine = page.substr(0, page.find('\n'));
            EXPECT_FALSE(IsOutcomeLine(firstLine)) << reward->RewardID << " page " << p + 1
                                                   << " begins with an outcome line: " << page;
            if (page.find(HP_LINE_OPEN) != std::string::npos) ++pagesWithOutcomeLines;
        }
        // Set smaller, the outcome lines may make a page of seven; it still fits.
        for (const std::string& page : pages)
            EXPECT_LE(PageHeight(page), EXPANDED_DESCRIPTION_HEIGHT + 0.5f)
                << reward->RewardID << ": " << page;
    }
    // Long outcome texts do run onto a second page with their outcome lines.
    EXPECT_GT(pagesWithOutcomeLines, 0);
}

}  // namespace
}  // namespace lantern
