// The scene renderer's part for videos: the current picture of a VideoImage, fitted
// inside its rect with the picture's proportions over bars of the image's colour.
#include "engine/sdl/scene_renderer.h"
#include "engine/sdl/video_textures.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/video_image.h"

namespace lantern {

void SceneRenderer::DrawVideo(const VideoImage& image, float canvasScale) {
    RectTransform* rect = image.Rect();
    Color tint = image.DrawColor();
    if (!rect || tint.a <= 0) return;
    Affine toScreen = Affine::Scale({canvasScale, canvasScale}) * rect->LocalToCanvas();
    Rect local = rect->LocalRect();
    Color bars = image.barColor;
    bars.a *= tint.a;
    if (bars.a > 0) Quad(nullptr, toScreen, local, {0, 0, 1, 1}, bars);
    SDL_Texture* texture = videoTextures_->Get(image.picture);
    if (!texture || local.height <= 0) return;
    const VideoFrame& frame = image.picture->frame;
    const float pictureAspect = static_cast<float>(frame.width) / frame.height;
    const Vec2 c = local.Center();
    if (pictureAspect > local.width / local.height) {
        local.height = local.width / pictureAspect;
    } else {
        local.width = local.height * pictureAspect;
    }
    local.x = c.x - local.width / 2;
    local.y = c.y - local.height / 2;
    Quad(texture, toScreen, local, {0, 0, 1, 1}, tint);
}

}  // namespace lantern
