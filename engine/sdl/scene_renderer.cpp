#include "engine/sdl/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/sdl/glyph_atlas.h"
#include "engine/sdl/texture_cache.h"
#include "engine/sdl/video_textures.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ortho_camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/video_image.h"

namespace lantern {

namespace {
SDL_Color ToSdl(Color c) {
    auto channel = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}
}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, TextureCache& textures, GlyphAtlas* glyphs)
    : renderer_(renderer),
      textures_(textures),
      glyphs_(glyphs),
      videoTextures_(std::make_unique<VideoTextures>(renderer)) {
    white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (white_) {
        uint32_t pixel = 0xFFFFFFFF;
        SDL_UpdateTexture(white_, nullptr, &pixel, 4);
        SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
    }
}

SceneRenderer::~SceneRenderer() {
    if (white_) SDL_DestroyTexture(white_);
}

void SceneRenderer::DrawFrame() {
    videoTextures_->Prune();
    DrawWorld();
    Canvas::CollectRoots(canvases_);
    for (Canvas* canvas : canvases_)
        DrawUiTree(canvas->GetNode(), canvas->ScaleFactor());
    Flush();
}

void SceneRenderer::DrawWorld() {
    OrthoCamera* camera = OrthoCamera::Main();
    SDL_Color bg = ToSdl(camera ? camera->backgroundColor : Color{0, 0, 0, 1});
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);
    Runtime* runtime = Runtime::Current();
    if (!camera || !runtime) return;
    sprites_.clear();
    runtime->SceneRoot()->GetComponentsInChildren<SpriteRenderer>(sprites_);
    runtime->PersistentRoot()->GetComponentsInChildren<SpriteRenderer>(sprites_);
    sorted_.clear();
    for (std::size_t i = 0; i < sprites_.size(); ++i)
        sorted_.push_back({sprites_[i]->sortingOrder, static_cast<int>(i), sprites_[i]});
    // Sequence breaks ties, so equal orders keep tree order without a stable sort's buffer.
    std::sort(sorted_.begin(), sorted_.end(), [](const SortedSprite& a, const SortedSprite& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    float ppu = camera->PixelsPerUnit();
    for (const SortedSprite& s : sorted_) {
        SpriteRenderer* sprite = s.sprite;
        if (!sprite->IsActiveAndEnabled() || sprite->sprite.empty() || sprite->color.a <= 0)
            continue;
        const TextureCache::Entry& entry = textures_.Get(sprite->sprite);
        if (!entry.texture) continue;
        Node* node = sprite->GetNode();
        Vec2 size = sprite->size;
        if (size.x <= 0 || size.y <= 0)
            size = {entry.width / SpriteRenderer::PIXELS_PER_UNIT,
                    entry.height / SpriteRenderer::PIXELS_PER_UNIT};
        Vec3 position = node->WorldPosition();
        Vec3 scale = node->WorldScale();
        Vec2 center = camera->WorldToScreen({position.x, position.y});
        Affine toScreen = Affine::Translate(center) * Affine::RotateDegrees(node->localRotation) *
                          Affine::Scale({ppu * scale.x, ppu * scale.y});
        Quad(entry.texture, toScreen, {-size.x / 2, -size.y / 2, size.x, size.y}, {0, 0, 1, 1},
             sprite->color);
    }
}

void SceneRenderer::DrawUiTree(Node* node, float canvasScale) {
    if (!node->ActiveInHierarchy()) return;
    for (std::size_t i = 0; i < node->ComponentCount(); ++i) {
        Component* c = node->ComponentAt(i);
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* image = dynamic_cast<Image*>(c)) {
            DrawImage(*image, canvasScale);
        } else if (auto* label = dynamic_cast<Label*>(c)) {
            DrawLabel(*label, canvasScale);
        } else if (auto* video = dynamic_cast<VideoImage*>(c)) {
            DrawVideo(*video, canvasScale);
        }
    }
    for (std::size_t i = 0; i < node->ChildCount(); ++i)
        DrawUiTree(node->Child(i), canvasScale);
}

void SceneRenderer::DrawImage(const Image& image, float canvasScale) {
    RectTransform* rect = image.Rect();
    Color color = image.DrawColor();
    if (!rect || color.a <= 0) return;
    Affine toScreen = Affine::Scale({canvasScale, canvasScale}) * rect->LocalToCanvas();
    Rect local = rect->LocalRect();
    if (image.sprite.empty()) {
        Quad(white_, toScreen, local, {0, 0, 1, 1}, color);
        return;
    }
    const TextureCache::Entry& entry = textures_.Get(image.sprite);
    if (!entry.texture) return;
    if (image.preserveAspect && entry.width > 0 && entry.height > 0 && local.height > 0) {
        float pictureAspect = static_cast<float>(entry.width) / entry.height;
        float rectAspect = local.width / local.height;
        Vec2 c = local.Center();
        if (pictureAspect > rectAspect) {
            local.height = local.width / pictureAspect;
        } else {
            local.width = local.height * pictureAspect;
        }
        local.x = c.x - local.width / 2;
        local.y = c.y - local.height / 2;
    }
    Quad(entry.texture, toScreen, local, {0, 0, 1, 1}, color);
}

void SceneRenderer::DrawLabel(const Label& label, float canvasScale) {
    RectTransform* rect = label.Rect();
    Color base = label.DrawColor();
    if (!rect || !glyphs_ || base.a <= 0) return;
    const auto& chars = label.Characters();
    int count = label.VisibleCount();
    if (count == 0) return;
    Affine toScreen = Affine::Scale({canvasScale, canvasScale}) * rect->LocalToCanvas();
    float pixelsPerUnit = toScreen.ScaleFactors().y;
    Rect local = rect->LocalRect();
    constexpr float page = GlyphAtlas::PAGE_SIZE;
    for (int i = 0; i < count; ++i) {
        const LaidOutChar& ch = chars[i];
        int pixels = static_cast<int>(std::lround(ch.style.size * pixelsPerUnit));
        const GlyphAtlas::Glyph* glyph = glyphs_->Get(ch.style.codepoint, ch.style.bold, pixels);
        if (!glyph) continue;
        float unitsPerPixel = ch.style.size / static_cast<float>(pixels);
        float baseline = ch.position.y + glyphs_->Ascent(ch.style.size);
        float top = baseline - glyphs_->BitmapAscent(ch.style.bold, pixels) * unitsPerPixel;
        Rect quad{local.x + ch.position.x, local.y + top, glyph->source.w * unitsPerPixel,
                  glyph->source.h * unitsPerPixel};
        Rect uv{glyph->source.x / page, glyph->source.y / page, glyph->source.w / page,
                glyph->source.h / page};
        Color color = base;
        if (ch.style.hasColor) {
            color = ch.style.color;
            color.a *= base.a;
        }
        Quad(glyphs_->Page(glyph->page), toScreen, quad, uv, color);
    }
}

void SceneRenderer::Quad(SDL_Texture* texture, const Affine& toScreen, const Rect& local,
                         const Rect& uv, Color color) {
    if (!texture) return;
    if (texture != batchTexture_) {
        Flush();
        batchTexture_ = texture;
    }
    SDL_Color c = ToSdl(color);
    int first = static_cast<int>(vertices_.size());
    const Vec2 corners[4] = {local.Min(),
                             {local.x + local.width, local.y},
                             local.Max(),
                             {local.x, local.y + local.height}};
    const SDL_FPoint tex[4] = {{uv.x, uv.y},
                               {uv.x + uv.width, uv.y},
                               {uv.x + uv.width, uv.y + uv.height},
                               {uv.x, uv.y + uv.height}};
    for (int k = 0; k < 4; ++k) {
        Vec2 p = toScreen.Apply(corners[k]);
        vertices_.push_back({{p.x, p.y}, c, tex[k]});
    }
    for (int k : {0, 1, 2, 0, 2, 3})
        indices_.push_back(first + k);
}

void SceneRenderer::Flush() {
    if (!indices_.empty() && batchTexture_) {
        SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(),
                           static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
    }
    vertices_.clear();
    indices_.clear();
    batchTexture_ = nullptr;
}

}  // namespace lantern
