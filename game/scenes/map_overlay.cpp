#include "game/scenes/map_overlay.h"

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/core/palette.h"
#include "game/scenes/game_scene_file.h"
#include "game/story/location.h"
#include "game/story/place_names.h"
#include "game/story/sub_map_return.h"
#include "game/templates/layout_helpers.h"

namespace lantern {
namespace {

// Canvas units (1080 high): 17 pixels on a 960×540 window, 23 on a 1600×720 phone.
constexpr float NAME_FONT_SIZE = 34;
constexpr Vec2 NAME_PADDING{18, 8};
// The name's centre sits this far above the bottom edge of the place's picture, in
// world units, so it reads as the place's signboard rather than a word on the road.
constexpr float NAME_RISE = 0.12f;
constexpr PlaceNames::Look OPEN_LOOK{palette::MAP_NAME_PLATE, palette::PARCHMENT};
constexpr PlaceNames::Look LOCKED_LOOK{palette::MAP_NAME_PLATE_LOCKED, palette::HINT_GREY};
// Beside the mode icon at the top left, level with it.
constexpr Vec2 RETURN_POSITION{164, 48};
constexpr Vec2 RETURN_SIZE{200, 80};
constexpr float RETURN_FONT_SIZE = 38;

}  // namespace

Node* BuildMapOverlay(Node* canvas) {
    Node* overlay = ui::CreateRect(canvas, MAP_OVERLAY_NODE);
    overlay->GetComponent<RectTransform>()->StretchToParent();
    auto* names = overlay->AddComponent<PlaceNames>();
    names->open = OPEN_LOOK;
    names->locked = LOCKED_LOOK;

    // In the orange of the game's other buttons, so it reads as one over any map.
    Button* back =
        layout::TextButton(overlay, "SubMapReturn", SUB_MAP_RETURN_TEXT, RETURN_FONT_SIZE);
    layout::Place(back->GetNode(), {0, 0}, RETURN_POSITION, RETURN_SIZE);
    back->GetNode()->SetActive(false);
    overlay->AddComponent<SubMapReturn>()->button = back;
    return overlay;
}

void AddPlaceName(Node* overlay, const SceneLocationData& spec, Location* place) {
    auto* names = overlay ? overlay->GetComponent<PlaceNames>() : nullptr;
    if (!names || !place) return;
    Button* button =
        ui::CreateButton(overlay, spec.locationName, spec.locationName, NAME_FONT_SIZE);
    // The look is the place's own (open or locked), never the button's dimmed one.
    button->disabledColor = palette::UNTINTED;
    Node* node = button->GetNode();
    auto* label = node->FindChild("Text")->GetComponent<Label>();
    label->wordWrap = false;
    label->raycastTarget = false;
    const Vec2 text = label->TextSize();
    layout::Place(node, {0, 0}, {0, 0}, text + NAME_PADDING * 2);
    node->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};

    const float height = spec.size.size() >= 2 ? spec.size[1] : 1.5f;
    names->Add(
        {place, node, button->GetComponent<Image>(), label, button, {0, -height / 2 + NAME_RISE}});
}

}  // namespace lantern
