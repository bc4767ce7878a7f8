// The modal panels of a death, a repair and an ending.  Each covers the screen with a
// dim backdrop that takes every tap outside its buttons.
//   "Prefabs/RevivePanel"         the revive offer (watch a video or give up)
//   "Prefabs/ReviveSuccessPanel"  the confirmation of a revive
//   "Prefabs/ToolRepairPanel"     the repair offer of a broken tool
//   "Prefabs/EndPanel"            an ending or game over; built inactive, shown by its
//                                 owner once it has been set up
// Escape presses none of the buttons that end something (giving up a revive, losing a
// tool, leaving for the start screen): a player pressing it to close what they thought
// was open must not lose the game or a tool unseen.  Each panel keeps Escape from the
// panels it covers; the revive's confirmation, which ends nothing, closes on it.
#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/core/palette.h"
#include "game/party/end_panel_controller.h"
#include "game/party/revive_panel_controller.h"
#include "game/party/revive_success_panel_controller.h"
#include "game/party/tool_repair_panel_controller.h"
#include "game/templates/layout_helpers.h"
#include "game/templates/party_templates.h"

namespace lantern {
namespace {

using namespace layout;

constexpr int CENTER = 4;
constexpr Vec2 CARD_SIZE{1040, 560};
// The video offers are taller by the status line between their message and buttons.
constexpr Vec2 OFFER_CARD_SIZE{1040, 620};
constexpr Vec2 BUTTON_SIZE{340, 104};

struct Card {
    Node* root;   // the full-screen backdrop
    Node* paper;  // the sheet the texts and buttons sit on
};

// The backdrop, and the framed sheet in its middle.  The root is inactive until the
// caller has wired its controller.
Card ModalCard(Node* parent, const char* name, Vec2 size = CARD_SIZE) {
    Image* backdrop = Box(parent, name, palette::BACKDROP);
    Node* root = backdrop->GetNode();
    root->SetActive(false);
    Stretch(root, {0, 0}, {1, 1});
    root->AddComponent<KeyBarrier>();
    Image* frame = Box(root, "Frame", palette::FRAME);
    Place(frame->GetNode(), {0.5f, 0.5f}, {0, 0}, size);
    Image* paper = Box(frame->GetNode(), "Paper", palette::PAPER);
    Stretch(paper->GetNode(), {0, 0}, {1, 1}, 10, 10, 10, 10);
    return {root, paper->GetNode()};
}

Label* Message(Node* paper, float top, float bottom, float size = 52) {
    Label* label = Text(paper, "MessageText", "", size, palette::INK, CENTER);
    Stretch(label->GetNode(), {0, 0}, {1, 1}, 60, top, 60, bottom);
    return label;
}

// The video offer's status line ("正在加载…", or that no video could be shown), just
// above the buttons; hidden until the player asks for the video.
Label* StatusLine(Node* paper) {
    Label* label = Text(paper, "StatusText", "", 38, palette::CAPTION, CENTER);
    Stretch(label->GetNode(), {0, 1}, {1, 1}, 60, -240, 60, 176);
    label->raycastTarget = false;
    label->GetNode()->SetActive(false);
    return label;
}

// A button on the sheet's bottom row, `x` from the centre; the quiet one is drawn in the
// frame's brown rather than the accent, so the choice that ends something stands back.
Button* RowButton(Node* paper, const char* name, const char* text, float x, bool quiet = false) {
    Button* button = TextButton(paper, name, text, 44);
    if (quiet) button->GetComponent<Image>()->color = palette::FRAME;
    Place(button->GetNode(), {0.5f, 1}, {x, -56}, BUTTON_SIZE);
    return button;
}

Node* BuildRevivePanel(Node* parent) {
    Card card = ModalCard(parent, "RevivePanel", OFFER_CARD_SIZE);
    auto* panel = card.root->AddComponent<RevivePanelController>();
    Label* title = Text(card.paper, "Title", "急 救", 60, palette::AD_BRAND, CENTER);
    Stretch(title->GetNode(), {0, 0}, {1, 0}, 0, 44, 0, -130);
    panel->messageText = Message(card.paper, 150, 250);
    panel->statusText = StatusLine(card.paper);
    panel->watchVideoButton = RowButton(card.paper, "WatchVideoButton", "看广告急救", -200);
    panel->giveUpButton = RowButton(card.paper, "GiveUpButton", "放弃", 200, true);
    card.root->SetActive(true);
    return card.root;
}

Node* BuildReviveSuccessPanel(Node* parent) {
    Card card = ModalCard(parent, "ReviveSuccessPanel", {880, 440});
    auto* panel = card.root->AddComponent<ReviveSuccessPanelController>();
    panel->messageText = Message(card.paper, 70, 180, 56);
    panel->confirmButton = RowButton(card.paper, "ConfirmButton", "好", 0);
    KeyShortcut::AddCancel(panel->confirmButton->GetNode());
    KeyShortcut::AddAdvance(panel->confirmButton->GetNode());
    card.root->SetActive(true);
    return card.root;
}

Node* BuildToolRepairPanel(Node* parent) {
    Card card = ModalCard(parent, "ToolRepairPanel", OFFER_CARD_SIZE);
    auto* panel = card.root->AddComponent<ToolRepairPanelController>();
    Label* title = Text(card.paper, "Title", "修 补", 60, palette::AD_BRAND, CENTER);
    Stretch(title->GetNode(), {0, 0}, {1, 0}, 0, 44, 0, -130);
    panel->messageText = Message(card.paper, 150, 250, 46);
    panel->statusText = StatusLine(card.paper);
    panel->watchVideoButton = RowButton(card.paper, "WatchVideoButton", "看广告修补", -200);
    panel->cancelButton = RowButton(card.paper, "CancelButton", "不修了", 200, true);
    card.root->SetActive(true);
    return card.root;
}

// The ending covers the town entirely: night ink, a paper strip with the title, the
// text below it, and the two ways on.
Node* BuildEndPanel(Node* parent) {
    Image* backdrop = Box(parent, "EndPanel", palette::END_NIGHT);
    Node* root = backdrop->GetNode();
    root->SetActive(false);
    Stretch(root, {0, 0}, {1, 1});
    root->AddComponent<KeyBarrier>();
    auto* panel = root->AddComponent<EndPanelController>();

    Image* rule = Box(root, "Rule", palette::LANTERN_GOLD);
    rule->raycastTarget = false;
    Place(rule->GetNode(), {0.5f, 0}, {0, 300}, {520, 4});
    Label* title = Text(root, "EndingTitleText", "", 104, palette::END_TITLE, CENTER);
    Place(title->GetNode(), {0.5f, 0}, {0, 140}, {1400, 150});
    Label* description = Text(root, "EndingDescText", "", 46, palette::END_TEXT, CENTER);
    Place(description->GetNode(), {0.5f, 0}, {0, 340}, {1360, 420});

    Button* revive = TextButton(root, "ReviveByAdButton", "看广告，再来一次", 44);
    Place(revive->GetNode(), {0.5f, 1}, {-260, -120}, {440, 112});
    Button* home = TextButton(root, "ReturnHomeButton", "回到首页", 44);
    home->GetComponent<Image>()->color = palette::FRAME;
    Place(home->GetNode(), {0.5f, 1}, {260, -120}, {440, 112});

    panel->endingTitleText = title;
    panel->endingDescText = description;
    panel->reviveByAdButton = revive;
    panel->returnHomeButton = home;
    return root;
}

}  // namespace

void RegisterEndingTemplates() {
    Templates::Register(REVIVE_PANEL_TEMPLATE, BuildRevivePanel);
    Templates::Register(REVIVE_SUCCESS_PANEL_TEMPLATE, BuildReviveSuccessPanel);
    Templates::Register(TOOL_REPAIR_PANEL_TEMPLATE, BuildToolRepairPanel);
    Templates::Register(END_PANEL_TEMPLATE, BuildEndPanel);
}

}  // namespace lantern
