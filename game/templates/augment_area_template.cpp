// The augment area, on the same paper as the rest of the event panel.  Left: the
// option's attribute, the member and the tool slot with their captions, and under them
// the strip of paper the shared list opens on (an arrow marks the slot it belongs to).
// Right: the info sheet with the chance and the outcomes, and the two buttons.  Sizes
// are canvas units; at 960×540 everything a finger taps is at least 48 pixels.
#include "game/templates/augment_area_template.h"

#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_factory.h"
#include "game/core/palette.h"
#include "game/presentation/augment_area_controller.h"
#include "game/presentation/event_panel_controller.h"

namespace lantern {
namespace {

constexpr const char* ART = "Arts/UI/Augment/";
// Builds the full path by value, so the result can be handed on as a string after the call. Names
// are given without a folder or extension.
std::string Art(const char* name) {
    return std::string(ART) + name;
}

// Positions placed against this corner grow to the right and downwards, so a larger y lies lower
// on the page.
constexpr Vec2 TOP_LEFT{0, 0};
// Centres the icon on the slots beside it: 38 + 96 / 2 = 86, half of the 172-unit slot frame.
// Change the frame's height and this y must follow.
constexpr Vec2 ICON_POSITION{0, 38};
constexpr Vec2 ICON_SIZE{96, 96};
constexpr Vec2 SLOT_FRAME_SIZE{172, 172};
constexpr float SLOT_FRAME = 6;
// The columns run icon 0 to 96, member slot 120 to 292, tool slot 320 to 492. Captions and arrows
// take their x from these two values, so moving a slot moves all three.
constexpr float MEMBER_SLOT_X = 120;
constexpr float TOOL_SLOT_X = 320;
constexpr float CAPTION_Y = 176;
constexpr float CAPTION_SIZE = 30;
// The arrow ends at 214 + 28 = 242, exactly where the list strip begins, so it touches the strip
// it points away from.
constexpr float ARROW_Y = 214;
constexpr Vec2 ARROW_SIZE{48, 28};
// The list strip: two rows of five entries.
constexpr Vec2 LIST_POSITION{0, 242};
constexpr Vec2 LIST_SIZE{720, 306};
constexpr float LIST_RULE = 3;
constexpr float LIST_PADDING = 12;
// The width is the picture plus its side insets, 8 + 96 + 8 = 112. The height leaves 132 - 102 =
// 30 units under the picture for the name.
constexpr Vec2 ENTRY_SIZE{112, 132};
constexpr Vec2 ENTRY_SPACING{18, 8};
constexpr Vec2 ENTRY_PICTURE_POSITION{8, 6};
constexpr Vec2 ENTRY_PICTURE_SIZE{96, 96};
constexpr float ENTRY_CAPTION_SIZE = 22;
// Worked through: 2 * 132 + 8 + 24 = 296 against 306 - 6 = 300, so only 4 units are spare. A
// taller entry or wider padding needs a taller strip.
static_assert(2 * ENTRY_SIZE.y + ENTRY_SPACING.y + 2 * LIST_PADDING <= LIST_SIZE.y - 2 * LIST_RULE,
              "two rows of entries must fit the strip");
// A row takes 560 + 72 + 24 = 656 of the 714 units inside the rule. The five here and the grid's
// constraintCount must change together.
static_assert(5 * ENTRY_SIZE.x + 4 * ENTRY_SPACING.x + 2 * LIST_PADDING <=
                  LIST_SIZE.x - 2 * LIST_RULE,
              "five entries must fit a row");
// The info sheet: seven lines of 30-unit text, with room for one wrapped line.
constexpr Vec2 INFO_POSITION{760, 0};
constexpr Vec2 INFO_SIZE{680, 432};
constexpr float INFO_RULE = 3;
constexpr float INFO_FONT_SIZE = 30;
constexpr float INFO_LINE_SPACING = 0.15f;
constexpr float INFO_INSET_X = 22;
constexpr float INFO_INSET_Y = 18;
// Eight lines need 8 * 30 * 1.598, about 383.5 units, against 432 - 36 = 396. A ninth would need
// about 431 and stops the build here.
static_assert(8 * INFO_FONT_SIZE * (1.448f + INFO_LINE_SPACING) <= INFO_SIZE.y - 2 * INFO_INSET_Y,
              "eight lines must fit the info sheet");
// Both sums meet their limits exactly, 242 + 306 = 548 and 760 + 680 = 1440. Enlarging either box
// means raising the area's size in the header too.
static_assert(LIST_POSITION.y + LIST_SIZE.y <= AUGMENT_AREA_HEIGHT &&
              INFO_POSITION.x + INFO_SIZE.x <= AUGMENT_AREA_WIDTH);
constexpr Vec2 BUTTON_SIZE{320, 96};
// The buttons share the info sheet's width: 760 to 1080, a gap of 40, then 1120 to 1440. They end
// at 452 + 96 = 548, the area's bottom edge. No assertion covers them, so check these sums by
// hand.
constexpr Vec2 CONFIRM_POSITION{760, 452};
constexpr Vec2 CANCEL_POSITION{1120, 452};
constexpr float BUTTON_FONT_SIZE = 38;
// The hand rests over the lower middle of the page and rises from there to search.
constexpr Vec2 HAND_SIZE{280, 280};

void PlaceTopLeft(Node* node, Vec2 position, Vec2 size) {
    RectTransform::Ensure(node)->Place(TOP_LEFT, position, size);
}

Label* Caption(Node* parent, const char* name, const char* text, Vec2 position, float width) {
    Label* label = ui::CreateLabel(parent, name, text, CAPTION_SIZE);
    label->color = palette::INK;
    label->alignment = TextAlignment::Top;
    label->raycastTarget = false;
    PlaceTopLeft(label->GetNode(), position, {width, CAPTION_SIZE * 1.5f});
    return label;
}

// A slot: a wood frame with the slot's picture inside; the picture takes the taps.
Image* SlotImage(Node* area, const char* name, float x, const std::string& emptyPicture) {
    // The frame is a plain coloured square, and the picture inset by SLOT_FRAME leaves 6 units of
    // it showing on each side, so the picture itself is 160 units square.
    Image* frame = ui::CreateImage(area, std::string(name) + "Frame", palette::FRAME);
    PlaceTopLeft(frame->GetNode(), {x, 0}, SLOT_FRAME_SIZE);
    frame->raycastTarget = false;
    Image* slot = ui::CreateImage(frame->GetNode(), name, palette::UNTINTED, emptyPicture);
    slot->Rect()->StretchToParent(SLOT_FRAME);
    // The picture fills the whole square whatever its own proportions, so no bare frame colour
    // shows beside it.
    slot->preserveAspect = false;
    return slot;
}

Node* Arrow(Node* area, const char* name, float slotX) {
    Image* arrow = ui::CreateImage(area, name, palette::UNTINTED, Art("arrow_up"));
    // Centres the arrow under its slot: for the member slot 120 + (172 - 48) / 2 = 182, for the
    // tool slot 382.
    PlaceTopLeft(arrow->GetNode(), {slotX + (SLOT_FRAME_SIZE.x - ARROW_SIZE.x) / 2, ARROW_Y},
                 ARROW_SIZE);
    arrow->raycastTarget = false;
    // Both arrows start hidden, since the list they belong to starts closed as well.
    arrow->GetNode()->SetActive(false);
    return arrow->GetNode();
}

Button* FaceButton(Node* area, const char* name, const char* text, const std::string& face,
                   Color textColor, Vec2 position) {
    Button* button = ui::CreateButton(area, name, text, BUTTON_FONT_SIZE);
    Node* node = button->GetNode();
    PlaceTopLeft(node, position, BUTTON_SIZE);
    // The image and the label are looked up on the finished button and styled only if found, so a
    // button without one of them keeps its plain look instead of failing.
    if (auto* image = node->GetComponent<Image>()) {
        image->color = palette::UNTINTED;
        image->SetSprite(face);
    }
    // The faces carry the state; no tint over them.
    button->disabledColor = palette::UNTINTED;
    if (auto* label = node->GetComponentInChildren<Label>(true)) {
        label->color = textColor;
        label->wordWrap = false;
    }
    return button;
}

Node* BuildListEntry(Node* parent) {
    Image* frame =
        ui::CreateImage(parent, "AugmentListEntry", palette::UNTINTED, Art("list_entry"));
    Node* node = frame->GetNode();
    // Only the size is set here, because the grid that holds the entries decides where each one
    // goes. It matches the grid's cellSize, which uses the same constant.
    RectTransform::Ensure(node)->sizeDelta = ENTRY_SIZE;
    auto* button = node->AddComponent<Button>();
    button->targetGraphic = frame;
    Image* picture = ui::CreateImage(node, "Picture");
    PlaceTopLeft(picture->GetNode(), ENTRY_PICTURE_POSITION, ENTRY_PICTURE_SIZE);
    picture->preserveAspect = true;
    // Picture and name let touches through, so a tap anywhere on the entry reaches the button's
    // own frame.
    picture->raycastTarget = false;
    Label* name = ui::CreateLabel(node, "Name", "", ENTRY_CAPTION_SIZE);
    name->color = palette::INK;
    name->alignment = TextAlignment::Center;
    name->wordWrap = false;
    // Names come from the tables: a long one is set smaller rather than over the frame.
    name->minFontSize = ENTRY_CAPTION_SIZE * 0.6f;
    name->raycastTarget = false;
    // The name takes what the picture leaves: it starts at 6 + 96 = 102 and is 30 units high
    // across the full width of the entry.
    const float top = ENTRY_PICTURE_POSITION.y + ENTRY_PICTURE_SIZE.y;
    PlaceTopLeft(name->GetNode(), {0, top}, {ENTRY_SIZE.x, ENTRY_SIZE.y - top});
    return node;
}

}  // namespace

// Builds the widgets first and then hands them to one AugmentAreaController, which sits on `panel`
// and not on `area`, so hiding the area does not switch the controller off. The icon, both arrows,
// the list and the hand start hidden.
void BuildAugmentArea(Node* panel, Node* column, Node* area, EventPanelController* controller) {
    Image* icon = ui::CreateImage(area, "OptionAttributeIcon");
    PlaceTopLeft(icon->GetNode(), ICON_POSITION, ICON_SIZE);
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    icon->GetNode()->SetActive(false);

    // The empty pictures given here are the same ones the controller receives as its default slot
    // sprites below. Keep the pairs equal, or a slot looks different before its first use.
    Image* memberSlot = SlotImage(area, "CharacterSlot", MEMBER_SLOT_X, Art("slot_member"));
    Image* toolSlot = SlotImage(area, "ToolSlot", TOOL_SLOT_X, Art("slot_tool"));
    Caption(area, "CharacterCaption", "同伴", {MEMBER_SLOT_X, CAPTION_Y}, SLOT_FRAME_SIZE.x);
    Caption(area, "ToolCaption", "工具", {TOOL_SLOT_X, CAPTION_Y}, SLOT_FRAME_SIZE.x);
    Node* memberArrow = Arrow(area, "CharacterSlotArrow", MEMBER_SLOT_X);
    Node* toolArrow = Arrow(area, "ToolSlotArrow", TOOL_SLOT_X);

    // The outline is made of two images: the outer one in the rule colour, and a strip inset by
    // LIST_RULE that leaves 3 units of it visible. The info sheet is drawn the same way.
    Image* list = ui::CreateImage(area, "ListContainer", palette::PAPER_RULE);
    PlaceTopLeft(list->GetNode(), LIST_POSITION, LIST_SIZE);
    Image* strip = ui::CreateImage(list->GetNode(), "Strip", palette::LIST_STRIP);
    strip->Rect()->StretchToParent(LIST_RULE);
    // Two rows show at once; a larger team or tool bag scrolls within the strip.
    ScrollView* entryScroll = ScrollView::Create(strip->GetNode(), "Entries", palette::PAPER_RULE);
    RectTransform::Ensure(entryScroll->GetNode())->StretchToParent();
    Node* entries = entryScroll->content->GetNode();
    auto* grid = entries->AddComponent<GridLayoutGroup>();
    grid->padding = {LIST_PADDING, LIST_PADDING, LIST_PADDING, LIST_PADDING};
    grid->cellSize = ENTRY_SIZE;
    grid->spacing = ENTRY_SPACING;
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    // With five fixed columns the sixth entry opens the second row, and the eleventh opens a third
    // that is reached by scrolling.
    grid->constraintCount = 5;
    // Hiding the outer image takes the strip, the scroll view and its entries with it.
    list->GetNode()->SetActive(false);

    Image* info = ui::CreateImage(area, "ModeInfoPanel", palette::PAPER_RULE);
    PlaceTopLeft(info->GetNode(), INFO_POSITION, INFO_SIZE);
    info->raycastTarget = false;
    Image* sheet = ui::CreateImage(info->GetNode(), "Sheet", palette::INFO_SHEET);
    sheet->Rect()->StretchToParent(INFO_RULE);
    sheet->raycastTarget = false;
    Label* infoText = ui::CreateLabel(sheet->GetNode(), "ModeInfoText", "", INFO_FONT_SIZE);
    infoText->color = palette::INK;
    infoText->lineSpacing = INFO_LINE_SPACING;
    infoText->raycastTarget = false;
    RectTransform* textRect = infoText->Rect();
    textRect->SetAnchors({0, 0}, {1, 1});
    textRect->pivot = {0.5f, 0.5f};
    textRect->anchoredPosition = {0, 0};
    // The anchors span the whole sheet, so a negative size is an inset: the 674 by 426 sheet
    // leaves 630 by 390 for the text, split evenly by the centred pivot.
    textRect->sizeDelta = {-2 * INFO_INSET_X, -2 * INFO_INSET_Y};

    // Starts with the disabled face, the same sprite the controller gets as
    // confirmButtonDisabledSprite.
    Button* confirm = FaceButton(area, "ConfirmButton", "确认", Art("confirm_disabled"),
                                 palette::BANNER_TEXT, CONFIRM_POSITION);
    Button* cancel =
        FaceButton(area, "CancelButton", "取消", Art("cancel_face"), palette::INK, CANCEL_POSITION);
    // Escape then acts as a press of this button.
    KeyShortcut::AddCancel(cancel->GetNode());

    // The hand is a child of the column, not of the area, so it can move over the rest of the
    // page.
    Image* hand =
        ui::CreateImage(column, "MagnifierHand", palette::UNTINTED, Art("magnifier_hand"));
    hand->Rect()->Place({0.5f, 1}, {0, 0}, HAND_SIZE);
    // With the pivot in the middle, the hand's centre and not its edge rests on the column's
    // bottom-middle point, and half of its 280 units reaches below.
    hand->Rect()->pivot = {0.5f, 0.5f};
    // The hand passes over other widgets and must not catch the taps meant for them.
    hand->raycastTarget = false;
    hand->GetNode()->SetActive(false);

    auto* augment = panel->AddComponent<AugmentAreaController>();
    augment->panel = controller;
    augment->augmentArea = area;
    augment->characterSlotImage = memberSlot;
    augment->toolSlotImage = toolSlot;
    augment->confirmAugmentButton = confirm;
    augment->cancelAugmentButton = cancel;
    // Entries are made from this template name, so RegisterAugmentTemplates has to run before the
    // list is first filled.
    augment->listEntryTemplate = AUGMENT_LIST_ENTRY_TEMPLATE;
    augment->listContainerPanel = list->GetNode();
    augment->listContentParent = entries;
    augment->defaultCharacterSlotSprite = Art("slot_member");
    augment->defaultToolSlotSprite = Art("slot_tool");
    augment->confirmButtonNormalSprite = Art("confirm_normal");
    augment->confirmButtonDisabledSprite = Art("confirm_disabled");
    augment->modeInfoPanel = info->GetNode();
    augment->modeInfoText = infoText;
    augment->optionAttributeImage = icon;
    augment->characterSlotArrow = memberArrow;
    augment->toolSlotArrow = toolArrow;
    augment->magnifierHand = hand->Rect();
    augment->searchSFX = "Audio/SFX/搜索";
}

// Only the list entry is a template, as it is made many times; the area itself is built by a
// direct call to BuildAugmentArea.
void RegisterAugmentTemplates() {
    Templates::Register(AUGMENT_LIST_ENTRY_TEMPLATE, BuildListEntry);
}

}  // namespace lantern
