// The code lock: a dimmed backdrop that keeps taps off the map, and a paper card like
// the event panel's.  Left, the clue on a pinned note with the HP under it; right, the
// code field, the page indicator, nine character keys in three rows and a row of
// delete, the tenth key (page turn or 9) and confirm.
#include "game/templates/password_puzzle_template.h"
#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_height_fitter.h"
#include "engine/ui/ui_factory.h"
#include "game/core/palette.h"
#include "game/puzzles/password_puzzle_controller.h"
#include "game/templates/gear_corner.h"

namespace lantern {
namespace {

// Paper units: the card's paper, origin top-left, y down.
constexpr Vec2 CARD_SIZE{1680, 1000};  // as the event panel's card
static_assert(CARD_SIZE.x <= gear_corner::MAX_CENTRED_CARD_WIDTH, "the card would reach the gear");
constexpr float PAPER_INSET = 6;
constexpr float MARGIN = 48;

// Left column: the clue note, then the HP and the close key on one row.
constexpr float LEFT_WIDTH = 780;
constexpr float CAPTION_TOP = 40;
constexpr float NOTE_TOP = 100;
constexpr Vec2 NOTE_SIZE{LEFT_WIDTH, 600};
constexpr float NOTE_PADDING = 30;
constexpr float CLUE_FONT_SIZE = 40;  // 18 characters a line, 9 lines on the note
constexpr float HP_ROW_TOP = 740;
constexpr float HP_ROW_HEIGHT = 110;
constexpr float HP_NUMBER_LEFT = 130;
constexpr Vec2 CLOSE_SIZE{220, 110};

// Right column: keys a fingertip wide at half the reference size (105×70 pixels).
constexpr Vec2 KEY_SIZE{210, 140};
constexpr float KEY_GAP = 24;
constexpr float PAD_WIDTH = 3 * KEY_SIZE.x + 2 * KEY_GAP;
constexpr float PAD_LEFT = CARD_SIZE.x - 2 * PAPER_INSET - MARGIN - PAD_WIDTH;
constexpr float FIELD_TOP = 40;
constexpr float FIELD_HEIGHT = 130;
constexpr float PAGE_INFO_TOP = FIELD_TOP + FIELD_HEIGHT + 8;
constexpr float PAGE_INFO_HEIGHT = 52;
constexpr float KEYS_TOP = PAGE_INFO_TOP + PAGE_INFO_HEIGHT + 10;
constexpr float KEY_FONT_SIZE = 64;
constexpr float ACTION_FONT_SIZE = 44;
static_assert(KEYS_TOP + 4 * KEY_SIZE.y + 3 * KEY_GAP <= CARD_SIZE.y - 2 * PAPER_INSET - 40,
              "four rows of keys must fit on the paper");
static_assert(MARGIN + LEFT_WIDTH + 60 <= PAD_LEFT, "the clue and the pad must not touch");

constexpr const char* KEY_PICTURE = "Arts/UI/Puzzle/key";
constexpr const char* CONFIRM_PICTURE = "Arts/UI/Puzzle/key_confirm";
constexpr const char* ARROW_PICTURE = "Arts/UI/Puzzle/arrow_next";
constexpr const char* FIELD_PICTURE = "Arts/UI/Puzzle/code_field";
constexpr const char* FIELD_ERROR_PICTURE = "Arts/UI/Puzzle/code_field_error";

Label* Text(Node* parent, const char* name, std::string text, float size, Color color,
            TextAlignment alignment) {
    Label* label = ui::CreateLabel(parent, name, std::move(text), size);
    label->color = color;
    label->alignment = alignment;
    label->raycastTarget = false;
    return label;
}

// A key with the paper face and its label child "Text".
Button* Key(Node* parent, std::string name, std::string text, float fontSize,
            const char* picture = KEY_PICTURE, Color textColor = palette::INK) {
    Button* key = ui::CreateButton(parent, std::move(name), std::move(text), fontSize);
    key->GetComponent<Image>()->SetSprite(picture);
    // A blank key (past the end of a bank) is faded, not turned grey.
    key->disabledColor = {1, 1, 1, 0.45f};
    if (Label* label = key->GetNode()->GetComponentInChildren<Label>(true)) {
        label->color = textColor;
        label->wordWrap = false;
        label->raycastTarget = false;
    }
    return key;
}

Vec2 KeyPosition(int column, int row) {
    return {PAD_LEFT + column * (KEY_SIZE.x + KEY_GAP), KEYS_TOP + row * (KEY_SIZE.y + KEY_GAP)};
}

Node* BuildPasswordPuzzle(Node* parent) {
    Node* panel = ui::CreateRect(parent, "PuzzleCode");
    // Wired before it wakes: the controller captures the field's picture and its
    // placeholder on creation.
    panel->SetActive(false);
    RectTransform::Ensure(panel)->StretchToParent();
    panel->AddComponent<Image>()->color = palette::BACKDROP;

    Image* card = ui::CreateImage(panel, "Card", palette::FRAME);
    card->Rect()->Place({0.5f, 0.5f}, {0, 0}, CARD_SIZE);
    Image* paperImage = ui::CreateImage(card->GetNode(), "Paper", palette::PAPER);
    paperImage->Rect()->StretchToParent(PAPER_INSET);
    Node* paper = paperImage->GetNode();

    // ---- Left: the clue and the HP
    Text(paper, "ClueCaption", "线索", 36, palette::CAPTION, TextAlignment::Left)
        ->Rect()
        ->Place({0, 0}, {MARGIN, CAPTION_TOP}, {LEFT_WIDTH, 52});
    Image* note = ui::CreateImage(paper, "ClueNote", palette::NOTE);
    note->Rect()->Place({0, 0}, {MARGIN, NOTE_TOP}, NOTE_SIZE);
    note->raycastTarget = false;
    // A clue longer than the note's nine lines scrolls on it rather than running off it.
    ScrollView* clueScroll = ScrollView::Create(note->GetNode(), "ClueScroll", palette::CAPTION);
    RectTransform::Ensure(clueScroll->GetNode())->StretchToParent();
    Node* clueContent = clueScroll->content->GetNode();
    Label* clue = Text(clueContent, "DescriptionText", "", CLUE_FONT_SIZE, palette::INK,
                       TextAlignment::TopLeft);
    clue->lineSpacing = 0.15f;
    clue->Rect()->StretchToParent(NOTE_PADDING);
    auto* clueHeight = clueContent->AddComponent<TextHeightFitter>();
    clueHeight->label = clue;
    clueHeight->minHeight = NOTE_SIZE.y;
    clueHeight->padding = 2 * NOTE_PADDING;

    Text(paper, "HpCaption", "心力", 40, palette::CAPTION, TextAlignment::Left)
        ->Rect()
        ->Place({0, 0}, {MARGIN, HP_ROW_TOP}, {HP_NUMBER_LEFT - MARGIN, HP_ROW_HEIGHT});
    // The HP label's anchored position is its bottom-left corner, so the popup, placed
    // from it, floats just under the number.
    Label* hp = Text(paper, "HpText", "?", 72, palette::INK, TextAlignment::Left);
    RectTransform* hpRect = hp->Rect();
    hpRect->SetAnchors({0, 0}, {0, 0});
    hpRect->pivot = {0, 1};
    hpRect->anchoredPosition = {HP_NUMBER_LEFT, HP_ROW_TOP + HP_ROW_HEIGHT};
    hpRect->sizeDelta = {260, HP_ROW_HEIGHT};
    Label* popup = Text(paper, "DamagePopup", "", 44, palette::DAMAGE, TextAlignment::Left);
    RectTransform* popupRect = popup->Rect();
    popupRect->SetAnchors({0, 0}, {0, 0});
    popupRect->pivot = {0, 0};
    popupRect->anchoredPosition = hpRect->anchoredPosition;
    popupRect->sizeDelta = {320, 60};
    popup->SetAlpha(0);

    Button* close = Key(paper, "CloseButton", "离开", ACTION_FONT_SIZE);
    close->GetNode()->GetComponent<RectTransform>()->Place(
        {0, 0}, {MARGIN + LEFT_WIDTH - CLOSE_SIZE.x, HP_ROW_TOP}, CLOSE_SIZE);
    // Leaving a lock is leaving the place: the puzzle can be met again there.
    KeyShortcut::AddCancel(close->GetNode());

    // ---- Right: the code field and the pad
    Image* fieldImage = ui::CreateImage(paper, "InputField", palette::UNTINTED, FIELD_PICTURE);
    fieldImage->Rect()->Place({0, 0}, {PAD_LEFT, FIELD_TOP}, {PAD_WIDTH, FIELD_HEIGHT});
    auto* field = fieldImage->GetNode()->AddComponent<InputField>();
    // Typed by the keys only: a tap must not raise a phone's own keyboard.
    field->interactable = false;
    Label* placeholder = Text(fieldImage->GetNode(), "Placeholder", "按下方的键输入密码", 36,
                              palette::HINT_GREY, TextAlignment::Center);
    placeholder->Rect()->StretchToParent(12);
    Label* typed = Text(fieldImage->GetNode(), "Text", "", 72, palette::INK, TextAlignment::Center);
    typed->wordWrap = false;
    typed->Rect()->StretchToParent(12);
    field->placeholder = placeholder;
    field->textComponent = typed;

    Label* pageInfo = Text(paper, "PageInfo", "1/1", 32, palette::CAPTION, TextAlignment::Right);
    pageInfo->Rect()->Place({0, 0}, {PAD_LEFT, PAGE_INFO_TOP}, {PAD_WIDTH, PAGE_INFO_HEIGHT});

    Node* keys = ui::CreateRect(paper, "Keys");
    RectTransform::Ensure(keys)->StretchToParent();
    auto* controller = panel->AddComponent<PasswordPuzzleController>();
    for (int i = 0; i < PasswordPuzzleController::KEY_COUNT; ++i) {
        Button* key = Key(keys, "Key" + std::to_string(i + 1), "", KEY_FONT_SIZE);
        key->GetNode()->GetComponent<RectTransform>()->Place({0, 0}, KeyPosition(i % 3, i / 3),
                                                             KEY_SIZE);
        controller->characterButtons.emplace_back(key);
    }
    Button* remove = Key(keys, "DeleteButton", "删除", ACTION_FONT_SIZE);
    remove->GetNode()->GetComponent<RectTransform>()->Place({0, 0}, KeyPosition(0, 3), KEY_SIZE);
    Button* next = Key(keys, "NextPageButton", "", KEY_FONT_SIZE);
    next->GetNode()->GetComponent<RectTransform>()->Place({0, 0}, KeyPosition(1, 3), KEY_SIZE);
    Image* arrow = ui::CreateImage(next->GetNode(), "Arrow", palette::UNTINTED, ARROW_PICTURE);
    arrow->Rect()->Place({0.5f, 0.5f}, {0, 0}, {96, 64});
    arrow->raycastTarget = false;
    Button* confirm =
        Key(keys, "ConfirmButton", "确认", ACTION_FONT_SIZE, CONFIRM_PICTURE, palette::PAPER);
    confirm->GetNode()->GetComponent<RectTransform>()->Place({0, 0}, KeyPosition(2, 3), KEY_SIZE);

    controller->inputField = field;
    controller->nextPageButton = next;
    controller->nextPageButtonImage = arrow;
    controller->nextPageButtonText = next->GetNode()->GetComponentInChildren<Label>(true);
    controller->deleteButton = remove;
    controller->confirmButton = confirm;
    controller->closeButton = close;
    controller->pageInfoText = pageInfo;
    controller->descriptionText = clue;
    controller->hpText = hp;
    controller->inputFieldBackgroundImage = fieldImage;
    controller->errorSprite = FIELD_ERROR_PICTURE;
    controller->damagePopupText = popup;
    panel->SetActive(true);
    return panel;
}

}  // namespace

void RegisterPasswordPuzzleTemplate() {
    Templates::Register(PASSWORD_PUZZLE_TEMPLATE, BuildPasswordPuzzle);
}

}  // namespace lantern
