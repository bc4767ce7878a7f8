// The bottom menu of the game scene: the character, tool and information buttons with
// their red dots, the shared return and page buttons, and the three views above the
// bar, each owned by its belongings manager; the menu itself decides which is open.
// The information view hangs on the main UI root beside the menu, not inside it, so a
// later full-screen panel can bring it to its front.
#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_factory.h"
#include "game/core/palette.h"
#include "game/party/bottom_menu.h"
#include "game/party/character_spawner.h"
#include "game/party/info_spawner.h"
#include "game/party/return_button_handler.h"
#include "game/party/tool_spawner.h"
#include "game/templates/gear_corner.h"
#include "game/templates/layout_helpers.h"
#include "game/templates/party_templates.h"

namespace lantern {
namespace {

using namespace layout;

constexpr float BAR_HEIGHT = gear_corner::BOTTOM_BAR_HEIGHT;
// The bar lines its buttons up itself: the view buttons from the left, then a spacer,
// then the return and page buttons at the right end, left of the settings gear that
// stands there.  The return and page buttons keep their slots while hidden, so the
// return button stays put when the page buttons go.
constexpr float BAR_LEFT_MARGIN = 40;
constexpr float BAR_RIGHT_MARGIN = gear_corner::GEAR_REACH + 24;
constexpr Vec2 MENU_BUTTON_SIZE{220, 110};
constexpr float MENU_BUTTON_GAP = 30;
constexpr Vec2 BAR_BUTTON_SIZE{180, 96};
constexpr float RETURN_TO_PAGE_GAP = 20;
constexpr float PAGE_GAP = 16;
constexpr const char* NORMAL_SPRITE = "Arts/UI/BottomMenu/ButtonNormal";
constexpr const char* SELECTED_SPRITE = "Arts/UI/BottomMenu/ButtonSelected";
constexpr int CENTER = 4;
// The strip at the right of a list, beside its cells, where its scroll indicator runs.
constexpr float LIST_GUTTER = 16;

// A view button, after the bar's other view buttons (the bar places it).
MenuButton MakeMenuButton(Node* bar, const std::string& name, const std::string& text) {
    Button* button = TextButton(bar, name, text, 38);
    button->GetComponent<Image>()->color = palette::UNTINTED;
    button->GetComponent<Image>()->SetSprite(NORMAL_SPRITE);
    Place(button->GetNode(), {0, 0.5f}, {0, 0}, MENU_BUTTON_SIZE);
    MenuButton menu;
    menu.button = button;
    menu.redDot = RedDot(button->GetNode());
    menu.selectedSprite = SELECTED_SPRITE;
    return menu;
}

// A return or page button at the bar's right end; hidden, it keeps its slot.
Button* BarButton(Node* bar, const std::string& name, const std::string& text, float gap) {
    Button* button = TextButton(bar, name, text, 34);
    Place(button->GetNode(), {0, 0.5f}, {0, 0}, BAR_BUTTON_SIZE);
    auto* slot = button->GetNode()->AddComponent<LayoutElement>();
    slot->keepSlotWhenHidden = true;
    slot->gapBefore = gap;
    return button;
}

// A titled panel filling the view area, with the cells' parent below the title.  The
// cells scroll inside the panel: an entry's list of clues may hold more than the panel
// shows, and must neither spill over the bar nor hide the return button.
Node* ListPanel(Node* parent, const std::string& name, const std::string& title, Node*& cells) {
    Node* panel = Box(parent, name, palette::PANEL)->GetNode();
    Stretch(panel, {0, 0}, {1, 1});
    Label* heading = Text(panel, "Title", title, 40, palette::PARCHMENT, CENTER);
    Stretch(heading->GetNode(), {0, 0}, {1, 0}, 0, 10, 0, -66);
    ScrollView* scroll = ScrollView::Create(panel, "Cells", palette::MUTED);
    // The cells keep the panel's 24 margin on the right; the indicator runs in it.
    Stretch(scroll->GetNode(), {0, 0}, {1, 1}, 24, 76, 24 - LIST_GUTTER, 8);
    cells = scroll->content->GetNode();
    return panel;
}

void VerticalList(Node* cells) {
    auto* list = cells->AddComponent<VerticalLayoutGroup>();
    list->spacing = 12;
    // Room on the right for the scroll indicator.
    list->padding.right = LIST_GUTTER;
    list->childControlWidth = true;
    list->childAlignment = ChildAlignment::UpperCenter;
}

// The views share the right-hand side above the bar.
constexpr float VIEW_TOP = 24;
constexpr float VIEW_RIGHT = 24;
void PlaceViewArea(Node* node) {
    Stretch(node, {0.56f, 0}, {1, 1}, 0, VIEW_TOP, VIEW_RIGHT, BAR_HEIGHT + 12);
}
// The close button sits in the view area's top-right corner, over every view.
// Drawn 64 wide, which the views' top corner leaves free, it takes a finger's 88 around
// it (44 pixels at 960×540).
constexpr Vec2 CLOSE_FACE_SIZE{64, 64};
constexpr Vec2 CLOSE_SIZE{88, 88};
constexpr float CLOSE_INSET = 10;
constexpr float CLOSE_FONT_SIZE = 44;

Node* BuildBottomMenu(Node* parent) {
    Node* menu = ui::CreateRect(parent, "BottomMenu");
    Stretch(menu, {0, 0}, {1, 1});
    // Built inactive, so the managers wake only once their references are wired.
    menu->SetActive(false);
    auto* owner = menu->AddComponent<BottomMenu>();

    Node* views = ui::CreateRect(menu, "Views");
    PlaceViewArea(views);

    Image* bar = Box(menu, "Bar", {0.08f, 0.07f, 0.06f, 0.95f});
    Stretch(bar->GetNode(), {0, 1}, {1, 1}, 0, -BAR_HEIGHT, 0, 0);
    Node* b = bar->GetNode();
    auto* row = b->AddComponent<HorizontalLayoutGroup>();
    row->padding = {BAR_LEFT_MARGIN, BAR_RIGHT_MARGIN, 0, 0};
    row->spacing = MENU_BUTTON_GAP;
    row->childAlignment = ChildAlignment::MiddleLeft;

    Node* characterView = ui::CreateRect(views, "CharacterView");
    Stretch(characterView, {0, 0}, {1, 1});
    auto* characters = characterView->AddComponent<CharacterSpawner>();
    characters->characterButton = MakeMenuButton(b, "CharacterButton", "人物");
    // The portraits scroll inside the panel when a team outgrows it.
    Node* characterPanel = Box(characterView, "CharacterList", palette::PANEL)->GetNode();
    Stretch(characterPanel, {0, 0}, {1, 1});
    ScrollView* characterScroll = ScrollView::Create(characterPanel, "Cells", palette::MUTED);
    Stretch(characterScroll->GetNode(), {0, 0}, {1, 1});
    Node* grid = characterScroll->content->GetNode();
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    layout->padding = {24, 24, 32, 24};
    layout->cellSize = {180, 180};
    layout->spacing = {20, 20};
    layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 4;
    layout->childAlignment = ChildAlignment::UpperCenter;
    characters->characterListContainer = characterPanel;
    characters->characterCellParent = grid;

    Node* toolView = ui::CreateRect(views, "ToolView");
    Stretch(toolView, {0, 0}, {1, 1});
    auto* tools = toolView->AddComponent<ToolSpawner>();
    tools->toolButton = MakeMenuButton(b, "ToolButton", "道具");
    Node* toolCells = nullptr;
    tools->listContainer = ListPanel(toolView, "ToolList", "道具", toolCells);
    tools->cellParent = toolCells;
    tools->emptyStateTemplate = TOOL_LIST_EMPTY_TEMPLATE;
    VerticalList(toolCells);

    // The shared root of the information view: a direct child of the main UI root.
    Node* infoView = ui::CreateRect(parent, "InfoView");
    infoView->SetActive(false);
    PlaceViewArea(infoView);
    auto* infos = infoView->AddComponent<InfoSpawner>();
    infos->infoButton = MakeMenuButton(b, "InfoButton", "信息");
    Node* infoCells = nullptr;
    infos->infoPanelRoot = ListPanel(infoView, "InfoPanel", "信息", infoCells);
    infos->listContainer = infoCells;
    infos->emptyStateTemplate = INFO_LIST_EMPTY_TEMPLATE;
    VerticalList(infoCells);
    infos->mainUiParent = parent;
    infos->sharedPanelRoot = infoView;

    // Between the view buttons and the return and page buttons: the width left over.
    Node* spacer = ui::CreateRect(b, "Spacer");
    spacer->AddComponent<LayoutElement>()->flexibleWidth = true;

    auto* handler = b->AddComponent<ReturnButtonHandler>();
    handler->returnButton = BarButton(b, "ReturnButton", "返回", MENU_BUTTON_GAP);
    // Shown only inside a child list: Escape goes back from there as the button does.
    KeyShortcut::AddCancel(handler->returnButton->GetNode());
    handler->pageLeftButton = BarButton(b, "PageLeftButton", "上一页", RETURN_TO_PAGE_GAP);
    handler->pageRightButton = BarButton(b, "PageRightButton", "下一页", PAGE_GAP);
    handler->tools = tools;
    handler->infos = infos;

    // After the information view, which hangs beside the menu, so that it lies over
    // every view: the views close and the whole map shows.
    Button* close = TextButton(parent, "BottomViewClose", "×", CLOSE_FONT_SIZE);
    const Vec2 reach = (CLOSE_SIZE - CLOSE_FACE_SIZE) * 0.5f;
    Place(close->GetNode(), {1, 0},
          {-(VIEW_RIGHT + CLOSE_INSET - reach.x), VIEW_TOP + CLOSE_INSET - reach.y}, CLOSE_SIZE);
    if (auto* hit = close->GetComponent<Image>()) {
        Image* face = Box(close->GetNode(), "Face", hit->color);
        face->raycastTarget = false;
        Place(face->GetNode(), {0.5f, 0.5f}, {0, 0}, CLOSE_FACE_SIZE);
        face->GetNode()->SetSiblingIndex(0);  // under the ×
        hit->color = palette::CLEAR;
        close->targetGraphic = face;
    }
    close->GetNode()->SetActive(false);

    owner->characters = characters;
    owner->tools = tools;
    owner->infos = infos;
    owner->buttons = handler;
    owner->closeButton = close;
    menu->SetActive(true);
    infoView->SetActive(true);
    row->ForceRebuild();  // placed at once, before the first frame's layout
    return menu;
}

}  // namespace

void RegisterBottomMenuTemplate() {
    Templates::Register(BOTTOM_MENU_TEMPLATE, BuildBottomMenu);
}

void RegisterPartyTemplates() {
    RegisterCharacterTemplates();
    RegisterToolTemplates();
    RegisterInfoTemplates();
    RegisterBottomMenuTemplate();
    RegisterEndingTemplates();
}

}  // namespace lantern
