/*
 * Builds a two-column block of settings, a name on the left and a line of buttons on the right,
 * straight into the caller's sheet. Each setting becomes a list of options pairing a test for "is
 * this the current value" with an action that sets it. Row lays the list out and hands every
 * button with its pair to the section component. The values themselves stay in ReadingSettings.
 */
#include "game/templates/reading_settings_template.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/comforts/reading_settings_section.h"
#include "game/core/palette.h"
#include "game/reading/reading_settings.h"
#include "game/templates/paper_widgets.h"

namespace lantern {
namespace {

constexpr float NAME_WIDTH = 200;
constexpr float NAME_FONT_SIZE = 40;
constexpr float CHOICE_HEIGHT = 88;  // a finger: 44 pixels at 960×540
constexpr float CHOICE_GAP = 12;
constexpr float CHOICE_FONT_SIZE = 34;

// The state is a question to ask again, not a stored flag, so an option cannot go stale when the
// setting changes elsewhere.
struct Option {
    std::string name;
    std::function<bool()> isCurrent;
    std::function<void()> choose;
};

void Row(ReadingSettingsSection* section, Node* sheet, Vec2 origin, int row, const char* key,
         const char* name, const std::vector<Option>& options) {
    const float top = origin.y + row * READING_ROW_STEP;
    Label* label = ui::CreateLabel(sheet, std::string(key) + "Name", name, NAME_FONT_SIZE);
    label->color = palette::INK;
    label->alignment = TextAlignment::Left;
    label->raycastTarget = false;
    label->Rect()->Place({0, 0}, {origin.x, top}, {NAME_WIDTH, CHOICE_HEIGHT});

    // The buttons share what the name column leaves, 740 - 200 = 540: two options get (540 - 12) /
    // 2 = 264 each, three get (540 - 24) / 3 = 172.
    const float room = READING_SECTION_WIDTH - NAME_WIDTH;
    const float width = (room - CHOICE_GAP * static_cast<float>(options.size() - 1)) /
                        static_cast<float>(options.size());
    for (size_t i = 0; i < options.size(); ++i) {
        Button* button =
            paper::FaceButton(sheet, std::string(key) + std::to_string(i), options[i].name,
                              paper::PAPER_FACE, palette::INK, CHOICE_FONT_SIZE);
        const float left = origin.x + NAME_WIDTH + static_cast<float>(i) * (width + CHOICE_GAP);
        RectTransform::Ensure(button->GetNode())
            ->Place({0, 0}, {left, top}, {width, CHOICE_HEIGHT});
        // No listener is attached here; the section receives the button and both callbacks
        // together.
        section->choices.push_back({button, options[i].isCurrent, options[i].choose});
    }
}

// Off comes first, so index 0 in the button names means off.
std::vector<Option> OnOff(bool (*get)(), void (*set)(bool)) {
    return {{"关", [get] { return !get(); }, [set] { set(false); }},
            {"开", [get] { return get(); }, [set] { set(true); }}};
}

}  // namespace

ReadingSettingsSection* BuildReadingSettingsSection(Node* sheet, Vec2 origin) {
    auto* section = sheet->AddComponent<ReadingSettingsSection>();
    section->normalFace = paper::PAPER_FACE;
    section->selectedFace = paper::BROWN_FACE;
    section->normalText = palette::INK;
    section->selectedText = palette::BANNER_TEXT;

    std::vector<Option> speeds;
    for (const TextSpeedStep& step : TEXT_SPEEDS) {
        // A local copy lets the lambdas capture the value itself, since they outlive this loop.
        const TextSpeed speed = step.speed;
        speeds.push_back({step.name, [speed] { return ReadingSettings::Speed() == speed; },
                          [speed] { ReadingSettings::SetSpeed(speed); }});
    }
    Row(section, sheet, origin, 0, "TextSpeed", "文字速度", speeds);
    std::vector<Option> sizes;
    for (const TextSizeStep& step : TEXT_SIZES) {
        const TextSize size = step.size;
        sizes.push_back({step.name, [size] { return ReadingSettings::Size() == size; },
                         [size] { ReadingSettings::SetSize(size); }});
    }
    Row(section, sheet, origin, 1, "TextSize", "字号", sizes);
    Row(section, sheet, origin, 2, "AutoAdvance", "自动播放",
        OnOff(&ReadingSettings::AutoAdvance, &ReadingSettings::SetAutoAdvance));
    Row(section, sheet, origin, 3, "SkipSeen", "跳过已读",
        OnOff(&ReadingSettings::SkipSeen, &ReadingSettings::SetSkipSeen));
    // Row numbers run from 0, so a row added after this one must also raise READING_ROW_COUNT,
    // which the settings panel uses to check the height.
    Row(section, sheet, origin, 4, "ReducedMotion", "减少动态",
        OnOff(&ReadingSettings::ReducedMotion, &ReadingSettings::SetReducedMotion));
    return section;
}

}  // namespace lantern
