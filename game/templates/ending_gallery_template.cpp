// The ending gallery (结局图鉴): a paper sheet over the dimmed start menu, its heading with
// the count of endings reached and its × at the top, and below them one card per ending,
// its title over its text, in a scroll view.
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
#include "game/comforts/ending_gallery_view.h"
#include "game/core/palette.h"
#include "game/templates/gear_corner.h"
#include "game/templates/layout_helpers.h"
#include "game/templates/paper_widgets.h"
#include "game/templates/start_menu_templates.h"

namespace lantern {
namespace {

using layout::Stretch;

// Builds the gallery and the card that fills it as two separate templates. BuildEndingGallery lays
// out the header and an empty scrolling list, then gives the view its widgets and the name of the
// card template; it creates no card itself. BuildEndingCard makes one card with blank title and
// text, and a fitter ties the card's height to its text.
constexpr Vec2 SHEET_SIZE{1400, 900};
static_assert(SHEET_SIZE.x <= gear_corner::MAX_CENTRED_CARD_WIDTH,
              "the sheet would reach the gear");
constexpr float MARGIN = 60;
constexpr float HEADER_HEIGHT = 110;
constexpr Vec2 CLOSE_SIZE{110, 96};
constexpr float TITLE_FONT_SIZE = 40;
constexpr float TEXT_FONT_SIZE = 32;
constexpr float CARD_PADDING = 20;
constexpr float GUTTER = 24;

// The label starts empty for its owner to fill, and lets taps through to whatever lies beneath it.
Label* Text(Node* parent, const char* name, float size, Color color, TextAlignment alignment) {
    Label* label = ui::CreateLabel(parent, name, "", size);
    label->color = color;
    label->alignment = alignment;
    label->raycastTarget = false;
    return label;
}

Node* BuildEndingCard(Node* parent) {
    Image* card = ui::CreateImage(parent, "EndingCard", palette::NOTE);
    card->raycastTarget = false;
    // Zero width is enough because the gallery's list controls the width of its children; 150 is
    // only the height the card starts with.
    RectTransform::Ensure(card->GetNode())->sizeDelta = {0, 150};
    Label* title =
        Text(card->GetNode(), "Title", TITLE_FONT_SIZE, palette::CAPTION, TextAlignment::Left);
    // Both anchors lie on the card's top edge, so the negative bottom inset reaches downward: the
    // title runs from 20 to 20 + 40 * 1.5 = 80 below the top.
    Stretch(title->GetNode(), {0, 0}, {1, 0}, CARD_PADDING, CARD_PADDING, CARD_PADDING,
            -(CARD_PADDING + TITLE_FONT_SIZE * 1.5f));
    Label* text = Text(card->GetNode(), "Text", TEXT_FONT_SIZE, palette::INK, TextAlignment::Left);
    text->wordWrap = true;
    text->lineSpacing = 0.15f;
    const float textTop = CARD_PADDING + TITLE_FONT_SIZE * 1.5f + 8;
    Stretch(text->GetNode(), {0, 0}, {1, 1}, CARD_PADDING, textTop, CARD_PADDING, CARD_PADDING);
    auto* fitter = card->GetNode()->AddComponent<TextHeightFitter>();
    fitter->label = text;
    fitter->minHeight = textTop + CARD_PADDING + 8;
    // The 88 above the text, the 20 below it and 8 to spare make 116. Change this together with
    // the text's insets, or the fitted height no longer matches the room around the text.
    fitter->padding = textTop + CARD_PADDING + 8;
    return card->GetNode();
}

Node* BuildEndingGallery(Node* parent) {
    Node* root = ui::CreateRect(parent, "EndingGallery");
    root->SetActive(false);  // wired before it wakes
    RectTransform::Ensure(root)->StretchToParent();
    auto* view = root->AddComponent<EndingGalleryView>();

    Image* backdrop = paper::Backdrop(root, "BackgroundButton");
    view->backgroundButton = backdrop->GetNode()->AddComponent<Button>();
    Node* paper = paper::Sheet(root, "Sheet", SHEET_SIZE);

    Label* heading = Text(paper, "Title", 50, palette::INK, TextAlignment::Left);
    heading->SetText("结局图鉴");
    Stretch(heading->GetNode(), {0, 0}, {0.5f, 0}, MARGIN, 20, 0, -(HEADER_HEIGHT - 10));
    Label* count = Text(paper, "Count", 40, palette::CAPTION, TextAlignment::Right);
    // The right inset of 60 + 110 + 20 = 190 keeps the count 20 units clear of the close button;
    // on the left it starts at the sheet's middle, where the heading ends.
    Stretch(count->GetNode(), {0.5f, 0}, {1, 0}, 0, 24, MARGIN + CLOSE_SIZE.x + 20,
            -(HEADER_HEIGHT - 14));
    view->countText = count;
    view->closeButton = paper::HeaderCloseAndRule(paper, MARGIN, HEADER_HEIGHT, CLOSE_SIZE);

    ScrollView* scroll = ScrollView::Create(paper, "Endings", palette::PAPER_RULE);
    // The scroll view runs 24 units into the right margin (60 - 24 = 36), and the list's right
    // padding takes the same 24 back. The cards so end on the margin, 1400 - 2 * 60 = 1280 wide,
    // with the gutter free beside them.
    Stretch(scroll->GetNode(), {0, 0}, {1, 1}, MARGIN, HEADER_HEIGHT + 28, MARGIN - GUTTER, 30);
    auto* list = scroll->content->GetNode()->AddComponent<VerticalLayoutGroup>();
    list->spacing = 16;
    list->padding.right = GUTTER;
    list->childControlWidth = true;
    list->childAlignment = ChildAlignment::UpperCenter;
    view->scroll = scroll;
    view->cellTemplate = ENDING_CARD_TEMPLATE;
    root->SetActive(true);
    return root;
}

}  // namespace

void RegisterEndingGalleryTemplates() {
    Templates::Register(ENDING_GALLERY_TEMPLATE, BuildEndingGallery);
    Templates::Register(ENDING_CARD_TEMPLATE, BuildEndingCard);
}

}  // namespace lantern
