// Text that the event panel cannot show as written: a line of a page wider than the
// description box (the paging counts characters, but bold text runs wider), an option
// label wider than its button.  Both are measured as the game lays them out: its own
// paging, markup and rich-text parsers, the widths and font sizes of its templates and
// the active font metrics.  Also: the templates the content's features need.
#include <memory>

#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/ui/font_metrics.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "game/authoring/lint_checks.h"
#include "game/presentation/event_panel_controller.h"
#include "game/presentation/option_list_layout.h"
#include "game/presentation/story_markup.h"
#include "game/presentation/text_paging.h"
#include "game/templates/flow_templates.h"
#include "game/templates/password_puzzle_template.h"
#include "game/templates/reasoning_templates.h"
#include "game/templates/story_templates.h"

namespace lantern {
namespace {

struct TextBox {
    float width = 0;
    float height = 0;
    float fontSize = 0;
    float lineSpacing = 0;  // extra space between lines, in ems of the label's size
};

Node* FindNamed(Node* node, std::string_view name) {
    if (node->Name() == name) return node;
    for (std::size_t i = 0; i < node->ChildCount(); ++i)
        if (Node* found = FindNamed(node->Child(i), name)) return found;
    return nullptr;
}

// The label of a template's widget: its width and font size as the template builds it.
std::optional<TextBox> MeasureTemplate(const char* path, std::string_view labelName) {
    if (!Templates::Has(path)) return std::nullopt;
    auto root = std::make_unique<Node>("LintMeasure");
    // Built asleep: the measure needs the template's sizes only, and a controller that
    // woke would register itself with the running game (a live reload lints inside it).
    root->SetActive(false);
    Node* built = Templates::Instantiate(path, root.get());
    if (!built) return std::nullopt;
    Node* node = labelName.empty() ? built : FindNamed(built, labelName);
    Label* label = node ? node->GetComponentInChildren<Label>(true) : nullptr;
    if (!label) return std::nullopt;
    RectTransform* own = label->Rect();
    RectTransform* outer = RectTransform::Ensure(node);
    // A label stretched over its button is as wide as the button.
    const bool sized = own && own->sizeDelta.x > 0;
    const Vec2 size = sized ? own->sizeDelta : outer->sizeDelta;
    return TextBox{size.x, size.y, label->fontSize, label->lineSpacing};
}

class LineMeasure {
public:
    explicit LineMeasure(TextBox box) : box_(box) {}
    // The width of the widest line of `text` (lines split at line feeds), and the
    // height of all lines, each as tall as its largest character.
    float Widest(std::string_view text) {
        ParseRichText(text, box_.fontSize, chars_);
        const FontMetrics& metrics = ActiveFontMetrics();
        float widest = 0, line = 0, tallest = box_.fontSize;
        height_ = 0;
        for (const RichChar& c : chars_) {
            if (c.codepoint == '\n') {
                height_ += metrics.LineHeight(tallest) + box_.lineSpacing * box_.fontSize;
                line = 0;
                tallest = box_.fontSize;
                continue;
            }
            line += metrics.Advance(c.codepoint, c.size, c.bold);
            tallest = std::max(tallest, c.size);
            widest = std::max(widest, line);
        }
        height_ += metrics.LineHeight(tallest);
        return widest;
    }
    float Height() const { return height_; }
    float BoxHeight() const { return box_.height; }
    float Width() const { return box_.width; }

private:
    TextBox box_;
    std::vector<RichChar> chars_;
    float height_ = 0;
};

std::string Units(float value) {
    return std::to_string(static_cast<int>(value + 0.5f));
}

struct PageMeasures {
    LineMeasure expanded;   // a page alone on the panel
    LineMeasure collapsed;  // the last page, above the option buttons
};

void CheckPages(const LintTable& table, int line, const std::string& id, const std::string& text,
                bool hasOptions, PageMeasures& measures, LintReport& report) {
    if (text.empty()) return;
    const std::string marked = ParseCustomMarkup(text);
    auto check = [&](const std::vector<std::string>& pages, const char* which,
                     LineMeasure& measure) -> bool {
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const float widest = measure.Widest(pages[p]);
            const std::string page = std::string(which) + " page " + std::to_string(p + 1) +
                                     " of " + std::to_string(pages.size());
            // One finding per text is enough to send the author to it.
            if (widest > measure.Width()) {
                report.Warning(table.file, line, id,
                               page + " does not fit the text box: a line " + Units(widest) +
                                   " units wide wraps in a box of " + Units(measure.Width()) +
                                   ", pushing the page's last line out");
                return true;
            }
            if (measure.Height() > measure.BoxHeight() + 0.5f) {
                report.Warning(table.file, line, id,
                               page + " does not fit the text box: its lines are " +
                                   Units(measure.Height()) + " units tall in a box of " +
                                   Units(measure.BoxHeight()));
                return true;
            }
        }
        return false;
    };
    if (check(SplitTextIntoPages(marked, MAX_LINES_NO_OPTIONS, false), "description",
              measures.expanded))
        return;
    if (hasOptions) {
        // The last lines stay above the option buttons in a shorter box of the same width.
        const auto tail = SplitTextIntoPages(marked, MAX_LINES_WITH_OPTIONS, true);
        check({tail.back()}, "the options'", measures.collapsed);
    }
}

// What a puzzle of the kind is called in the report.
const char* PuzzleWords(PuzzleKind kind) {
    switch (kind) {
        case PuzzleKind::Password:
            return "a code lock";
        case PuzzleKind::Reasoning:
            return "a deduction puzzle";
    }
    return "a puzzle";
}

}  // namespace

void CheckTextFit(const LintContent& c, LintReport& report) {
    RegisterStoryTemplates();
    const std::optional<TextBox> description =
        MeasureTemplate(EVENT_PANEL_TEMPLATE, "DescriptionText");
    const std::optional<TextBox> option = MeasureTemplate(OPTION_BUTTON_TEMPLATE, "");
    if (!description || !option) {
        report.Warning("-", 0, "-",
                       "the event panel's templates could not be measured; text "
                       "fit was not checked");
        return;
    }
    TextBox expanded = *description;
    expanded.height = EXPANDED_DESCRIPTION_HEIGHT;
    PageMeasures pageMeasure{LineMeasure(expanded), LineMeasure(*description)};
    LineMeasure optionMeasure(*option);
    const LintTable& events = c.eventsTable;
    for (std::size_t i = 0; i < c.events.rows.size(); ++i) {
        const EventRow& event = *c.events.rows[i];
        const int row = c.events.NodeOf(i);
        const std::vector<const OptionData*> options = event.GetOptions();
        CheckPages(events, events.LineOf(row, {"事件描述内容"}), event.EventID, event.Description,
                   !options.empty(), pageMeasure, report);
        static constexpr std::string_view KEYS[] = {"事件选项1", "事件选项2", "事件选项3",
                                                    "事件选项4", "事件选项5"};
        const HeapOptional<OptionData>* all[] = {&event.Option1, &event.Option2, &event.Option3,
                                                  &event.Option4, &event.Option5};
        for (std::size_t k = 0; k < 5; ++k) {
            if (!all[k]->has_value()) continue;
            const std::string& label = (*all[k])->displayText;
            const float width = optionMeasure.Widest(ParseCustomMarkup(label));
            // Many options share their rows, each half as wide.
            const float shown = OptionListLayout::OptionWidth(
                optionMeasure.Width(), static_cast<int>(options.size()), OPTIONS_IN_ONE_COLUMN,
                OPTION_COLUMN_SPACING);
            if (width > shown)
                report.Warning(events.file, events.LineOf(row, {KEYS[k], "displayText"}),
                               event.EventID,
                               std::string(KEYS[k]) + ".displayText is " + Units(width) +
                                   " units wide; the option button shows " + Units(shown) +
                                   " and cuts the rest");
        }
    }
    const LintTable& rewards = c.rewardsTable;
    for (std::size_t i = 0; i < c.rewards.rows.size(); ++i) {
        const RewardRow& r = *c.rewards.rows[i];
        CheckPages(rewards, rewards.LineOf(c.rewards.NodeOf(i), {"事件描述内容"}), r.RewardID,
                   r.Description, false, pageMeasure, report);
    }
}

void CheckTemplates(const LintContent& c, LintReport& report) {
    RegisterStoryTemplates();
    RegisterPasswordPuzzleTemplate();
    RegisterReasoningTemplates();
    RegisterFlowTemplates();
    auto need = [&](std::string_view path, const LintTable& table, int line, const std::string& id,
                    const char* why) {
        if (!Templates::Has(path))
            report.Error(table.file, line, id,
                         std::string(why) + " needs the template " + std::string(path) +
                             ", which the game does not register");
    };
    for (std::size_t i = 0; i < c.events.rows.size(); ++i) {
        const EventRow& event = *c.events.rows[i];
        if (event.IsAnimation())
            need(VIDEO_PLAYER_TEMPLATE, c.eventsTable,
                 c.eventsTable.LineOf(c.events.NodeOf(i), {"事件类型"}), event.EventID,
                 "an animation");
    }
    for (std::size_t i = 0; i < c.rewards.rows.size(); ++i) {
        const RewardRow& r = *c.rewards.rows[i];
        const int line = c.rewardsTable.LineOf(c.rewards.NodeOf(i), {"性质"});
        if (!r.VideoPlay.empty())
            need(VIDEO_PLAYER_TEMPLATE, c.rewardsTable, line, r.RewardID, "a video");
        const std::optional<PuzzleKind> puzzle = NatureRowOf(r).puzzle;
        if (!puzzle) continue;
        if (const PuzzleScreen* screen = PuzzleScreenOf(*puzzle)) {
            need(screen->templateName, c.rewardsTable, line, r.RewardID, PuzzleWords(*puzzle));
        } else {
            report.Error(c.rewardsTable.file, line, r.RewardID,
                         std::string(PuzzleWords(*puzzle)) + " has no screen in the game");
        }
    }
}

}  // namespace lantern
