#include "game/story/torch_beam_controller.h"

#include <cmath>
#include <numbers>

#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ortho_camera.h"
#include "engine/ui/rect_transform.h"

namespace lantern {

void TorchBeamController::Awake() {
    beamRect = GetNode()->GetComponent<RectTransform>();
    if (RectTransform* rect = beamRect.Get()) originalBeamSize = rect->Size();
    if (!parentCanvas) {
        if (Node* parent = GetNode()->Parent())
            if (RectTransform* rect = parent->GetComponent<RectTransform>())
                parentCanvas = rect->RootCanvas();
    }
}

RectTransform* TorchBeamController::BeamRect() const {
    return beamRect.Get();
}

Vec2 TorchBeamController::Normalized(Vec2 v) {
    const float length = std::hypot(v.x, v.y);
    if (length <= MIN_DIRECTION_LENGTH) return {0, 0};
    return v * (1.0f / length);
}

float TorchBeamController::ScreenAngleDegrees(Vec2 screenDirection) {
    // Screen y grows downwards; counter-clockwise on screen is towards smaller y.
    // 0 - y, not -y: a level heading left turns by 180, never by -180.
    return std::atan2(0.0f - screenDirection.y, screenDirection.x) * 180.0f /
           std::numbers::pi_v<float>;
}

void TorchBeamController::UpdateBeam() {
    Node* torch = torchWorldTransform.Get();
    Canvas* canvas = parentCanvas.Get();
    RectTransform* rect = beamRect.Get();
    if (!torch || !canvas || !rect) return;
    // The UI roots are drawn over the screen without a camera of their own; the world
    // is seen through the main camera.
    const OrthoCamera* camera = OrthoCamera::Main();
    if (!camera) return;
    if (auto* picture = GetNode()->GetComponent<Graphic>())
        picture->SetEnabled(torch->ActiveInHierarchy());

    const Vec3 at = torch->WorldPosition();
    const Vec2 torchAt{at.x, at.y};
    const Vec2 p = camera->WorldToScreen(torchAt);

    // The torch's screen point in the frame of the beam's parent rect, then the pivot
    // offset that puts the beam's pivot there.
    Node* parentNode = GetNode()->Parent();
    RectTransform* parent = parentNode ? parentNode->GetComponent<RectTransform>() : nullptr;
    Vec2 local = canvas->ScreenToCanvas(p);
    Rect parentRect{0, 0, canvas->Size().x, canvas->Size().y};
    if (parent) {
        Affine toParent;
        if (!parent->LocalToCanvas().Invert(toParent)) return;
        local = toParent.Apply(local);
        parentRect = parent->LocalRect();
    }
    const Vec2 lo{parentRect.x + rect->anchorMin.x * parentRect.width,
                  parentRect.y + rect->anchorMin.y * parentRect.height};
    const Vec2 hi{parentRect.x + rect->anchorMax.x * parentRect.width,
                  parentRect.y + rect->anchorMax.y * parentRect.height};
    const Vec2 reference{Lerp(lo.x, hi.x, rect->pivot.x), Lerp(lo.y, hi.y, rect->pivot.y)};
    rect->anchoredPosition = local - reference;

    const Vec2 d = Normalized(torchDirection);
    const Vec2 q = camera->WorldToScreen(torchAt + d);
    GetNode()->localRotation = ScreenAngleDegrees(Normalized(q - p));

    const Vec2 size{originalBeamSize.x * beamWidthScale, originalBeamSize.y * beamLengthScale};
    // sizeDelta is what the size adds to the anchors' span.
    rect->sizeDelta = size - (hi - lo);
}

}  // namespace lantern
