// The questions: a small paper card over a dimmed screen (the dim layer keeps taps off
// everything below while the question is open), the question in the middle and the two
// answers below it, cancel on the left and confirm on the right.
#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/core/palette.h"
#include "game/flow/confirm_panels.h"
#include "game/templates/panel_templates.h"
#include "game/templates/paper_widgets.h"

namespace lantern {
namespace {

// Registers five question panels that differ only in node name, wording, confirm label and panel
// class. Each registered lambda passes these to BuildQuestion, which lays out the card, hands the
// two buttons and the message label to the panel component and returns the root already active. No
// listener is attached here, so what an answer does is left to the panel class.
constexpr Vec2 CARD_SIZE{900, 460};
constexpr float MESSAGE_FONT_SIZE = 44;
constexpr Vec2 MESSAGE_SIZE{780, 220};
constexpr float MESSAGE_TOP = 50;
constexpr Vec2 ANSWER_SIZE{300, 110};
constexpr float ANSWER_BOTTOM = 44;
constexpr float ANSWER_GAP = 80;
constexpr float ANSWER_FONT_SIZE = 42;

// Panel can be any component whose confirmButton, cancelButton and messageText fields accept these
// widgets; a class lacking one fails to compile once a template below names it.
template <class Panel>
Node* BuildQuestion(Node* parent, const char* name, const char* message, const char* yes) {
    Node* root = ui::CreateRect(parent, name);
    root->SetActive(false);  // wired before the panel wakes
    RectTransform::Ensure(root)->StretchToParent();
    paper::Backdrop(root, "Backdrop");
    Node* sheet = paper::Sheet(root, "Card", CARD_SIZE);

    Label* text = ui::CreateLabel(sheet, "Message", message, MESSAGE_FONT_SIZE);
    text->color = palette::INK;
    text->alignment = TextAlignment::Center;
    text->lineSpacing = 0.2f;
    text->raycastTarget = false;
    text->Rect()->Place({0.5f, 0}, {0, MESSAGE_TOP}, MESSAGE_SIZE);

    // Half a button plus half the gap: (300 + 80) / 2 = 190. Centres at -190 and 190 put the
    // buttons at -340 to -40 and 40 to 340, inside the card's half width of 450.
    const float dx = (ANSWER_SIZE.x + ANSWER_GAP) / 2;
    Button* cancel = paper::FaceButton(sheet, "CancelButton", "取消", paper::PAPER_FACE,
                                       palette::INK, ANSWER_FONT_SIZE);
    RectTransform::Ensure(cancel->GetNode())->Place({0.5f, 1}, {-dx, -ANSWER_BOTTOM}, ANSWER_SIZE);
    // The confirm button gets no shortcut here, so the cancel key can only turn the question down.
    KeyShortcut::AddCancel(cancel->GetNode());
    Button* confirm = paper::FaceButton(sheet, "ConfirmButton", yes, paper::BROWN_FACE,
                                        palette::BANNER_TEXT, ANSWER_FONT_SIZE);
    RectTransform::Ensure(confirm->GetNode())->Place({0.5f, 1}, {dx, -ANSWER_BOTTOM}, ANSWER_SIZE);

    // The root has to stay inactive through these assignments; activating it sooner would wake the
    // panel with its widget fields unset.
    auto* panel = root->AddComponent<Panel>();
    panel->confirmButton = confirm;
    panel->cancelButton = cancel;
    panel->messageText = text;
    root->SetActive(true);
    return root;
}

}  // namespace

void RegisterConfirmTemplates() {
    Templates::Register(CONFIRM_OVERWRITE_TEMPLATE, [](Node* parent) {
        return BuildQuestion<ConfirmOverwritePanel>(parent, "ConfirmOverwritePanel",
                                                    "覆盖这个存档？", "确定");
    });
    // Loading shares the overwrite question's panel class and differs only in node name and texts,
    // so a change to ConfirmOverwritePanel reaches both questions.
    Templates::Register(CONFIRM_LOAD_TEMPLATE, [](Node* parent) {
        return BuildQuestion<ConfirmOverwritePanel>(
            parent, "ConfirmLoadPanel", "读取这个存档？\n当前未保存的进度将会丢失。", "读取");
    });
    Templates::Register(CONFIRM_QUIT_TEMPLATE, [](Node* parent) {
        return BuildQuestion<ConfirmPanel>(parent, "ConfirmPanel",
                                           "退出游戏？\n当前进度会先存入自动存档。", "退出");
    });
    Templates::Register(CONFIRM_RETURN_HOME_TEMPLATE, [](Node* parent) {
        return BuildQuestion<ConfirmPanel>(parent, "ConfirmReturnHomePanel",
                                           "回到首页？\n当前进度会先存入自动存档。", "回到首页");
    });
    Templates::Register(CONFIRM_CLEAR_TEMPLATE, [](Node* parent) {
        return BuildQuestion<ConfirmClearPanel>(parent, "ConfirmClearPanel",
                                                "清除这个存档？\n清除后无法恢复。", "清除");
    });
}

}  // namespace lantern
