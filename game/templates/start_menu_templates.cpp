// The mode selection: over a dimmed screen, a paper sheet framed in wood asks for the
// mode; each mode is a card with its icon, its name and what it changes, and the whole
// card is the button.  The mode switch: a round icon button in the game scene's top
// left corner.
#include "game/templates/start_menu_templates.h"
#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/core/palette.h"
#include "game/flow/mode_selection_panel.h"
#include "game/flow/mode_switch_ui.h"
#include "game/templates/layout_helpers.h"

namespace lantern {
namespace {

constexpr Vec2 SHEET_SIZE{1180, 660};
constexpr Vec2 CARD_SIZE{480, 400};
constexpr float CARD_GAP = 60;
constexpr float CARD_TOP = 150;
constexpr Vec2 CLOSE_SIZE{240, 88};
constexpr float FRAME_WIDTH = 8;

Button* ModeCard(Node* sheet, std::string name, float x, const char* icon, std::string title,
                 std::string description) {
    Image* face =
        ui::CreateImage(sheet, std::move(name), palette::UNTINTED, "Arts/UI/StartMenu/ModeCard");
    layout::Place(face->GetNode(), {0, 0}, {x, CARD_TOP}, CARD_SIZE);
    auto* button = face->GetNode()->AddComponent<Button>();
    button->targetGraphic = face;

    Image* picture = ui::CreateImage(face->GetNode(), "Icon", palette::UNTINTED, icon);
    picture->raycastTarget = false;
    picture->preserveAspect = true;
    layout::Place(picture->GetNode(), {0.5f, 0}, {0, 36}, {128, 128});
    Label* heading = layout::Text(face->GetNode(), "Title", "<b>" + title + "</b>", 50,
                                  palette::INK, static_cast<int>(TextAlignment::Center));
    layout::Place(heading->GetNode(), {0.5f, 0}, {0, 178}, {CARD_SIZE.x - 40, 66});
    Label* about = layout::Text(face->GetNode(), "Description", std::move(description), 32,
                                palette::PAPER_RULE, static_cast<int>(TextAlignment::Top));
    about->lineSpacing = 0.1f;
    layout::Place(about->GetNode(), {0.5f, 0}, {0, 252}, {CARD_SIZE.x - 60, 90});
    return button;
}

Node* BuildModeSelection(Node* parent) {
    Node* root = ui::CreateRect(parent, "ModeSelectionPanel");
    root->SetActive(false);  // configured before the panel wakes
    RectTransform::Ensure(root)->StretchToParent();
    // Takes every tap outside the sheet, so the menu below is not pressed meanwhile.
    Image* backdrop = ui::CreateImage(root, "Backdrop", palette::BACKDROP);
    backdrop->Rect()->StretchToParent();

    Image* frame = ui::CreateImage(root, "Frame", palette::FRAME);
    layout::Place(frame->GetNode(), {0.5f, 0.5f}, {0, 0},
                  {SHEET_SIZE.x + 2 * FRAME_WIDTH, SHEET_SIZE.y + 2 * FRAME_WIDTH});
    Image* sheet = ui::CreateImage(frame->GetNode(), "Sheet", palette::PAPER);
    layout::Place(sheet->GetNode(), {0.5f, 0.5f}, {0, 0}, SHEET_SIZE);

    Label* heading = layout::Text(sheet->GetNode(), "Heading", "<b>选择游戏模式</b>", 54,
                                  palette::INK, static_cast<int>(TextAlignment::Center));
    layout::Place(heading->GetNode(), {0.5f, 0}, {0, 40}, {SHEET_SIZE.x - 80, 72});
    Image* rule =
        ui::CreateImage(sheet->GetNode(), "Rule", palette::UNTINTED, "Arts/UI/StartMenu/TitleRule");
    rule->raycastTarget = false;
    layout::Place(rule->GetNode(), {0.5f, 0}, {0, 116}, {600, 24});

    const float left = (SHEET_SIZE.x - 2 * CARD_SIZE.x - CARD_GAP) / 2;
    Button* classic = ModeCard(sheet->GetNode(), "ClassicModeButton", left, CLASSIC_MODE_SPRITE,
                               "经典模式", "成功率与心力的增减\n以数字标明");
    Button* modern = ModeCard(sheet->GetNode(), "ModernModeButton", left + CARD_SIZE.x + CARD_GAP,
                              MODERN_MODE_SPRITE, "现代模式", "成功率与心力的增减\n以文字描述");

    // 1 and 2 choose the modes in their order on the sheet.
    sheet->GetNode()->AddComponent<ChoiceKeys>();

    // On the frame, over the sheet's bottom edge: the sheet holds the choices only.
    Button* close = ui::CreateButton(frame->GetNode(), "CloseButton", "返回", 36);
    close->GetComponent<Image>()->color = palette::BANNER;
    close->GetNode()->GetComponentInChildren<Label>(true)->color = palette::BANNER_TEXT;
    layout::Place(close->GetNode(), {0.5f, 1}, {0, -18 - FRAME_WIDTH}, CLOSE_SIZE);
    KeyShortcut::AddCancel(close->GetNode());

    auto* panel = root->AddComponent<ModeSelectionPanel>();
    panel->classicModeButton = classic;
    panel->modernModeButton = modern;
    // Backing out chooses nothing: the menu stays as it was.
    Ref<Node> self = root;
    close->AddListener(*panel, [self] {
        if (Node* node = self.Get()) node->Destroy();
    });
    root->SetActive(true);
    return root;
}

constexpr Vec2 SWITCH_POSITION{36, 36};
constexpr Vec2 SWITCH_SIZE{104, 104};

Node* BuildModeSwitch(Node* parent) {
    Node* root = ui::CreateRect(parent, "ModeSwitch");
    root->SetActive(false);
    layout::Place(root, {0, 0}, SWITCH_POSITION, SWITCH_SIZE);
    Image* icon = ui::CreateImage(root, "SwitchButton", palette::UNTINTED, CLASSIC_MODE_SPRITE);
    icon->preserveAspect = true;
    icon->Rect()->StretchToParent();
    auto* button = icon->GetNode()->AddComponent<Button>();
    button->targetGraphic = icon;

    auto* control = root->AddComponent<ModeSwitchUI>();
    control->switchButton = button;
    control->modeIconImage = icon;
    control->classicModeSprite = CLASSIC_MODE_SPRITE;
    control->modernModeSprite = MODERN_MODE_SPRITE;
    root->SetActive(true);
    return root;
}

}  // namespace

void RegisterStartMenuTemplates() {
    RegisterEndingGalleryTemplates();
    Templates::Register(MODE_SELECTION_TEMPLATE, BuildModeSelection);
    Templates::Register(MODE_SWITCH_TEMPLATE, BuildModeSwitch);
}

}  // namespace lantern
