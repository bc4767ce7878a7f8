/*
 * Converts between screen pixels and world units around the camera's position, with one scale for
 * both axes taken from the surface height.
 */
#include "engine/ui/ortho_camera.h"

#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/platform/screen.h"

namespace lantern {

Vec2 OrthoCamera::Position() const {
    Vec3 p = GetNode() ? GetNode()->WorldPosition() : Vec3{};
    return {p.x, p.y};
}

float OrthoCamera::PixelsPerUnit() const {
    // The floor keeps a zero or negative size from dividing by zero or flipping the view.
    float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
    return static_cast<float>(Screen::SurfaceHeight()) / (2 * size);
}

Vec2 OrthoCamera::ScreenToWorld(Vec2 screen) const {
    float ppu = PixelsPerUnit();
    Vec2 center = Screen::SurfaceSize() * 0.5f;
    Vec2 at = Position();
    // Screen y grows downwards, hence the minus. At 1920x1080, size 5 and camera at the origin,
    // the scale is 108 and (1068, 432) becomes (1, 1).
    return {at.x + (screen.x - center.x) / ppu, at.y - (screen.y - center.y) / ppu};
}

Vec2 OrthoCamera::WorldToScreen(Vec2 world) const {
    float ppu = PixelsPerUnit();
    Vec2 center = Screen::SurfaceSize() * 0.5f;
    Vec2 at = Position();
    return {center.x + (world.x - at.x) * ppu, center.y - (world.y - at.y) * ppu};
}

OrthoCamera* OrthoCamera::Main() {
    Runtime* runtime = Runtime::Current();
    if (!runtime) return nullptr;
    // The scene comes first, so its camera wins over a persistent one.
    for (Node* root : {runtime->SceneRoot(), runtime->PersistentRoot()}) {
        auto* camera = root->GetComponentInChildren<OrthoCamera>();
        if (camera && camera->IsActiveAndEnabled()) return camera;
    }
    return nullptr;
}

}  // namespace lantern
