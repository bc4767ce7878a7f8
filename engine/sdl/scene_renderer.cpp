/*
 * Records the scene as a flat list of quads, compares it with the list drawn last, and repaints
 * only the pixels where the two can differ. RecordFrame runs the walk: DrawWorld and DrawUiTree
 * turn sprites, images, labels and videos into quads, which Quad maps to the surface and
 * ScreenQuad culls and appends to frame_. FindChangedArea then sets changed_ and firstQuad_ from
 * frame_ and drawn_, and SubmitFrame draws by them and swaps the two frames. SubmitFrame therefore
 * relies on a RecordFrame just before it. While an area is being worked out its w and h hold the
 * right and bottom edges; changed_ itself is an ordinary rectangle.
 */
#include "engine/sdl/scene_renderer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/screen.h"
#include "engine/sdl/glyph_atlas.h"
#include "engine/sdl/texture_cache.h"
#include "engine/sdl/video_textures.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ortho_camera.h"
#include "engine/ui/rect_clip.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/video_image.h"

namespace lantern {

namespace {
bool SameColor(SDL_Color x, SDL_Color y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}

// Clamping comes first because a value outside 0..1 would wrap in the cast to Uint8. Channels
// round to the nearest step, so 0.5 gives 127.5 and then 128. Frames are compared after this step,
// so a colour change too small to move a channel by one does not count as a change.
SDL_Color ToSdl(Color c) {
    auto channel = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}
}  // namespace

// `glyphs` may be null, in which case labels draw nothing. The scene handler keeps `this`, so the
// renderer has to stay at one address while subscribed; the deleted copy operations see to that.
SceneRenderer::SceneRenderer(SDL_Renderer* renderer, TextureCache& textures, GlyphAtlas* glyphs)
    : renderer_(renderer),
      textures_(textures),
      glyphs_(glyphs),
      videoTextures_(std::make_unique<VideoTextures>(renderer)),
      sceneLoaded_(SceneManager::OnSceneLoaded().Subscribe(
          [this](const std::string&) { textures_.SceneSwitched(); })) {}

// Defined here and not in the header because unique_ptr needs the complete VideoTextures type to
// destroy it, and the header only declares that class.
SceneRenderer::~SceneRenderer() = default;

// Floats are compared exactly, without a tolerance: the smallest move makes a quad count as
// changed, which costs some drawing but leaves no stale pixels. Textures are compared by pointer,
// so new pixels in the same texture go unseen here.
bool SceneRenderer::Frame::SameQuad(std::size_t quad, const Frame& other,
                                    std::size_t otherQuad) const {
    if (quadTexture[quad] != other.quadTexture[otherQuad]) return false;
    if (!(quadClip[quad] == other.quadClip[otherQuad])) return false;
    for (std::size_t k = 0; k < 4; ++k) {
        const SDL_Vertex &x = vertices[4 * quad + k], &y = other.vertices[4 * otherQuad + k];
        if (x.position.x != y.position.x || x.position.y != y.position.y ||
            x.tex_coord.x != y.tex_coord.x || x.tex_coord.y != y.tex_coord.y ||
            !SameColor(x.color, y.color))
            return false;
    }
    return true;
}

void SceneRenderer::Frame::AddBounds(std::size_t from, std::size_t to, SDL_Rect& area) const {
    // `area` holds min and max corners while it grows: x, y, then w, h as the maximum.
    for (std::size_t q = from; q < to; ++q) {
        // The corners start inverted so that the first vertex sets all four. For x from 10.5 to
        // 20.2 the result is 9 to 22: floor and ceil give 10 and 21, and the extra pixel widens
        // each side.
        int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
        for (std::size_t v = 4 * q; v < 4 * q + 4; ++v) {
            // One pixel more on each side: filtered texture edges reach into the next pixel.
            const SDL_FPoint p = vertices[v].position;
            minX = std::min(minX, static_cast<int>(std::floor(p.x)) - 1);
            minY = std::min(minY, static_cast<int>(std::floor(p.y)) - 1);
            maxX = std::max(maxX, static_cast<int>(std::ceil(p.x)) + 1);
            maxY = std::max(maxY, static_cast<int>(std::ceil(p.y)) + 1);
        }
        // Nothing of it shows outside its clip.
        const PixelClip& clip = quadClip[q];
        minX = std::max(minX, clip.x);
        minY = std::max(minY, clip.y);
        maxX = std::min(maxX, clip.x + clip.w);
        maxY = std::min(maxY, clip.y + clip.h);
        // A quad with nothing left inside its clip must not touch `area`, or its inverted corners
        // would stretch the area over pixels that did not change.
        if (maxX <= minX || maxY <= minY) continue;
        area.x = std::min(area.x, minX);
        area.y = std::min(area.y, minY);
        area.w = std::max(area.w, maxX);
        area.h = std::max(area.h, maxY);
    }
}

// Relies on the corner order that Quad produces: top left, top right, bottom right, bottom left. A
// picture turned by 90 degrees fails the test because its first two corners then share x and not
// y.
bool SceneRenderer::Frame::ClipsExactly(std::size_t quad) const {
    SDL_Texture* texture = quadTexture[quad];
    const SDL_Vertex* v = &vertices[4 * quad];
    const bool axisAligned =
        v[0].position.y == v[1].position.y && v[1].position.x == v[2].position.x &&
        v[2].position.y == v[3].position.y && v[3].position.x == v[0].position.x;
    if (!axisAligned) return false;
    if (!texture) return true;
    int w = 0, h = 0;
    // When the texture's size can't be read the answer is false, the costlier but correct side:
    // the caller then takes in the whole quad.
    if (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) return false;
    // Compares the texels covered with the pixels drawn. A 12 texel glyph drawn 12 pixels wide
    // passes; a 200 texel picture drawn 100 wide fails. The widths keep their signs, so a mirrored
    // picture fails too, its drawn width being negative.
    const float sourceW = (v[2].tex_coord.x - v[0].tex_coord.x) * w;
    const float sourceH = (v[2].tex_coord.y - v[0].tex_coord.y) * h;
    const float drawnW = v[2].position.x - v[0].position.x;
    const float drawnH = v[2].position.y - v[0].position.y;
    return std::fabs(sourceW - drawnW) < 0.01f && std::fabs(sourceH - drawnH) < 0.01f;
}

bool SceneRenderer::Frame::CoversOpaquely(std::size_t quad, const SDL_Rect& area) const {
    const SDL_Vertex* v = &vertices[4 * quad];
    // One corner's alpha is enough here because the loop below requires the other three corners to
    // have the same colour. Textured quads are refused outright, since their pixels may be
    // see-through.
    if (quadTexture[quad] || v[0].color.a != 255 || !ClipsExactly(quad)) return false;
    const PixelClip& clip = quadClip[quad];
    // The clip has x, y, width and height while `area` has corners, hence the sums on one side
    // only. A cover cut short by its clip would leave part of the area showing what lies beneath.
    if (clip.x > area.x || clip.y > area.y || clip.x + clip.w < area.w || clip.y + clip.h < area.h)
        return false;
    for (int k = 1; k < 4; ++k) {
        if (!SameColor(v[k].color, v[0].color)) return false;
    }
    // Only the pixels wholly inside count: its edges may be rounded either way.
    const float minX = std::min(v[0].position.x, v[2].position.x);
    const float maxX = std::max(v[0].position.x, v[2].position.x);
    const float minY = std::min(v[0].position.y, v[2].position.y);
    const float maxY = std::max(v[0].position.y, v[2].position.y);
    // A rectangle from 10.0 to 100.0 counts as covering only what lies within 11 to 99. Claiming
    // too little merely draws some hidden quads; claiming too much would leave out quads that show
    // at the rim.
    return std::ceil(minX) + 1 <= area.x && std::floor(maxX) - 1 >= area.w &&
           std::ceil(minY) + 1 <= area.y && std::floor(maxY) - 1 >= area.h;
}

std::size_t SceneRenderer::GrowOverScaledQuads(SDL_Rect& area) const {
    // A scaled or turned picture cut by the clip rectangle is sampled from a rounded part
    // of its source, which shifts its pixels by a fraction against the same picture drawn
    // whole.  So the area takes in every such quad it cuts, until it cuts none.  What lies
    // under an opaque plain rectangle that covers the whole area (the paper under typed
    // text) cannot show, so the search, and the drawing, start at the last such one.
    const std::size_t count = frame_.quadTexture.size();
    // Each pass starts afresh, because a grown area may no longer be covered by the rectangle
    // found before, and may now cut quads already passed over. It ends because the area only grows
    // and a quad taken in whole counts as inside from then on.
    for (;;) {
        // Searches from the topmost quad down. With five quads and a cover at index 2 the loop
        // stops at first = 3, and the step after it gives 2, so the cover itself is still drawn.
        // Without any cover the result is 0.
        std::size_t first = count;
        while (first > 0 && !frame_.CoversOpaquely(first - 1, area))
            --first;
        first = first > 0 ? first - 1 : 0;
        bool grew = false;
        for (std::size_t q = first; q < count; ++q) {
            // Starts as inverted corners, which AddBounds pulls in to the quad's visible bounds.
            // If nothing of the quad shows they stay inverted and the test below finds no meeting.
            SDL_Rect bounds{Screen::SurfaceWidth(), Screen::SurfaceHeight(), 0, 0};
            frame_.AddBounds(q, q + 1, bounds);
            const bool meets =
                bounds.x < area.w && bounds.w > area.x && bounds.y < area.h && bounds.h > area.y;
            const bool inside = bounds.x >= area.x && bounds.w <= area.w && bounds.y >= area.y &&
                                bounds.h <= area.h;
            // Quads that clip exactly may be cut by the area's edge, so they don't widen it. Only
            // a scaled or turned quad lying partly inside does.
            if (!meets || inside || frame_.ClipsExactly(q)) continue;
            area.x = std::min(area.x, bounds.x);
            area.y = std::min(area.y, bounds.y);
            area.w = std::max(area.w, bounds.w);
            area.h = std::max(area.h, bounds.h);
            grew = true;
        }
        if (!grew) return first;
    }
}

bool SceneRenderer::ChangedAll() const {
    return changed_.x <= 0 && changed_.y <= 0 &&
           changed_.x + changed_.w >= Screen::SurfaceWidth() &&
           changed_.y + changed_.h >= Screen::SurfaceHeight();
}

bool SceneRenderer::FindChangedArea() {
    const int width = Screen::SurfaceWidth(), height = Screen::SurfaceHeight();
    Runtime* runtime = Runtime::Current();
    // A glyph page drawn over in place may show in the frame kept for comparison.
    const bool glyphsMoved = glyphs_ && glyphs_->TakePagesReused();
    const bool requested = (runtime && runtime->TakeRedrawRequest()) || glyphsMoved;
    firstQuad_ = 0;
    // Quads say nothing about the background, so a new clear colour has to force a whole redraw
    // here; the bare pixels between quads would otherwise keep the old one.
    if (!drawnValid_ || requested || !SameColor(frame_.clear, drawn_.clear)) {
        changed_ = {0, 0, width, height};
        return true;
    }
    const std::size_t now = frame_.quadTexture.size(), before = drawn_.quadTexture.size();
    std::size_t head = 0;
    // For A B C D drawn before and A X C D now, head is 1 and tail is 2, leaving B and X as the
    // change.
    while (head < now && head < before && frame_.SameQuad(head, drawn_, head))
        ++head;
    std::size_t tail = 0;
    // Counting head into the limit keeps the two runs from sharing a quad. With A A before and A
    // now, head is 1 and tail stays 0, so the second A of the old frame is still seen as removed.
    while (head + tail < now && head + tail < before &&
           frame_.SameQuad(now - 1 - tail, drawn_, before - 1 - tail))
        ++tail;
    // Both counts must match: a quad that was only removed uses up the new frame completely but
    // leaves one over in the old.
    if (head + tail == now && head + tail == before) return false;
    SDL_Rect area{width, height, 0, 0};
    // Both frames add their bounds: the new quads show where to paint, the old ones where
    // something has to be wiped away. A moved picture therefore repaints its old place and its new
    // one.
    frame_.AddBounds(head, now - tail, area);
    drawn_.AddBounds(head, before - tail, area);
    firstQuad_ = GrowOverScaledQuads(area);
    // From here the corners become a rectangle again: left 9 and right 22 give x = 9 and w = 13.
    const int left = std::max(area.x, 0), top = std::max(area.y, 0);
    const int right = std::min(area.w, width), bottom = std::min(area.h, height);
    // Quads are never wholly off the screen (they are culled), so this is never empty;
    // should it be, drawing the whole frame is the safe answer.
    changed_ = right > left && bottom > top ? SDL_Rect{left, top, right - left, bottom - top}
                                            : SDL_Rect{0, 0, width, height};
    if (ChangedAll()) firstQuad_ = 0;
    return true;
}

bool SceneRenderer::RecordFrame() {
    // These calls come once per frame, before the first pass. A second recording belongs to the
    // same frame and does not repeat them.
    videoTextures_->Prune();
    textures_.BeginFrame();
    if (glyphs_) glyphs_->BeginFrame();
    // Pictures new to this frame are noted on a first pass, rasterised together on
    // several threads, and the frame recorded again with every one of them.
    textures_.CollectMisses(true);
    RecordQuads();
    if (textures_.RasteriseMisses()) RecordQuads();
    return FindChangedArea();
}

// Starts from nothing each time, so a second pass replaces the first completely. The base clip
// must be set before DrawWorld because ScreenQuad reads the clip for world sprites as well. World
// quads are recorded before the UI and so lie under it.
void SceneRenderer::RecordQuads() {
    frame_.Clear();
    clips_.Reset({0, 0, Screen::SurfaceSize().x, Screen::SurfaceSize().y});
    DrawWorld();
    Canvas::CollectRoots(canvases_);
    for (Canvas* canvas : canvases_)
        DrawUiTree(canvas->GetNode(), canvas->ScaleFactor());
}

void SceneRenderer::SubmitFrame() {
    const bool all = ChangedAll();
    const SDL_Rect area = changed_;
    SDL_SetRenderDrawColor(renderer_, frame_.clear.r, frame_.clear.g, frame_.clear.b, 255);
    if (all) {
        SDL_RenderClear(renderer_);
    } else {
        // The area is cleared like the whole target would be, and everything drawn into
        // it stays inside it.
        SDL_RenderSetClipRect(renderer_, &area);
        // SDL_RenderClear ignores the clip rectangle, so a part of the target is cleared with a
        // filled rectangle. Blending is off so that the fill replaces the old pixels, and the
        // caller's mode is put back afterwards.
        SDL_BlendMode mode = SDL_BLENDMODE_NONE;
        SDL_GetRenderDrawBlendMode(renderer_, &mode);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, &area);
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    }
    const float left = static_cast<float>(area.x), top = static_cast<float>(area.y);
    const float right = left + area.w, bottom = top + area.h;
    // Quad indices become vertex indices by a factor of four. With firstQuad_ = 3 this is 12, so a
    // batch holding vertices 4 to 11 is skipped whole, while one that straddles 12 loses only its
    // earlier quads in the loop below.
    const int firstVertex = all ? 0 : static_cast<int>(4 * firstQuad_);
    for (const Batch& batch : frame_.batches) {
        if (batch.firstVertex + batch.vertexCount <= firstVertex) continue;
        SDL_Rect scissor{batch.clip.x, batch.clip.y, batch.clip.w, batch.clip.h};
        // An empty rect would turn clipping off, so a batch wholly outside the area is
        // not drawn at all.
        if (!all && !SDL_IntersectRect(&scissor, &area, &scissor)) continue;
        SDL_RenderSetClipRect(renderer_, &scissor);
        indices_.clear();
        for (int k = 0; k < batch.vertexCount / 4; ++k) {
            if (batch.firstVertex + 4 * k < firstVertex) continue;
            const SDL_Vertex* quad = &frame_.vertices[batch.firstVertex + 4 * k];
            if (!all) {
                float minX = quad[0].position.x, maxX = minX;
                float minY = quad[0].position.y, maxY = minY;
                for (int c = 1; c < 4; ++c) {
                    minX = std::min(minX, quad[c].position.x);
                    maxX = std::max(maxX, quad[c].position.x);
                    minY = std::min(minY, quad[c].position.y);
                    maxY = std::max(maxY, quad[c].position.y);
                }
                // The comparisons are strict, so a quad that only touches the area's edge is still
                // drawn; the clip rectangle decides which of its pixels show.
                if (maxX < left || minX > right || maxY < top || minY > bottom) continue;
            }
            // Two triangles per quad, numbered from the batch's first vertex because that is where
            // the vertex pointer passed below begins. Quad 2 of a batch gives 8, 9, 10 and 8, 10,
            // 11.
            for (int corner : {0, 1, 2, 0, 2, 3})
                indices_.push_back(4 * k + corner);
        }
        if (indices_.empty()) continue;
        SDL_RenderGeometry(renderer_, batch.texture, &frame_.vertices[batch.firstVertex],
                           batch.vertexCount, indices_.data(), static_cast<int>(indices_.size()));
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The frame just drawn becomes the one to compare with. frame_ receives the older one, whose
    // buffers the next recording clears and reuses.
    std::swap(frame_, drawn_);
    drawnValid_ = true;
}

void SceneRenderer::DrawFrame() {
    // The result is ignored on purpose: changed_ is then set to the whole surface, which makes
    // SubmitFrame clear everything and draw from the first quad whatever firstQuad_ says.
    RecordFrame();
    changed_ = {0, 0, Screen::SurfaceWidth(), Screen::SurfaceHeight()};
    SubmitFrame();
}

void SceneRenderer::DrawWorld() {
    OrthoCamera* camera = OrthoCamera::Main();
    // Set before the early return, so that a scene without a camera gets a black background and
    // not the colour left in this Frame by an earlier recording.
    frame_.clear = ToSdl(camera ? camera->backgroundColor : Color{0, 0, 0, 1});
    Runtime* runtime = Runtime::Current();
    if (!camera || !runtime) return;
    sprites_.clear();
    runtime->SceneRoot()->GetComponentsInChildren<SpriteRenderer>(sprites_);
    runtime->PersistentRoot()->GetComponentsInChildren<SpriteRenderer>(sprites_);
    sorted_.clear();
    // The index in sprites_ becomes the sequence number, which makes the order of any two sprites
    // definite. Without it equal orders could swap from frame to frame and look like a change.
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
        if (!entry.available) continue;
        Node* node = sprite->GetNode();
        Vec2 size = sprite->size;
        // If either side is missing, both are taken from the picture: a size of {0, 2} does not
        // keep its 2.
        if (size.x <= 0 || size.y <= 0)
            size = {entry.width / SpriteRenderer::PIXELS_PER_UNIT,
                    entry.height / SpriteRenderer::PIXELS_PER_UNIT};
        Vec3 position = node->WorldPosition();
        Vec3 scale = node->WorldScale();
        Vec2 center = camera->WorldToScreen({position.x, position.y});
        // Applied from right to left: scaled about the sprite's centre, turned, then moved to its
        // place on the screen. Another order would turn or scale the offset as well.
        Affine toScreen = Affine::Translate(center) * Affine::RotateDegrees(node->localRotation) *
                          Affine::Scale({ppu * scale.x, ppu * scale.y});
        // A negative scale mirrors the sprite. The size asked for has to be positive, while the
        // mirroring stays in toScreen: size 1 at 100 pixels per unit and scale -0.5 asks for 50
        // pixels.
        SDL_Texture* texture = textures_.TextureAt(sprite->sprite, std::abs(size.x * ppu * scale.x),
                                                   std::abs(size.y * ppu * scale.y));
        if (!texture) continue;
        Quad(texture, toScreen, {-size.x / 2, -size.y / 2, size.x, size.y}, {0, 0, 1, 1},
             sprite->color);
    }
}

SceneRenderer::PixelClip SceneRenderer::CurrentClip() const {
    const Rect& top = clips_.Top();
    return {static_cast<int>(std::lround(top.x)), static_cast<int>(std::lround(top.y)),
            static_cast<int>(std::lround(top.width)), static_cast<int>(std::lround(top.height))};
}

// A node's own components are drawn before its children, so children lie on top. An inactive node
// hides its whole subtree, whereas a disabled component is skipped alone. The node's RectClip
// applies to its own components as well as to everything below it.
void SceneRenderer::DrawUiTree(Node* node, float canvasScale) {
    if (!node->ActiveInHierarchy()) return;
    const RectClip* clip = RectClip::On(node);
    if (clip) {
        const std::optional<Rect> canvasRect = clip->CanvasClip();
        if (!canvasRect) return;
        // In whole pixels, so the clips of two frames compare equal when nothing moved.
        const float left = std::round(canvasRect->x * canvasScale);
        const float top = std::round(canvasRect->y * canvasScale);
        // The far edges are rounded, not the width. At scale 1, x = 10.4 with width 5.3 runs from
        // 10 to 16; rounding the width by itself would end at 15. Clips that share an edge
        // therefore still meet without a gap.
        const float right = std::round((canvasRect->x + canvasRect->width) * canvasScale);
        const float bottom = std::round((canvasRect->y + canvasRect->height) * canvasScale);
        clips_.Push({left, top, right - left, bottom - top});
        if (clips_.IsEmpty()) {
            // The early return must undo the push, or the empty clip would stay in force for the
            // siblings that follow.
            clips_.Pop();
            return;
        }
    }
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
    if (clip) clips_.Pop();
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
    if (!entry.available) return;
    // Shrinks one side to the picture's shape and keeps the centre. A 200 by 100 picture in a 100
    // by 100 rect has aspect 2 against 1, so the height becomes 50 and y moves down by 25. The
    // checks for zero guard the divisions.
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
    // Measured after the aspect fit, so the texture is asked for at the size really drawn, in
    // surface pixels and not canvas units.
    const Vec2 pixels = toScreen.ScaleFactors();
    SDL_Texture* texture =
        textures_.TextureAt(image.sprite, local.width * pixels.x, local.height * pixels.y);
    if (!texture) return;
    Quad(texture, toScreen, local, {0, 0, 1, 1}, color);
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
    // The surface's corners are taken back into the label's space; all four are needed because a
    // turned label can have its extremes at any of them. If the transform can't be inverted, the
    // full range of characters is kept.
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
        // The lines may hold more characters than are visible yet. With lines covering 40 to 60
        // and a count of 30, first is 40 and end is 30: the range is empty, which is why the size
        // below is held at zero or more.
        end = std::min(to, count);
    }
    constexpr float page = GlyphAtlas::ATLAS_PAGE_SIZE;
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
    // One pass over the range for each page. Glyphs on pages 0, 1, 0 drawn in text order would
    // make three batches; this way they make two.
    for (int p = 0; p < pages; ++p) {
        for (int i = first; i < end; ++i) {
            const auto* glyph = static_cast<const GlyphAtlas::Glyph*>(glyphRun_[i - first]);
            if (!glyph || glyph->page != p) continue;
            const LaidOutChar& ch = chars[i];
            int pixels = static_cast<int>(std::lround(ch.style.size * pixelsPerUnit));
            // Undoes the rounding of the pixel size, so text keeps its laid out width. Size 10 at
            // 1.25 pixels per unit is 12.5, rasterised at 13; each bitmap pixel then spans 10/13
            // of a unit, and 13 of them cover 12.5 on screen.
            float unitsPerPixel = ch.style.size / static_cast<float>(pixels);
            float baseline = ch.position.y + glyphs_->Ascent(ch.style.size);
            // The bitmap's ascent is in its own pixels, so it is brought to label units before
            // being taken off the baseline.
            float top = baseline - glyphs_->BitmapAscent(ch.style.bold, pixels) * unitsPerPixel;
            Rect quad{local.x + ch.position.x, local.y + top, glyph->source.w * unitsPerPixel,
                      glyph->source.h * unitsPerPixel};
            Rect uv{glyph->source.x / page, glyph->source.y / page, glyph->source.w / page,
                    glyph->source.h / page};
            Color color = base;
            if (ch.style.hasColor) {
                color = ch.style.color;
                // A character's own colour replaces the label's, but the label's alpha still
                // applies, so fading a label fades its coloured words too: 0.5 on 0.5 gives 0.25.
                color.a *= base.a;
            }
            Quad(glyphs_->Page(glyph->page), toScreen, quad, uv, color);
        }
    }
}

void SceneRenderer::Quad(SDL_Texture* texture, const Affine& toScreen, const Rect& local,
                         const Rect& uv, Color color) {
    // This corner order, around the rectangle from its minimum, is what the texture corners in
    // ScreenQuad, the triangles in SubmitFrame and the test in ClipsExactly count on.
    const Vec2 corners[4] = {
        toScreen.Apply(local.Min()), toScreen.Apply({local.x + local.width, local.y}),
        toScreen.Apply(local.Max()), toScreen.Apply({local.x, local.y + local.height})};
    ScreenQuad(texture, corners, uv, color);
}

bool SceneRenderer::ScreenQuad(SDL_Texture* texture, const Vec2 (&p)[4], const Rect& uv,
                               Color color) {
    SDL_Color c = ToSdl(color);
    // Tested after rounding, so an alpha such as 0.001, which passes the callers' checks for zero,
    // is dropped here as invisible.
    if (c.a == 0) return false;
    float minX = std::min({p[0].x, p[1].x, p[2].x, p[3].x});
    float maxX = std::max({p[0].x, p[1].x, p[2].x, p[3].x});
    float minY = std::min({p[0].y, p[1].y, p[2].y, p[3].y});
    float maxY = std::max({p[0].y, p[1].y, p[2].y, p[3].y});
    float w = static_cast<float>(Screen::SurfaceWidth());
    float h = static_cast<float>(Screen::SurfaceHeight());
    const PixelClip clip = CurrentClip();
    // Works on the bounding box, so a turned quad may be kept although only an empty corner of its
    // box meets the clip. Quads that merely touch the clip's edge, or have no width or height, are
    // dropped.
    if (maxX <= static_cast<float>(clip.x) || maxY <= static_cast<float>(clip.y) ||
        minX >= static_cast<float>(clip.x + clip.w) ||
        minY >= static_cast<float>(clip.y + clip.h) || minX >= maxX || minY >= maxY)
        return false;
    // An opaque plain rectangle over the whole screen hides everything before it.
    bool axisAligned = p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x;
    // Only an unclipped rectangle qualifies, since a clipped one may hide less than its corners
    // suggest. Clearing the frame leaves its background colour as DrawWorld set it.
    if (!texture && c.a == 255 && axisAligned && clips_.AtBase() && minX <= 0 && minY <= 0 &&
        maxX >= w && maxY >= h)
        frame_.Clear();
    // Only the last batch can be extended. Joining an earlier one with the same texture and clip
    // would move this quad beneath those recorded in between.
    if (frame_.batches.empty() || frame_.batches.back().texture != texture ||
        !(frame_.batches.back().clip == clip))
        frame_.batches.push_back({texture, clip, static_cast<int>(frame_.vertices.size()), 0});
    const SDL_FPoint tex[4] = {{uv.x, uv.y},
                               {uv.x + uv.width, uv.y},
                               {uv.x + uv.width, uv.y + uv.height},
                               {uv.x, uv.y + uv.height}};
    for (int k = 0; k < 4; ++k)
        frame_.vertices.push_back({{p[k].x, p[k].y}, c, tex[k]});
    // The lists grow together: quad q owns vertices 4q to 4q + 3 and entry q of quadTexture and
    // quadClip. The comparison and the area search index by this, so all of them must be added to
    // or none.
    frame_.quadTexture.push_back(texture);
    frame_.quadClip.push_back(clip);
    frame_.batches.back().vertexCount += 4;
    return true;
}

}  // namespace lantern
