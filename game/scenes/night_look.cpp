/*
 * Builds the night layers from the scene file's data and hands them to a DayNightController. The
 * mask and the beam are UI images under one look node, while the torch is a plain node on its map,
 * which the beam's controller gets as its world transform. The beam is optional, so the day-night
 * controller may receive a null beam. Both controllers are configured while their nodes are
 * inactive.
 */
#include "game/scenes/night_look.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/ui_factory.h"
#include "game/scenes/game_scene_file.h"
#include "game/story/day_night_controller.h"
#include "game/story/torch_beam_controller.h"

namespace lantern {
namespace {

// Neither layer may take a tap meant for a location below it.
Image* CreateOverlay(Node* parent, const char* name, Color color, std::string picture) {
    Image* image = ui::CreateImage(parent, name, color, std::move(picture));
    image->raycastTarget = false;
    return image;
}

// An empty text silently keeps the dark blue default, while an unreadable one is reported as well.
// Alpha is forced to 1 whatever the text says, as the strength of the night is given separately by
// nightAlpha.
Color MaskColor(const std::string& text) {
    Color color{0.03f, 0.04f, 0.09f, 1};
    if (!text.empty() && !ParseHexColor(text, color)) Log::Warning("夜色遮罩颜色无效：" + text);
    color.a = 1;
    return color;
}

// The torch and its beam; none without a torch position, a picture or the torch's map.
Node* BuildTorchBeam(Node* look, const std::map<std::string, Node*, std::less<>>& maps,
                     const SceneNightLookData& spec) {
    // No position or no picture means that the scene has no torch, so this is silent; a map name
    // that matches nothing is logged instead.
    if (spec.torchPosition.size() < 2 || spec.beamPicture.empty()) return nullptr;
    auto map = maps.find(spec.torchMap);
    if (map == maps.end()) {
        Log::Warning("火把所在地图不存在：" + spec.torchMap);
        return nullptr;
    }
    Node* torch = map->second->AddChild("Torch");
    // The position is local to the map's node, so the torch follows its map when that moves.
    torch->localPosition = {spec.torchPosition[0], spec.torchPosition[1], 0};

    Image* beam = CreateOverlay(look, "TorchBeam", {1, 1, 1, 1}, spec.beamPicture);
    Node* node = beam->GetNode();
    // Hidden by day; configured before it first wakes, when it takes its size.
    node->SetActive(false);
    // Fewer than two numbers give the default size: a beamSize of {800} still yields 560 by 300.
    const Vec2 size =
        spec.beamSize.size() >= 2 ? Vec2(spec.beamSize[0], spec.beamSize[1]) : Vec2(560, 300);
    // The torch end is the middle of the picture's left edge.
    auto* rect = node->GetComponent<RectTransform>();
    rect->Place({0.5f, 0.5f}, {0, 0}, size);
    // With the pivot on that edge, a beam 560 wide reaches from 0 to 560 along its own x axis, and
    // turning or scaling it leaves the torch end in place.
    rect->pivot = {0, 0.5f};
    auto* controller = node->AddComponent<TorchBeamController>();
    controller->torchWorldTransform = torch;
    if (spec.torchDirection.size() >= 2)
        controller->torchDirection = {spec.torchDirection[0], spec.torchDirection[1]};
    controller->beamLengthScale = spec.beamLengthScale;
    controller->beamWidthScale = spec.beamWidthScale;
    return node;
}

}  // namespace

void BuildNightLook(Node* sceneRoot, Node* canvas,
                    const std::map<std::string, Node*, std::less<>>& maps,
                    const SceneNightLookData& spec) {
    Node* look = ui::CreateRect(canvas, NIGHT_LOOK_NODE);
    look->SetAsFirstSibling();
    look->GetComponent<RectTransform>()->StretchToParent();

    Image* mask = CreateOverlay(look, "DarkMask", MaskColor(spec.maskColor), {});
    mask->GetComponent<RectTransform>()->StretchToParent();
    mask->SetEnabled(false);
    Node* beam = BuildTorchBeam(look, maps, spec);

    Node* node = sceneRoot->AddChild("DayNightController");
    // The node sleeps while the controller gets its mask, beam and alpha, so the controller wakes
    // with all of them set.
    node->SetActive(false);
    auto* controller = node->AddComponent<DayNightController>();
    controller->darkMaskImage = mask;
    controller->torchBeamObject = beam;
    controller->nightAlpha = spec.nightAlpha;
    node->SetActive(true);
}

}  // namespace lantern
