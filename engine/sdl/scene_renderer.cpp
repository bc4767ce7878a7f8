#include "engine/sdl/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/platform/screen.h"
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
      videoTextures_(std::make_unique<VideoTextures>(renderer)) {}

SceneRenderer::~SceneRenderer() = default;

bool SceneRenderer::Frame::SameAs(const Frame& other) const {
    auto sameColor = [](SDL_Color x, SDL_Color y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    };
    if (!sameColor(clear, other.clear) || batches != other.batches ||
        vertices.size() != other.vertices.size())
        return false;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const SDL_Vertex &x = vertices[i], &y = other.vertices[i];
        if (x.position.x != y.position.x || x.position.y != y.position.y ||
            x.tex_coord.x != y.tex_coord.x || x.tex_coord.y != y.tex_coord.y ||
            !sameColor(x.color, y.color))
            return false;
    }
    return true;
}

bool SceneRenderer::RecordFrame() {
    frame_.Clear();
    videoTextures_->Prune();
    DrawWorld();
    Canvas::CollectRoots(canvases_);
    for (Canvas* canvas : canvases_)
        DrawUiTree(canvas->GetNode(), canvas->ScaleFactor());
    return !drawnValid_ || !frame_.SameAs(drawn_);
}

void SceneRenderer::SubmitFrame() {
    SDL_SetRenderDrawColor(renderer_, frame_.clear.r, frame_.clear.g, frame_.clear.b, 255);
    SDL_RenderClear(renderer_);
    for (const Batch& batch : frame_.batches) {
        int quads = batch.vertexCount / 4;
        // One index list serves every batch: quad k is vertices 4k … 4k+3.
        for (int k = static_cast<int>(indices_.size()) / 6; k < quads; ++k) {
            for (int corner : {0, 1, 2, 0, 2, 3})
                indices_.push_back(4 * k + corner);
        }
        SDL_RenderGeometry(renderer_, batch.texture, &frame_.vertices[batch.firstVertex],
                           batch.vertexCount, indices_.data(), quads * 6);
    }
    std::swap(frame_, drawn_);
    drawnValid_ = true;
}

void SceneRenderer::DrawFrame() {
    RecordFrame();
    SubmitFrame();
}

void SceneRenderer::DrawWorld() {
    OrthoCamera* camera = OrthoCamera::Main();
    frame_.clear = ToSdl(camera ? camera->backgroundColor : Color{0, 0, 0, 1});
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
        Quad(nullptr, toScreen, local, {0, 0, 1, 1}, color);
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
    // Only the lines that reach the screen are looked at, so a label of megabytes costs
    // what its visible lines cost.
    int first = 0, end = count;
    Affine toLocal;
    if (toScreen.Invert(toLocal)) {
        float top = INFINITY, bottom = -INFINITY;
        const Vec2 corners[4] = {{0, 0},
                                 {static_cast<float>(Screen::SurfaceWidth()), 0},
                                 Screen::SurfaceSize(),
                                 {0, static_cast<float>(Screen::SurfaceHeight())}};
        for (Vec2 corner : corners) {
            float y = toLocal.Apply(corner).y - local.y;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
        auto [from, to] = label.CharactersOnLinesBetween(top, bottom);
        first = from;
        end = std::min(to, count);
    }
    constexpr float page = GlyphAtlas::PAGE_SIZE;
    // The glyphs first, so that each atlas page is one batch even when a label's
    // glyphs lie on several (they never overlap, so their order does not matter).
    glyphRun_.assign(static_cast<std::size_t>(std::max(end - first, 0)), nullptr);
    int pages = 0;
    for (int i = first; i < end; ++i) {
        const LaidOutChar& ch = chars[i];
        int pixels = static_cast<int>(std::lround(ch.style.size * pixelsPerUnit));
        const GlyphAtlas::Glyph* glyph = glyphs_->Get(ch.style.codepoint, ch.style.bold, pixels);
        glyphRun_[i - first] = glyph;
        if (glyph) pages = std::max(pages, glyph->page + 1);
    }
    for (int p = 0; p < pages; ++p) {
        for (int i = first; i < end; ++i) {
            const auto* glyph = static_cast<const GlyphAtlas::Glyph*>(glyphRun_[i - first]);
            if (!glyph || glyph->page != p) continue;
            const LaidOutChar& ch = chars[i];
            int pixels = static_cast<int>(std::lround(ch.style.size * pixelsPerUnit));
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
}

void SceneRenderer::Quad(SDL_Texture* texture, const Affine& toScreen, const Rect& local,
                         const Rect& uv, Color color) {
    const Vec2 corners[4] = {
        toScreen.Apply(local.Min()), toScreen.Apply({local.x + local.width, local.y}),
        toScreen.Apply(local.Max()), toScreen.Apply({local.x, local.y + local.height})};
    ScreenQuad(texture, corners, uv, color);
}

bool SceneRenderer::ScreenQuad(SDL_Texture* texture, const Vec2 (&p)[4], const Rect& uv,
                               Color color) {
    SDL_Color c = ToSdl(color);
    if (c.a == 0) return false;
    float minX = std::min({p[0].x, p[1].x, p[2].x, p[3].x});
    float maxX = std::max({p[0].x, p[1].x, p[2].x, p[3].x});
    float minY = std::min({p[0].y, p[1].y, p[2].y, p[3].y});
    float maxY = std::max({p[0].y, p[1].y, p[2].y, p[3].y});
    float w = static_cast<float>(Screen::SurfaceWidth());
    float h = static_cast<float>(Screen::SurfaceHeight());
    if (maxX <= 0 || maxY <= 0 || minX >= w || minY >= h || minX >= maxX || minY >= maxY)
        return false;
    // An opaque plain rectangle over the whole screen hides everything before it.
    bool axisAligned = p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x;
    if (!texture && c.a == 255 && axisAligned && minX <= 0 && minY <= 0 && maxX >= w && maxY >= h)
        frame_.Clear();
    if (frame_.batches.empty() || frame_.batches.back().texture != texture)
        frame_.batches.push_back({texture, static_cast<int>(frame_.vertices.size()), 0});
    const SDL_FPoint tex[4] = {{uv.x, uv.y},
                               {uv.x + uv.width, uv.y},
                               {uv.x + uv.width, uv.y + uv.height},
                               {uv.x, uv.y + uv.height}};
    for (int k = 0; k < 4; ++k)
        frame_.vertices.push_back({{p[k].x, p[k].y}, c, tex[k]});
    frame_.batches.back().vertexCount += 4;
    return true;
}

}  // namespace lantern
