// The event panel: a dimmed backdrop that keeps taps off the map, and a paper card with
// the scene picture on top and the description with its options below.
#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/presentation/event_panel_controller.h"
#include "game/templates/story_palette.h"
#include "game/templates/story_templates.h"

namespace lantern {
namespace {

namespace palette = story_palette;

// Card and column geometry.  The description label hangs from the bottom of its column
// by its centre, so the expanded area (y −234, height 407) fills the column's lower
// part whenever no option buttons sit there, and the collapsed area (four lines) sits
// at the top with the options below it.
constexpr Vec2 CARD_SIZE{1680, 1000};
constexpr Vec2 PICTURE_POSITION{0, 34};
constexpr Vec2 PICTURE_SIZE{1600, 380};
constexpr Vec2 COLUMN_POSITION{0, 430};
constexpr Vec2 COLUMN_SIZE{1560, 548};
constexpr Vec2 COLLAPSED_TEXT_POSITION{0, -433};
constexpr Vec2 COLLAPSED_TEXT_SIZE{1520, 230};
constexpr float TEXT_FONT_SIZE = 40;
constexpr Vec2 OPTIONS_POSITION{0, 245};
constexpr Vec2 OPTIONS_SIZE{1520, 300};
constexpr float OPTION_SPACING = 6;
constexpr float OPTION_HEIGHT = 54;
constexpr Vec2 HINT_POSITION{-24, -14};
constexpr Vec2 HINT_SIZE{40, 32};
constexpr Vec2 HINT_CIRCLE_SIZE{84, 84};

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
    paper->Rect()->StretchToParent(6);

    Image* mat = ui::CreateImage(paper->GetNode(), "SceneFrame", palette::PICTURE_MAT);
    mat->Rect()->Place({0.5f, 0}, PICTURE_POSITION, PICTURE_SIZE);
    mat->raycastTarget = false;
    Image* scene = ui::CreateImage(mat->GetNode(), "SceneImage");
    scene->Rect()->StretchToParent(4);
    scene->preserveAspect = true;
    scene->raycastTarget = false;
    scene->GetNode()->SetActive(false);

    Node* column = ui::CreateRect(paper->GetNode(), "TextColumn");
    RectTransform::Ensure(column)->Place({0.5f, 0}, COLUMN_POSITION, COLUMN_SIZE);

    Label* description = ui::CreateLabel(column, "DescriptionText", "", TEXT_FONT_SIZE);
    description->color = palette::INK;
    description->lineSpacing = 0.3f;
    description->raycastTarget = true;  // the reader turns pages by tapping the text
    RectTransform* textRect = description->Rect();
    textRect->SetAnchors({0.5f, 1}, {0.5f, 1});
    textRect->pivot = {0.5f, 0.5f};
    textRect->anchoredPosition = COLLAPSED_TEXT_POSITION;
    textRect->sizeDelta = COLLAPSED_TEXT_SIZE;

    Node* options = ui::CreateRect(column, "OptionsContainer");
    RectTransform::Ensure(options)->Place({0.5f, 0}, OPTIONS_POSITION, OPTIONS_SIZE);
    auto* layout = options->AddComponent<VerticalLayoutGroup>();
    layout->spacing = OPTION_SPACING;
    layout->childControlWidth = true;
    layout->childControlHeight = true;
    layout->childHeight = OPTION_HEIGHT;
    layout->childAlignment = ChildAlignment::UpperCenter;

    // Filled by the augment subsystem; kept here so the panel owns its layout.
    Node* augment = ui::CreateRect(column, "AugmentArea");
    RectTransform::Ensure(augment)->StretchToParent();
    augment->SetActive(false);

    Image* circle =
        ui::CreateImage(column, "HintCircle", {1, 1, 1, 0}, "Arts/UI/EventPanel/hint_circle");
    circle->Rect()->Place({1, 1}, {HINT_POSITION.x + 22, HINT_POSITION.y + 26}, HINT_CIRCLE_SIZE);
    circle->raycastTarget = false;
    Image* triangle =
        ui::CreateImage(column, "HintTriangle", {1, 1, 1, 1}, "Arts/UI/EventPanel/hint_triangle");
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
    controller->pageFlipSFX = "Audio/SFX/翻页";
    return panel;
}

Node* BuildOptionButton(Node* parent) {
    Button* button = ui::CreateButton(parent, "OptionButton", "", 32);
    Node* node = button->GetNode();
    RectTransform::Ensure(node)->sizeDelta = {COLUMN_SIZE.x - 40, OPTION_HEIGHT};
    if (auto* face = node->GetComponent<Image>()) face->color = palette::OPTION_FACE;
    if (auto* text = node->GetComponentInChildren<Label>(true)) {
        text->color = palette::OPTION_TEXT;
        text->wordWrap = false;
    }
    return node;
}

}  // namespace

void RegisterEventPanelTemplates() {
    Templates::Register(EVENT_PANEL_TEMPLATE, BuildEventPanel);
    Templates::Register(OPTION_BUTTON_TEMPLATE, BuildOptionButton);
}

}  // namespace lantern
