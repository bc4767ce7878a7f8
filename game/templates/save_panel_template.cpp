// The save panel: a dimmed screen (a tap on it closes the panel) under a paper sheet
// with the four slots one above the other.  A slot is a wide paper tag showing its two
// lines; in the game, slots 1 to 3 have a brown 存入 button at their right end.
#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/text/format.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/core/palette.h"
#include "game/flow/save_manager.h"
#include "game/flow/save_panel_ui.h"
#include "game/templates/panel_templates.h"
#include "game/templates/paper_widgets.h"

namespace lantern {
namespace {

constexpr Vec2 SHEET_SIZE{1600, 960};
constexpr float TITLE_TOP = 26;
constexpr float TITLE_FONT_SIZE = 54;
constexpr float ROWS_TOP = 124;
constexpr float ROW_STEP = 198;
constexpr float ROW_LEFT = 54;
constexpr Vec2 SLOT_SIZE{1180, 170};
constexpr float SLOT_FONT_SIZE = 38;
constexpr float SLOT_TEXT_INSET = 40;
constexpr float TAG_FONT_SIZE = 28;
constexpr Vec2 OVERWRITE_SIZE{270, 120};
constexpr float OVERWRITE_FONT_SIZE = 42;
constexpr Vec2 CLOSE_SIZE{96, 96};
constexpr const char* SLOT_FACE = "Arts/UI/Panels/slot_face";
constexpr const char* SLOT_FACE_DISABLED = "Arts/UI/Panels/slot_face_disabled";

std::string SlotTag(int slot) {
    return slot == 0 ? std::string("自动存档") : FormatText("存档 {0}", slot);
}

void BuildRow(Node* sheet, int slot, SavePanelUI* panel) {
    const float top = ROWS_TOP + slot * ROW_STEP;
    Button* button = ui::CreateButton(sheet, FormatText("Slot{0}", slot), "", SLOT_FONT_SIZE);
    Node* node = button->GetNode();
    RectTransform::Ensure(node)->Place({0, 0}, {ROW_LEFT, top}, SLOT_SIZE);
    auto* face = node->GetComponent<Image>();
    face->color = palette::UNTINTED;
    face->SetSprite(SLOT_FACE);
    // A slot that cannot be chosen shows its own worn face, untinted.
    button->normalSprite = SLOT_FACE;
    button->disabledSprite = SLOT_FACE_DISABLED;
    button->disabledColor = palette::UNTINTED;
    auto* text = node->FindChild("Text")->GetComponent<Label>();
    text->color = palette::INK;
    text->alignment = TextAlignment::Left;
    text->lineSpacing = 0.25f;
    text->wordWrap = false;
    text->raycastTarget = false;
    RectTransform* textRect = text->Rect();
    textRect->StretchToParent();
    textRect->sizeDelta = {-2 * SLOT_TEXT_INSET, 0};

    Label* tag = ui::CreateLabel(node, "Tag", SlotTag(slot), TAG_FONT_SIZE);
    tag->color = palette::PAPER_RULE;
    tag->alignment = TextAlignment::TopRight;
    tag->raycastTarget = false;
    tag->Rect()->Place({1, 0}, {-SLOT_TEXT_INSET - 20, 18}, {240, 40});

    Button* overwrite =
        paper::FaceButton(sheet, FormatText("Overwrite{0}", slot), "存入", paper::BROWN_FACE,
                          palette::BANNER_TEXT, OVERWRITE_FONT_SIZE);
    RectTransform::Ensure(overwrite->GetNode())
        ->Place({0, 0}, {ROW_LEFT + SLOT_SIZE.x + 40, top + (SLOT_SIZE.y - OVERWRITE_SIZE.y) / 2},
                OVERWRITE_SIZE);
    // Slot 0 is the game's own: the panel never shows its overwrite button.
    overwrite->GetNode()->SetActive(false);

    panel->slotButtons.emplace_back(button);
    panel->overwriteButtons.emplace_back(overwrite);
    panel->slotTexts.emplace_back(text);
}

Node* BuildSavePanel(Node* parent) {
    Node* root = ui::CreateRect(parent, "SavePanel");
    root->SetActive(false);  // wired before the panel wakes
    RectTransform::Ensure(root)->StretchToParent();
    auto* panel = root->AddComponent<SavePanelUI>();

    // The background is a sibling of the sheet, not its parent: a tap on the sheet must
    // not reach the background's click.
    Image* background = paper::Backdrop(root, "Panel");
    panel->backgroundPanel = background->GetNode()->AddComponent<Button>();

    Node* sheet = paper::Sheet(root, "Sheet", SHEET_SIZE);
    Label* title = ui::CreateLabel(sheet, "Title", "存档", TITLE_FONT_SIZE);
    title->color = palette::INK;
    title->alignment = TextAlignment::Center;
    title->raycastTarget = false;
    title->Rect()->Place({0.5f, 0}, {0, TITLE_TOP}, {600, 72});
    Image* rule = ui::CreateImage(sheet, "Rule", palette::PAPER_RULE);
    rule->raycastTarget = false;
    rule->Rect()->Place({0.5f, 0}, {0, TITLE_TOP + 80}, {SHEET_SIZE.x - 2 * ROW_LEFT, 3});

    for (int slot = 0; slot < SaveManager::MaxSaveSlots; ++slot)
        BuildRow(sheet, slot, panel);

    Button* close =
        paper::FaceButton(sheet, "CloseButton", "×", paper::PAPER_FACE, palette::INK, 56);
    RectTransform::Ensure(close->GetNode())->Place({1, 0}, {-24, 18}, CLOSE_SIZE);
    close->AddListener(*panel, [panel] { panel->CloseSavePanel(); });
    KeyShortcut::AddCancel(close->GetNode());

    panel->overwriteConfirmTemplate = CONFIRM_OVERWRITE_TEMPLATE;
    panel->loadConfirmTemplate = CONFIRM_LOAD_TEMPLATE;
    root->SetActive(true);
    return root;
}

}  // namespace

void RegisterSavePanelTemplate() {
    Templates::Register(SAVE_PANEL_TEMPLATE, BuildSavePanel);
}

}  // namespace lantern
