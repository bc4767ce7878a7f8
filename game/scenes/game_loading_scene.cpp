/*
 * Builds the loading screen in code: a camera, then one canvas whose children are created from
 * back to front, then the controller that works on them. The builder lays out only the starting
 * state, with an empty tip and an empty bar, and hands those two elements to the controller. The
 * builder must be registered before the scene can be loaded by name.
 */
#include "game/scenes/game_loading_scene.h"

#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ortho_camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/core/loading_bridge.h"
#include "game/core/palette.h"
#include "game/flow/loading_scene_controller.h"
#include "game/services/ui_adapter.h"

namespace lantern {

void RegisterGameLoadingScene() {
    SceneManager::Register(GAME_LOADING_SCENE_NAME, BuildGameLoadingScene);
}

void BuildGameLoadingScene(Node* sceneRoot) {
    Node* cameraNode = sceneRoot->AddChild("Main Camera");
    cameraNode->AddComponent<OrthoCamera>()->backgroundColor = palette::END_NIGHT;

    Node* canvas = ui::CreateCanvas(sceneRoot, "LoadingCanvas");
    canvas->AddComponent<UIAdapter>();
    Image* backdrop = ui::CreateImage(canvas, "Backdrop", palette::END_NIGHT);
    backdrop->Rect()->StretchToParent();

    Image* lamp = ui::CreateImage(canvas, "Lamp", palette::UNTINTED, "Arts/Showcase/lantern");
    lamp->preserveAspect = true;
    lamp->raycastTarget = false;
    lamp->Rect()->Place({0.5f, 0}, {0, 150}, {220, 290});

    // The tip sits on a plain dark field, large and short-lined, so it can be read in
    // the two seconds it is guaranteed.
    Label* tip = ui::CreateLabel(canvas, "TipText", "", 50);
    tip->color = palette::END_TEXT;
    tip->alignment = TextAlignment::Center;
    tip->raycastTarget = false;
    tip->Rect()->Place({0.5f, 0}, {0, 500}, {1320, 300});

    Label* caption = ui::CreateLabel(canvas, "Caption", "檐水镇 · 灯还亮着", 32);
    caption->color = palette::AD_FINE_PRINT;
    caption->alignment = TextAlignment::Center;
    caption->raycastTarget = false;
    // Anchor y 1 is the bottom edge and y grows downwards, so -150 places the caption 50 units
    // above the bar's -100.
    caption->Rect()->Place({0.5f, 1}, {0, -150}, {800, 50});

    Image* track = ui::CreateImage(canvas, "Progress", palette::LOADING_TRACK);
    track->raycastTarget = false;
    track->Rect()->Place({0.5f, 1}, {0, -100}, {900, 8});
    Image* fill = ui::CreateImage(track->GetNode(), "Fill", palette::LANTERN_GOLD);
    fill->raycastTarget = false;
    fill->Rect()->StretchToParent();
    // Must follow the stretch, which would set this anchor back to the full track. With both x
    // anchors at 0 the fill has no width; an x of 0.5 here would make it 450 of the track's 900
    // units.
    fill->Rect()->anchorMax = {0, 1};

    auto* controller = canvas->AddComponent<LoadingSceneController>();
    controller->tipText = tip;
    controller->progressFill = fill->Rect();
}

}  // namespace lantern
