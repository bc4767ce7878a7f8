/*
 * Registers the start scene with its templates and builds it in layers: camera, three full-screen
 * pictures, then the menu with its title, button column and gallery button. The menu node stays
 * inactive while it is filled, since waking it starts StartMenuUI, which by then needs its
 * templates, sprites and buttons. Click sound, persistent UI and music follow once the menu is
 * awake.
 */
#include "game/scenes/start_menu_scene.h"

#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ortho_camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/comforts/ending_gallery_view.h"
#include "game/core/palette.h"
#include "game/flow/start_menu_ui.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/persistent_managers.h"
#include "game/services/global_click_sound.h"
#include "game/services/ui_adapter.h"
#include "game/templates/flow_templates.h"
#include "game/templates/layout_helpers.h"
#include "game/templates/panel_templates.h"
#include "game/templates/start_menu_templates.h"

namespace lantern {
namespace {

// Canvas units of the 1920×1080 reference; at 960×540 a button is still 260×48 pixels.
constexpr float COLUMN_LEFT = 170;
constexpr float COLUMN_WIDTH = 520;
constexpr Vec2 MAIN_BUTTON_SIZE{COLUMN_WIDTH, 128};
constexpr float SECONDARY_HEIGHT = 104;
constexpr float BUTTON_SPACING = 26;
// The column fits above the bottom edge: one button of 128, two of 104 and two gaps of 26 make
// 388, so it runs from 598 to 986 of the 1080 units.
constexpr float BUTTONS_TOP = 598;

// The ending gallery's button, at the bottom right beside the gear.
constexpr Vec2 GALLERY_BUTTON_POSITION{-140, -24};
constexpr Vec2 GALLERY_BUTTON_SIZE{300, 96};
constexpr const char* BACKGROUND = "Arts/Events/Opening_RainTown";

// Takes no pointer, so presses pass through the picture. The order of the calls gives the layers,
// each new picture over the last.
Image* FullScreenPicture(Node* parent, std::string name, std::string sprite) {
    Image* image = ui::CreateImage(parent, std::move(name), palette::UNTINTED, std::move(sprite));
    image->raycastTarget = false;
    image->Rect()->StretchToParent();
    return image;
}

// The rows are placed by hand and must stay clear of each other and of the buttons: title 150 to
// 380, rule 392 to 413, subtitle 420 to 520, tagline 530 to 578, buttons from 598.
void BuildTitle(Node* menu) {
    Label* title = layout::Text(menu, "Title", "<b>檐水镇</b>", 176, palette::TITLE_GOLD);
    // The title's box is wider than the column because three characters at size 176 need about 528
    // units, more than the column's 520.
    layout::Place(title->GetNode(), {0, 0}, {COLUMN_LEFT - 8, 150}, {900, 230});
    Image* rule =
        ui::CreateImage(menu, "TitleRule", palette::UNTINTED, "Arts/UI/StartMenu/TitleRule");
    rule->raycastTarget = false;
    layout::Place(rule->GetNode(), {0, 0}, {COLUMN_LEFT, 392}, {COLUMN_WIDTH, 21});
    Label* subtitle = layout::Text(menu, "Subtitle", "灯　灭", 76, palette::BANNER_TEXT,
                                   static_cast<int>(TextAlignment::Center));
    layout::Place(subtitle->GetNode(), {0, 0}, {COLUMN_LEFT, 420}, {COLUMN_WIDTH, 100});
    Label* tagline = layout::Text(menu, "Tagline", "放灯夜之后，苏晚再也没有回来。", 32,
                                  palette::MIST, static_cast<int>(TextAlignment::Center));
    layout::Place(tagline->GetNode(), {0, 0}, {COLUMN_LEFT, 530}, {COLUMN_WIDTH, 48});
}

// Gives the button a size but no position: the caller puts it in a layout group or places it
// itself. The label stretches with the face, so a caller may also change the size afterwards, as
// the gallery button does.
Button* InkButton(Node* parent, std::string name, std::string text) {
    Image* face = ui::CreateImage(parent, std::move(name), palette::UNTINTED,
                                  "Arts/UI/StartMenu/ButtonFaceInk");
    face->Rect()->sizeDelta = {COLUMN_WIDTH, SECONDARY_HEIGHT};
    auto* button = face->GetNode()->AddComponent<Button>();
    button->targetGraphic = face;
    Label* label = layout::Text(face->GetNode(), "Text", std::move(text), 42, palette::MIST,
                                static_cast<int>(TextAlignment::Center));
    label->Rect()->StretchToParent();
    return button;
}

}  // namespace

// The templates are registered along with the scene because the builder passes on only their
// names; a name must be known by the time something is made from it.
void RegisterStartMenuScene() {
    RegisterFlowTemplates();
    RegisterStartMenuTemplates();
    RegisterPanelTemplates();
    RegisterPersistentManagersTemplate();
    SceneManager::Register(GAME_START_SCENE_NAME, BuildStartMenuScene);
}

void BuildStartMenuScene(Node* sceneRoot) {
    Node* cameraNode = sceneRoot->AddChild("Main Camera");
    cameraNode->AddComponent<OrthoCamera>()->backgroundColor = palette::NIGHT_SKY;

    Node* canvas = ui::CreateCanvas(sceneRoot, "MainCanvas");
    canvas->AddComponent<UIAdapter>();
    FullScreenPicture(canvas, "Background", BACKGROUND);
    FullScreenPicture(canvas, "Rain", "Arts/UI/StartMenu/Rain");
    FullScreenPicture(canvas, "Veil", "Arts/UI/StartMenu/Veil");

    // Configured before the menu wakes: waking makes the managers and reads the saves.
    Node* menuNode = ui::CreateRect(canvas, "StartMenu");
    menuNode->SetActive(false);
    RectTransform::Ensure(menuNode)->StretchToParent();
    BuildTitle(menuNode);

    Node* buttons = ui::CreateRect(menuNode, "Buttons");
    layout::Place(buttons, {0, 0}, {COLUMN_LEFT, BUTTONS_TOP}, {COLUMN_WIDTH, 420});
    // The stack sets its children one below the other in the order they are added, so the main
    // button has to be created before restart and exit.
    auto* stack = buttons->AddComponent<VerticalLayoutGroup>();
    stack->spacing = BUTTON_SPACING;

    Image* mainFace =
        ui::CreateImage(buttons, "MainButton", palette::UNTINTED, "Arts/UI/StartMenu/ButtonFace");
    mainFace->Rect()->sizeDelta = MAIN_BUTTON_SIZE;
    auto* mainButton = mainFace->GetNode()->AddComponent<Button>();
    mainButton->targetGraphic = mainFace;
    Image* icon =
        ui::CreateImage(mainFace->GetNode(), "Icon", palette::UNTINTED, START_GAME_SPRITE);
    icon->raycastTarget = false;
    icon->preserveAspect = true;
    // Centred vertically at the left: 44 to 136 across, with 18 units free above and below in the
    // 128 high face.
    layout::Place(icon->GetNode(), {0, 0.5f}, {44, 0}, {92, 92});
    Label* mainText = layout::Text(mainFace->GetNode(), "Text", StartMenuUI::START_GAME_TEXT, 56,
                                   palette::INK, static_cast<int>(TextAlignment::Center));
    // The text is centred between the insets, from 120 to 460, so its middle is at 290. Four
    // characters at size 56 span about 178 to 402 and clear the icon, which ends at 136.
    layout::Stretch(mainText->GetNode(), {0, 0}, {1, 1}, 120, 0, 60, 0);

    Button* restart = InkButton(buttons, "RestartButton", "重新开始");
    Button* exit = InkButton(buttons, "ExitButton", "退出游戏");

    auto* menu = menuNode->AddComponent<StartMenuUI>();
    menu->persistentManagersTemplate = PERSISTENT_MANAGERS_TEMPLATE;
    menu->modeSelectionTemplate = MODE_SELECTION_TEMPLATE;
    menu->videoPlayerTemplate = VIDEO_PLAYER_TEMPLATE;
    menu->savePanelTemplate = SAVE_PANEL_TEMPLATE;
    menu->mainUIRoot = canvas;
    menu->mainButton = mainButton;
    // This is the icon and not the button's face, so a change of sprite leaves the face as it is.
    menu->mainButtonImage = icon;
    menu->mainButtonText = mainText;
    menu->startGameSprite = START_GAME_SPRITE;
    menu->openSaveSprite = OPEN_SAVE_SPRITE;
    menu->restartButton = restart;
    menu->exitButton = exit;

    // A child of the menu rather than of the button stack, which would otherwise move it into the
    // column.
    Button* gallery = InkButton(menuNode, "EndingGalleryButton", "结局图鉴");
    // Anchored to the bottom right corner, so the offsets are negative: on a 1920×1080 canvas it
    // covers 1480 to 1780 across and 960 to 1056 down. This replaces the size InkButton gave it.
    layout::Place(gallery->GetNode(), {1, 1}, GALLERY_BUTTON_POSITION, GALLERY_BUTTON_SIZE);
    auto* opener = gallery->GetNode()->AddComponent<EndingGalleryOpener>();
    opener->button = gallery;
    opener->galleryTemplate = ENDING_GALLERY_TEMPLATE;
    // The click sound needs the audio manager, which the menu makes as it wakes.
    menuNode->SetActive(true);
    canvas->AddComponent<GlobalClickSound>();
    // The settings gear, over this scene and every later one; the volumes can be set
    // before a game runs.
    EnsurePersistentUI(sceneRoot);
    // The rain plays from the menu on; the game scene keeps it going.
    StartMusicBed();
}

}  // namespace lantern
