// The settings: the gear at the bottom right of the persistent UI root, and the panel it
// opens, a paper sheet over a dimmed screen (a tap on it closes the panel) with the
// three volume sliders, each with its value in per cent, the reading settings beside
// them, and in the game the save, return-home and quit buttons below.
#include <cmath>

#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/text/format.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_factory.h"
#include "game/core/palette.h"
#include "game/core/persistent_ui.h"
#include "game/services/settings_button.h"
#include "game/services/settings_panel_ui.h"
#include "game/services/ui_adapter.h"
#include "game/templates/gear_corner.h"
#include "game/templates/panel_templates.h"
#include "game/templates/paper_widgets.h"
#include "game/templates/reading_settings_template.h"

namespace lantern {
namespace {

constexpr Vec2 SHEET_SIZE{1640, 900};
static_assert(SHEET_SIZE.x <= gear_corner::MAX_CENTRED_CARD_WIDTH,
              "the sheet would reach the gear");
constexpr float TITLE_TOP = 26;
constexpr float MARGIN = 60;
constexpr float HEADER_HEIGHT = 100;  // the rule under the title, at 106
constexpr Vec2 CLOSE_SIZE{110, 96};   // the backlog's
constexpr float ROWS_TOP = 150;
constexpr float ROW_STEP = 130;
constexpr float NAME_LEFT = 90;
constexpr float NAME_FONT_SIZE = 44;
constexpr float SLIDER_LEFT = 230;
constexpr Vec2 SLIDER_SIZE{
    420, 100};  // from x 376 to 796 on the canvas  // the whole height takes the finger
constexpr float TRACK_HEIGHT = 22;
constexpr Vec2 KNOB_SIZE{64, 64};
constexpr float VALUE_FONT_SIZE = 38;
constexpr float BUTTONS_BOTTOM = 56;
constexpr Vec2 BUTTON_SIZE{340, 120};
constexpr float BUTTON_GAP = 70;
// The reading section: the right column, its rows clear of the game's buttons.
constexpr Vec2 READING_ORIGIN{SHEET_SIZE.x - 60 - READING_SECTION_WIDTH, ROWS_TOP};
static_assert(READING_ORIGIN.y + READING_ROW_COUNT * READING_ROW_STEP <=
                  SHEET_SIZE.y - BUTTONS_BOTTOM - BUTTON_SIZE.y - 12,
              "the reading rows must stay above the game's buttons");
constexpr float BUTTON_FONT_SIZE = 42;
constexpr const char* KNOB = "Arts/UI/Panels/slider_knob";

// Shows a slider's value in per cent, following it whoever moved it.
class SliderPercentText : public Component {
public:
    Ref<Slider> slider;
    Ref<Label> text;

protected:
    // Polling also catches changes made through SetValueWithoutNotify, which a listener would
    // miss. The text is rewritten only when the rounded number changes: a move from 0.456 to 0.459
    // stays at 46.
    void Update() override {
        Slider* s = slider.Get();
        Label* t = text.Get();
        if (!s || !t) return;
        const int percent = static_cast<int>(std::lround(s->NormalizedValue() * 100));
        if (percent == shown_) return;
        shown_ = percent;
        t->SetText(FormatText("{0}", percent));
    }

private:
    // No percentage from 0 to 100 equals -1, so the first Update writes the text even for a slider
    // at 0.
    int shown_ = -1;
};

Slider* VolumeRow(Node* sheet, const char* sliderName, const char* name, int row) {
    const float top = ROWS_TOP + row * ROW_STEP;
    Label* label = ui::CreateLabel(sheet, std::string(sliderName) + "Name", name, NAME_FONT_SIZE);
    label->color = palette::INK;
    label->alignment = TextAlignment::Left;
    label->raycastTarget = false;
    label->Rect()->Place({0, 0}, {NAME_LEFT, top}, {150, SLIDER_SIZE.y});

    // A clear hit area the height of a finger, with the drawn track in its middle.
    Image* area = ui::CreateImage(sheet, sliderName, palette::CLEAR);
    area->Rect()->Place({0, 0}, {SLIDER_LEFT, top}, SLIDER_SIZE);
    Image* track = ui::CreateImage(area->GetNode(), "Track", palette::LIST_STRIP);
    track->raycastTarget = false;
    track->Rect()->SetAnchors({0, 0.5f}, {1, 0.5f});
    track->Rect()->sizeDelta = {0, TRACK_HEIGHT};
    Image* edge = ui::CreateImage(track->GetNode(), "Edge", palette::PAPER_RULE);
    edge->raycastTarget = false;
    edge->Rect()->StretchToParent(-2);
    edge->GetNode()->SetSiblingIndex(0);
    Image* fill = ui::CreateImage(track->GetNode(), "Fill", palette::ACCENT);
    fill->raycastTarget = false;
    fill->Rect()->StretchToParent();
    fill->Rect()->pivot = {0, 0.5f};
    Image* knob = ui::CreateImage(area->GetNode(), "Handle", palette::UNTINTED, KNOB);
    knob->raycastTarget = false;
    knob->Rect()->SetAnchors({1, 0.5f}, {1, 0.5f});
    knob->Rect()->sizeDelta = KNOB_SIZE;

    auto* slider = area->GetNode()->AddComponent<Slider>();
    slider->fillRect = fill->Rect();
    slider->handleRect = knob->Rect();
    slider->SetValueWithoutNotify(1);

    Label* value =
        ui::CreateLabel(sheet, std::string(sliderName) + "Value", "100", VALUE_FONT_SIZE);
    value->color = palette::PAPER_RULE;
    value->alignment = TextAlignment::Right;
    value->raycastTarget = false;
    value->Rect()->Place({0, 0}, {SLIDER_LEFT + SLIDER_SIZE.x + 20, top}, {100, SLIDER_SIZE.y});
    auto* percent = area->GetNode()->AddComponent<SliderPercentText>();
    percent->slider = slider;
    percent->text = value;
    return slider;
}

Node* BuildSettingsPanel(Node* parent) {
    Node* root = ui::CreateRect(parent, "SettingsPanel");
    root->SetActive(false);  // wired before the panel wakes
    RectTransform::Ensure(root)->StretchToParent();
    auto* panel = root->AddComponent<SettingsPanelUI>();

    Image* background = paper::Backdrop(root, "BackgroundButton");
    panel->backgroundButton = background->GetNode()->AddComponent<Button>();
    Node* sheet = paper::Sheet(root, "Sheet", SHEET_SIZE);
    Label* title = ui::CreateLabel(sheet, "Title", "设置", 54);
    title->color = palette::INK;
    title->alignment = TextAlignment::Center;
    title->raycastTarget = false;
    title->Rect()->Place({0.5f, 0}, {0, TITLE_TOP}, {600, 72});
    // The × as the backlog's and the gallery's, the way out a player looks for; Escape
    // presses it.
    panel->closeButton = paper::HeaderCloseAndRule(sheet, MARGIN, HEADER_HEIGHT, CLOSE_SIZE);

    panel->musicSlider = VolumeRow(sheet, "MusicSlider", "音乐", 0);
    panel->sfxSlider = VolumeRow(sheet, "SFXSlider", "音效", 1);
    panel->voiceSlider = VolumeRow(sheet, "VoiceSlider", "语音", 2);

    BuildReadingSettingsSection(sheet, READING_ORIGIN);
    Image* divider = ui::CreateImage(sheet, "SectionRule", palette::PAPER_RULE);
    divider->raycastTarget = false;
    divider->Rect()->Place({0, 0}, {READING_ORIGIN.x - 50, ROWS_TOP}, {3, 3 * ROW_STEP - 30});

    const float dx = BUTTON_SIZE.x + BUTTON_GAP;
    Button* save =
        paper::IconFaceButton(sheet, "OpenSavePanelButton", "存档", paper::PAPER_FACE, palette::INK,
                              BUTTON_FONT_SIZE, "Arts/UI/Panels/icon_save");
    RectTransform::Ensure(save->GetNode())->Place({0.5f, 1}, {-dx, -BUTTONS_BOTTOM}, BUTTON_SIZE);
    Button* home =
        paper::IconFaceButton(sheet, "ReturnHomeButton", "回到首页", paper::PAPER_FACE,
                              palette::INK, BUTTON_FONT_SIZE, "Arts/UI/Panels/icon_home");
    RectTransform::Ensure(home->GetNode())->Place({0.5f, 1}, {0, -BUTTONS_BOTTOM}, BUTTON_SIZE);
    Button* quit =
        paper::IconFaceButton(sheet, "QuitGameButton", "退出游戏", paper::PAPER_FACE, palette::INK,
                              BUTTON_FONT_SIZE, "Arts/UI/Panels/icon_quit");
    RectTransform::Ensure(quit->GetNode())->Place({0.5f, 1}, {dx, -BUTTONS_BOTTOM}, BUTTON_SIZE);
    panel->openSavePanelButton = save;
    panel->returnHomeButton = home;
    panel->quitGameButton = quit;
    panel->savePanelTemplate = SAVE_PANEL_TEMPLATE;
    panel->quitConfirmTemplate = CONFIRM_QUIT_TEMPLATE;
    panel->returnHomeConfirmTemplate = CONFIRM_RETURN_HOME_TEMPLATE;
    panel->sheet = RectTransform::Ensure(sheet->Parent());
    panel->gameButtonsHeight = BUTTON_SIZE.y + BUTTONS_BOTTOM;
    root->SetActive(true);
    return root;
}

Node* BuildPersistentUI(Node* parent) {
    Node* canvas = ui::CreateCanvas(parent, "PersistentUI", PersistentUI::SORTING_ORDER);
    canvas->SetActive(false);  // wired before its parts wake
    canvas->AddComponent<UIAdapter>();
    canvas->AddComponent<PersistentUI>();

    Image* gear =
        ui::CreateImage(canvas, "SettingsButton", palette::UNTINTED, "Arts/UI/Panels/gear_normal");
    // At the bottom right, on the bottom bar of the game: the one corner no screen uses
    // (gear_corner.h says what keeps it free).
    gear->Rect()->Place({1, 1}, gear_corner::GEAR_POSITION, gear_corner::GEAR_SIZE);
    auto* button = gear->GetNode()->AddComponent<Button>();
    button->targetGraphic = gear;
    auto* settings = gear->GetNode()->AddComponent<SettingsButton>();
    settings->settingsPanelTemplate = SETTINGS_PANEL_TEMPLATE;
    // The same picture the gear image is created with above; change both together, or the gear
    // starts with a look that is not its normal one.
    settings->normalIcon = "Arts/UI/Panels/gear_normal";
    settings->selectedIcon = "Arts/UI/Panels/gear_selected";
    canvas->SetActive(true);
    return canvas;
}

}  // namespace

void RegisterSettingsTemplates() {
    Templates::Register(SETTINGS_PANEL_TEMPLATE, BuildSettingsPanel);
    Templates::Register(PERSISTENT_UI_TEMPLATE, BuildPersistentUI);
}

void RegisterSavePanelTemplate();
void RegisterConfirmTemplates();

// Has to run before EnsurePersistentUI, which instantiates one of the paths registered here.
void RegisterPanelTemplates() {
    RegisterSavePanelTemplate();
    RegisterConfirmTemplates();
    RegisterSettingsTemplates();
}

// Can be called repeatedly: while an instance exists its node is returned as it is, and parent is
// ignored.
Node* EnsurePersistentUI(Node* parent) {
    if (PersistentUI* existing = PersistentUI::Instance()) return existing->GetNode();
    return Templates::Instantiate(PERSISTENT_UI_TEMPLATE, parent);
}

}  // namespace lantern
