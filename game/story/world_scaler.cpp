#include "game/story/world_scaler.h"

#include <algorithm>

#include "engine/platform/screen.h"

namespace lantern {

namespace {
// The 1600×720 screen got its own, closer view of the maps (7 units instead of 10).
constexpr int SPECIAL_SCREEN_WIDTH = 1600;
constexpr int SPECIAL_SCREEN_HEIGHT = 720;
constexpr float SPECIAL_WORLD_HEIGHT = 7;
}  // namespace

void WorldScaler::Awake() {
    // Our camera is always orthographic, so taking it is all there is to do.
    if (!cam) cam = GetComponent<OrthoCamera>();
}

void WorldScaler::UpdateCameraSize() {
    OrthoCamera* camera = cam.Get();
    if (!camera) return;
    const int width = Screen::Width();
    const int height = Screen::Height();
    float worldHeight = referenceWorldHeight;
    if (width == SPECIAL_SCREEN_WIDTH && height == SPECIAL_SCREEN_HEIGHT)
        worldHeight = SPECIAL_WORLD_HEIGHT;
    const float half = worldHeight * 0.5f;
    // Single precision throughout, so sizes match the maps as laid out.
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    float size;
    if (w / h >= referenceScreenWidth / referenceScreenHeight)
        size = half / (h / referenceScreenHeight);  // at least as wide: height decides
    else
        size = half / (w / referenceScreenWidth);  // narrower: width decides
    camera->orthographicSize = std::max(size, half);
}

}  // namespace lantern
