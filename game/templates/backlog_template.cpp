// The backlog (回顾): the event panel's paper card over the dimmed screen, its title and
// × at the top, and below them the pages read so far in a scroll view, each page in the
// panel's ink, the player's choices in the markup orange on a light strip.
#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_height_fitter.h"
#include "engine/ui/ui_factory.h"
#include "game/comforts/backlog_view.h"
#include "game/core/palette.h"
#include "game/templates/layout_helpers.h"
#include "game/templates/paper_widgets.h"
#include "game/templates/story_templates.h"

namespace lantern {
namespace {

using layout::Stretch;

constexpr Vec2 CARD_SIZE{1680, 1000};  // the event panel's
constexpr float MARGIN = 60;
constexpr float HEADER_HEIGHT = 110;
constexpr float TITLE_FONT_SIZE = 50;
constexpr Vec2 CLOSE_SIZE{110, 96};
constexpr float PAGE_FONT_SIZE = 40;
constexpr float CHOICE_FONT_SIZE = 36;
constexpr float CELL_PADDING = 14;
constexpr float GUTTER = 24;  // room on the right for the scroll indicator

// Pages and choices share this cell: a strip image with the text inset by CELL_PADDING, and a
// fitter that sets the height from the text. They differ only in name, font size and colours.
Node* TextCell(Node* parent, const char* name, float fontSize, Color ink, Color strip) {
    Image* cell = ui::CreateImage(parent, name, strip);
    cell->raycastTarget = false;
    // The width stays 0 because the list's layout controls it. The height of two font sizes is
    // just a starting value until the fitter has measured the text.
    RectTransform::Ensure(cell->GetNode())->sizeDelta = {0, fontSize * 2};
    Label* text = ui::CreateLabel(cell->GetNode(), "Text", "", fontSize);
    text->color = ink;
    text->alignment = TextAlignment::Left;
    text->wordWrap = true;
    text->lineSpacing = 0.15f;
    text->raycastTarget = false;
    Stretch(text->GetNode(), {0, 0}, {1, 1}, CELL_PADDING, CELL_PADDING, CELL_PADDING,
            CELL_PADDING);
    auto* fitter = cell->GetNode()->AddComponent<TextHeightFitter>();
    fitter->label = text;
    // The least height is one and a half font sizes plus both insets: 40 * 1.5 + 28 = 88 for a
    // page, 82 for a choice.
    fitter->minHeight = fontSize * 1.5f + 2 * CELL_PADDING;
    // Must cover at least the label's top and bottom insets, 28 units, or the text would outgrow
    // its strip; the other 8 are slack.
    fitter->padding = 2 * CELL_PADDING + 8;
    return cell->GetNode();
}

Node* BuildPageCell(Node* parent) {
    // The clear strip lets the card's paper show through, so only choices stand out from the page.
    return TextCell(parent, "BacklogPage", PAGE_FONT_SIZE, palette::INK, palette::CLEAR);
}

Node* BuildChoiceCell(Node* parent) {
    return TextCell(parent, "BacklogChoice", CHOICE_FONT_SIZE, palette::ACCENT, palette::NOTE);
}

Node* BuildBacklog(Node* parent) {
    Node* root = ui::CreateRect(parent, "Backlog");
    root->SetActive(false);  // wired before it wakes
    RectTransform::Ensure(root)->StretchToParent();
    auto* view = root->AddComponent<BacklogView>();

    // Made before the sheet so that it lies behind it: a tap beside the card reaches this button.
    Image* backdrop = paper::Backdrop(root, "BackgroundButton");
    view->backgroundButton = backdrop->GetNode()->AddComponent<Button>();
    Node* paper = paper::Sheet(root, "Sheet", CARD_SIZE);

    Label* title = ui::CreateLabel(paper, "Title", "回顾", TITLE_FONT_SIZE);
    title->color = palette::INK;
    title->alignment = TextAlignment::Left;
    title->raycastTarget = false;
    // Anchored to the top edge, where a negative bottom inset measures downwards: the title runs
    // from 20 to 100. The right inset, 60 + 110 = 170, keeps it clear of the close button.
    Stretch(title->GetNode(), {0, 0}, {1, 0}, MARGIN, 20, MARGIN + CLOSE_SIZE.x,
            -(HEADER_HEIGHT - 10));
    view->closeButton = paper::HeaderCloseAndRule(paper, MARGIN, HEADER_HEIGHT, CLOSE_SIZE);

    ScrollView* scroll = ScrollView::Create(paper, "Pages", palette::PAPER_RULE);
    // The scroll view reaches GUTTER units into the right margin, and the list's right padding
    // takes the same 24 back. The cells therefore still end 60 units from the card's edge, with
    // the indicator beside them.
    Stretch(scroll->GetNode(), {0, 0}, {1, 1}, MARGIN, HEADER_HEIGHT + 24, MARGIN - GUTTER, 30);
    auto* list = scroll->content->GetNode()->AddComponent<VerticalLayoutGroup>();
    list->spacing = 26;  // a page apart from the next
    list->padding.right = GUTTER;
    list->childControlWidth = true;
    list->childAlignment = ChildAlignment::UpperCenter;
    view->scroll = scroll;

    // Lies over the same space as the pages and starts hidden and blank; both its words and its
    // showing are left to the view.
    Label* empty = ui::CreateLabel(paper, "EmptyText", "", PAGE_FONT_SIZE);
    empty->color = palette::SLOT_LABEL;
    empty->alignment = TextAlignment::Center;
    empty->raycastTarget = false;
    Stretch(empty->GetNode(), {0, 0}, {1, 1}, MARGIN, HEADER_HEIGHT + 24, MARGIN, 30);
    empty->GetNode()->SetActive(false);
    view->emptyText = empty;

    // The view gets template names, not nodes, so both cell templates must be registered before it
    // makes its first cell.
    view->pageCellTemplate = BACKLOG_PAGE_TEMPLATE;
    view->choiceCellTemplate = BACKLOG_CHOICE_TEMPLATE;
    // Must stay after the last field is set, as the view wakes here and finds its references in
    // place.
    root->SetActive(true);
    return root;
}

}  // namespace

void RegisterBacklogTemplates() {
    Templates::Register(BACKLOG_TEMPLATE, BuildBacklog);
    Templates::Register(BACKLOG_PAGE_TEMPLATE, BuildPageCell);
    Templates::Register(BACKLOG_CHOICE_TEMPLATE, BuildChoiceCell);
}

}  // namespace lantern
