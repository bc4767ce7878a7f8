// The event panel: a dimmed backdrop that keeps taps off the map, and a paper card with
// the scene picture on top and the description with its options below.
#include <algorithm>

#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/comforts/reading_comforts.h"
#include "game/core/palette.h"
#include "game/presentation/event_panel_controller.h"
#include "game/presentation/option_list_layout.h"
#include "game/presentation/text_paging.h"
#include "game/templates/augment_area_template.h"
#include "game/templates/gear_corner.h"
#include "game/templates/paper_widgets.h"
#include "game/templates/story_templates.h"

namespace lantern {
namespace {

// Card geometry, in paper units (y down from the paper's top edge).  The scene picture
// sits framed at the top; the text column starts right below it.  The description
// label hangs from the column's bottom edge by its centre, so the column is exactly as
// tall as the expanded area reaches above that edge (234 + 407 / 2): expanded and
// collapsed, the text starts at the same height under the picture.  Expanded, six lines
// fill the area; collapsed, four lines stay with the options below them.
constexpr Vec2 CARD_SIZE{1680, 1000};
static_assert(CARD_SIZE.x <= gear_corner::MAX_CENTRED_CARD_WIDTH, "the card would reach the gear");
constexpr float PAPER_INSET = 6;
constexpr float PICTURE_TOP = 20;
constexpr Vec2 PICTURE_SIZE{676, 380};  // the scene pictures are 16:9
constexpr float PICTURE_FRAME = 6;
constexpr float TEXT_GAP = 12;  // between the picture and the first line
constexpr float COLUMN_TOP = PICTURE_TOP + PICTURE_SIZE.y + TEXT_GAP;
// Six lines of 42-unit text at 1.448 + 0.15 em each: 403 units, inside the 407 area.
constexpr float TEXT_FONT_SIZE = DESCRIPTION_FONT_SIZE;
// A line is as wide as the paging cuts it: CHARS_PER_LINE full-width characters, with
// room for a few bold ones, which run wider.
constexpr float BOLD_ROOM = 54;
constexpr float COLUMN_WIDTH = CHARS_PER_LINE * TEXT_FONT_SIZE + BOLD_ROOM;
// The text reaches past the column's right edge by the mark a line may hang in the
// margin; its left edge is the column's, as the options' is.
constexpr float HANGING_ROOM = MAX_HANGING_UNITS * TEXT_FONT_SIZE;
constexpr float COLUMN_HEIGHT = -EXPANDED_DESCRIPTION_Y + EXPANDED_DESCRIPTION_HEIGHT / 2;
constexpr float TEXT_LINE_SPACING = 0.15f;
constexpr float COLLAPSED_TEXT_HEIGHT = 272;  // four lines
constexpr Vec2 COLLAPSED_TEXT_POSITION{HANGING_ROOM / 2,
                                       -(COLUMN_HEIGHT - COLLAPSED_TEXT_HEIGHT / 2)};
constexpr Vec2 COLLAPSED_TEXT_SIZE{COLUMN_WIDTH + HANGING_ROOM, COLLAPSED_TEXT_HEIGHT};
// Up to five buttons below the four lines, ending inside the paper.  Each is a finger
// tall in the smallest window (88 units are 44 pixels at 960×540), so more than three
// share their rows two by two.
constexpr float OPTIONS_TOP = COLLAPSED_TEXT_HEIGHT + 12;
constexpr float OPTION_SPACING = 8;
constexpr float OPTION_HEIGHT = 88;
constexpr float OPTION_FONT_SIZE = 32;
constexpr int MAX_OPTIONS = 5;
constexpr int OPTION_ROWS = std::max(OPTIONS_IN_ONE_COLUMN, (MAX_OPTIONS + 1) / 2);
constexpr Vec2 OPTIONS_SIZE{COLUMN_WIDTH,
                            OPTION_ROWS* OPTION_HEIGHT + (OPTION_ROWS - 1) * OPTION_SPACING};
static_assert(COLUMN_TOP + OPTIONS_TOP + OPTIONS_SIZE.y <= CARD_SIZE.y - 2 * PAPER_INSET - 12,
              "five options must fit on the paper");
// The augment area takes the place of the text and the options, reaching as far down.
constexpr Vec2 AUGMENT_SIZE{COLUMN_WIDTH, OPTIONS_TOP + OPTIONS_SIZE.y};
static_assert(AUGMENT_SIZE.x >= AUGMENT_AREA_WIDTH && AUGMENT_SIZE.y >= AUGMENT_AREA_HEIGHT,
              "the augment area's layout must fit the text column");
// The marker sits just below the end of the last line, at the column's right edge.
constexpr Vec2 HINT_POSITION{-20, 30};
constexpr Vec2 HINT_SIZE{40, 32};
constexpr Vec2 HINT_CIRCLE_SIZE{84, 84};
// The backlog's button at the paper's top left, beside the picture.
constexpr Vec2 BACKLOG_BUTTON_POSITION{40, 30};
constexpr Vec2 BACKLOG_BUTTON_SIZE{190, 88};
constexpr float BACKLOG_BUTTON_FONT_SIZE = 38;
constexpr const char* OPTION_PICTURE = "Arts/UI/EventPanel/option_face";
constexpr const char* OPTION_USED_PICTURE = "Arts/UI/EventPanel/option_face_used";

Node* BuildEventPanel(Node* parent) {
    Node* panel = ui::CreateRect(parent, "EventPanel");
    // Wired before it wakes: the controller captures its layout on creation.
    panel->SetActive(false);
    RectTransform::Ensure(panel)->StretchToParent();
    auto* backdrop = panel->AddComponent<Image>();
    backdrop->color = palette::BACKDROP;

    Image* card = ui::CreateImage(panel, "SlideRoot", palette::FRAME);
    card->Rect()->Place({0.5f, 0.5f}, {0, 0}, CARD_SIZE);
    Image* paper = ui::CreateImage(card->GetNode(), "Paper", palette::PAPER);
    paper->Rect()->StretchToParent(PAPER_INSET);

    const Vec2 frame{2 * PICTURE_FRAME, 2 * PICTURE_FRAME};
    Image* mat = ui::CreateImage(paper->GetNode(), "SceneFrame", palette::PICTURE_MAT);
    mat->Rect()->Place({0.5f, 0}, {0, PICTURE_TOP - PICTURE_FRAME}, PICTURE_SIZE + frame);
    mat->raycastTarget = false;
    Image* scene = ui::CreateImage(mat->GetNode(), "SceneImage");
    scene->Rect()->StretchToParent(PICTURE_FRAME);
    scene->preserveAspect = true;
    scene->raycastTarget = false;
    scene->GetNode()->SetActive(false);

    Node* column = ui::CreateRect(paper->GetNode(), "TextColumn");
    RectTransform::Ensure(column)->Place({0.5f, 0}, {0, COLUMN_TOP}, {COLUMN_WIDTH, COLUMN_HEIGHT});

    Label* description = ui::CreateLabel(column, "DescriptionText", "", TEXT_FONT_SIZE);
    description->color = palette::INK;
    description->lineSpacing = TEXT_LINE_SPACING;
    description->raycastTarget = true;  // the reader turns pages by tapping the text
    RectTransform* textRect = description->Rect();
    textRect->SetAnchors({0.5f, 1}, {0.5f, 1});
    textRect->pivot = {0.5f, 0.5f};
    textRect->anchoredPosition = COLLAPSED_TEXT_POSITION;
    textRect->sizeDelta = COLLAPSED_TEXT_SIZE;

    Node* options = ui::CreateRect(column, "OptionsContainer");
    RectTransform::Ensure(options)->Place({0.5f, 0}, {0, OPTIONS_TOP}, OPTIONS_SIZE);
    auto* layout = options->AddComponent<OptionListLayout>();
    layout->rowHeight = OPTION_HEIGHT;
    layout->rowSpacing = OPTION_SPACING;
    layout->columnSpacing = OPTION_COLUMN_SPACING;
    layout->oneColumnCount = OPTIONS_IN_ONE_COLUMN;
    layout->childAlignment = ChildAlignment::UpperCenter;

    Node* augment = ui::CreateRect(column, "AugmentArea");
    RectTransform::Ensure(augment)->Place({0.5f, 0}, {0, 0}, AUGMENT_SIZE);

    Image* circle =
        ui::CreateImage(column, "HintCircle", {1, 1, 1, 0}, "Arts/UI/EventPanel/hint_circle");
    circle->Rect()->Place({1, 1}, {HINT_POSITION.x + 22, HINT_POSITION.y + 26}, HINT_CIRCLE_SIZE);
    circle->raycastTarget = false;
    Image* triangle = ui::CreateImage(column, "HintTriangle", palette::UNTINTED,
                                      "Arts/UI/EventPanel/hint_triangle");
    triangle->Rect()->Place({1, 1}, HINT_POSITION, HINT_SIZE);
    triangle->raycastTarget = false;

    auto* controller = panel->AddComponent<EventPanelController>();
    controller->descriptionText = description;
    controller->optionsContainer = options;
    controller->optionButtonTemplate = OPTION_BUTTON_TEMPLATE;
    controller->sceneImage = scene;
    controller->augmentArea = augment;
    controller->hintTriangle = triangle->Rect();
    controller->hintCircleImage = circle;
    controller->panelRoot = card->Rect();
    controller->disabledButtonSprite = OPTION_USED_PICTURE;
    controller->pageFlipSFX = "Audio/SFX/翻页";
    // On the panel's own object, so it wakes and goes with the panel.
    BuildAugmentArea(panel, column, augment, controller);

    auto* comforts = panel->AddComponent<ReadingComforts>();
    comforts->panel = controller;
    comforts->backlogTemplate = BACKLOG_TEMPLATE;
    Button* backlog = paper::FaceButton(paper->GetNode(), "BacklogButton", "回顾",
                                        paper::PAPER_FACE, palette::INK, BACKLOG_BUTTON_FONT_SIZE);
    RectTransform::Ensure(backlog->GetNode())
        ->Place({0, 0}, BACKLOG_BUTTON_POSITION, BACKLOG_BUTTON_SIZE);
    Ref<ReadingComforts> opener = comforts;
    backlog->AddListener([opener] {
        if (opener) opener->OpenBacklog();
    });
    // Woken now and hidden again: it registers as the story's event view when it wakes,
    // and the story must find it before the first event is shown.
    panel->SetActive(true);
    panel->SetActive(false);
    return panel;
}

Node* BuildOptionButton(Node* parent) {
    // Ink on a light tag, so the markup colours of a label stay readable on it.
    Button* button = ui::CreateButton(parent, "OptionButton", "", OPTION_FONT_SIZE);
    Node* node = button->GetNode();
    RectTransform::Ensure(node)->sizeDelta = {COLUMN_WIDTH, OPTION_HEIGHT};
    if (auto* face = node->GetComponent<Image>()) {
        face->color = palette::UNTINTED;
        face->SetSprite(OPTION_PICTURE);
    }
    // A used option shows its own face; the controller fades its text.
    button->disabledColor = palette::UNTINTED;
    if (auto* text = node->GetComponentInChildren<Label>(true)) {
        text->color = palette::OPTION_TEXT;
        text->wordWrap = false;
        // An option's words come from the story: a long one is set smaller, not cut.
        text->minFontSize = text->fontSize * 0.7f;
    }
    return node;
}

}  // namespace

void RegisterEventPanelTemplates() {
    Templates::Register(EVENT_PANEL_TEMPLATE, BuildEventPanel);
    Templates::Register(OPTION_BUTTON_TEMPLATE, BuildOptionButton);
    RegisterBacklogTemplates();
    RegisterAugmentTemplates();
}

}  // namespace lantern
