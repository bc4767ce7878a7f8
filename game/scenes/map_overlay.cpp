#include "game/scenes/map_overlay.h"

#include <algorithm>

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
constexpr float NAME_TAP_SIZE = 88;  // a finger: 44 pixels at 960×540
// The name's centre sits this far above the bottom edge of the place's picture, in
// world units, so it reads as the place's signboard rather than a word on the road.
constexpr float NAME_RISE = 0.12f;
constexpr PlaceNames::Look OPEN_LOOK{palette::MAP_NAME_PLATE, palette::PARCHMENT};
constexpr PlaceNames::Look LOCKED_LOOK{palette::MAP_NAME_PLATE_LOCKED, palette::HINT_GREY};
// Beside the mode icon at the top left, level with it; a finger tall (44 pixels at
// 960×540).
constexpr Vec2 RETURN_POSITION{164, 44};
constexpr Vec2 RETURN_SIZE{200, 88};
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
    const Vec2 plateSize = label->TextSize() + NAME_PADDING * 2;
    // The plate is drawn as large as its name, at the bottom of the button, which takes a
    // finger's height upwards over the place's own picture (below it, the button would
    // reach a neighbour's).
    const Vec2 tapSize{std::max(plateSize.x, NAME_TAP_SIZE), std::max(plateSize.y, NAME_TAP_SIZE)};
    Image* plate = ui::CreateImage(node, "Plate");
    plate->raycastTarget = false;
    layout::Place(plate->GetNode(), {0.5f, 1}, {0, 0}, plateSize);
    plate->GetNode()->SetSiblingIndex(0);  // under the name
    RectTransform* text = label->Rect();
    text->SetAnchors({0, 1}, {1, 1});
    text->pivot = {0.5f, 1};
    text->anchoredPosition = {0, 0};
    text->sizeDelta = {0, plateSize.y};
    button->targetGraphic = plate;
    if (auto* hit = node->GetComponent<Image>()) hit->color = palette::CLEAR;
    layout::Place(node, {0, 0}, {0, 0}, tapSize);
    // The name's position is the plate's centre.
    node->GetComponent<RectTransform>()->pivot = {0.5f, 1 - plateSize.y / 2 / tapSize.y};

    const float height = spec.size.size() >= 2 ? spec.size[1] : 1.5f;
    names->Add({place, node, plate, label, button, {0, -height / 2 + NAME_RISE}});
}

}  // namespace lantern
