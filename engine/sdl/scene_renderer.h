#pragma once
// SceneRenderer: draws one frame of the scene tree onto the current render target of
// the logical screen size: first the world sprites through the main camera (by sorting
// order), then every UI root in draw order, each node before its children.
//
// A frame is first recorded as a list of batches (the quads of one texture, or plain
// colour, in one SDL_RenderGeometry call) and then submitted.  When the recording is
// the same as the last submitted one, nothing visible changed and the frame is not
// drawn at all: the target still holds it.  Recording is cheap next to rasterising
// (a few hundred quads), and it cannot miss a change, whatever code moved something.
//
// A changed frame is drawn only where it changed.  The two recordings share a run of
// equal quads at their start and at their end; the quads between (in either frame) are
// the change, and the pixels outside their bounds are composed of the same quads in the
// same order, so they are already right.  Inside that area the target is cleared and
// every quad that reaches into it is drawn again under a clip rectangle.  A typed
// character costs the few thousand pixels of its glyph instead of a whole screen.  A
// picture drawn scaled or turned is not cut by the clip (its samples would shift): the
// area grows to take it in whole, so the pixels are exactly those of a whole redraw.
// Quads under an opaque plain rectangle that covers the whole area are not drawn.
//
// Content that changes in place is invisible to the comparison: a texture whose pixels
// are rewritten records the same quads.  Whoever rewrites pixels in place calls
// Runtime::RequestRedraw() once for each change to show; the next frame is then drawn
// whole and presented, whatever the recording says.  Videos need no request: each new
// picture goes into the other of two textures (video_textures.h), so its quad differs
// and only the video's area is drawn again.
//
// A RectClip cuts what lies below it to its rect: the walk keeps a clip stack (nested
// clips intersect), each quad is recorded with the clip in force and each batch is
// drawn under its clip (SDL_RenderSetClipRect, within the changed area).  A quad counts
// for the changed area only with the pixels its clip leaves.
//
// Quads wholly off the screen or outside their clip are dropped, and an opaque quad that
// covers the whole screen unclipped drops everything recorded before it.  Buffers are kept between
// frames, so a steady frame allocates nothing.
//
// Each recorded frame begins the texture cache's frame, and each scene built tells it
// of the switch, so pictures only the left scene drew are freed (texture_cache.h).
#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/ui/affine.h"
#include "engine/ui/clip_stack.h"

namespace lantern {

class Canvas;
class GlyphAtlas;
class Image;
class Label;
class Node;
class SpriteRenderer;
class TextureCache;
class VideoImage;
class VideoTextures;

class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, TextureCache& textures, GlyphAtlas* glyphs);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Records the frame; true when it differs from the last one drawn (or nothing was
    // drawn yet, or a redraw was requested), false when drawing it would repeat the
    // picture already on the target.
    bool RecordFrame();
    // The screen pixels in which the recorded frame differs from the last one drawn (the
    // whole screen when that one is unknown); meaningful after RecordFrame returned true.
    const SDL_Rect& ChangedArea() const { return changed_; }
    bool ChangedAll() const;
    // Draws the changed area of the recorded frame onto the current render target, which
    // must still hold the frame drawn last.
    void SubmitFrame();
    // Records and draws the whole frame, whether or not anything changed.
    void DrawFrame();
    // Quads in the recorded frame (for tests: culled glyphs and quads do not count).
    std::size_t RecordedQuadCount() const { return frame_.vertices.size() / 4; }

private:
    // A clip in whole surface pixels.
    struct PixelClip {
        int x = 0, y = 0, w = 0, h = 0;
        friend bool operator==(const PixelClip&, const PixelClip&) = default;
    };
    struct SortedSprite {
        int order;
        int sequence;
        SpriteRenderer* sprite;
    };

    // Fills frame_ with the quads of the scene as it stands.
    void RecordQuads();
    void DrawWorld();
    void DrawUiTree(Node* node, float canvasScale);
    // The clip in force, in whole pixels.
    PixelClip CurrentClip() const;
    void DrawImage(const Image& image, float canvasScale);
    void DrawLabel(const Label& label, float canvasScale);
    void DrawVideo(const VideoImage& image, float canvasScale);  // scene_renderer_video.cpp
    // A textured quad: `local` corners mapped by `toScreen`, texture rect `uv` in 0..1.
    void Quad(SDL_Texture* texture, const Affine& toScreen, const Rect& local, const Rect& uv,
              Color color);
    // A quad already in screen space; false when it was culled.
    bool ScreenQuad(SDL_Texture* texture, const Vec2 (&corners)[4], const Rect& uv, Color color);

    struct Batch {
        SDL_Texture* texture;  // null: plain colour
        PixelClip clip;
        int firstVertex, vertexCount;
    };
    struct Frame {
        SDL_Color clear{0, 0, 0, 255};
        std::vector<Batch> batches;
        std::vector<SDL_Vertex> vertices;       // four a quad
        std::vector<SDL_Texture*> quadTexture;  // one a quad
        std::vector<PixelClip> quadClip;        // one a quad
        void Clear() {
            batches.clear();
            vertices.clear();
            quadTexture.clear();
            quadClip.clear();
        }
        bool SameQuad(std::size_t quad, const Frame& other, std::size_t otherQuad) const;
        // Grows `area` (min/max corners) by the pixel bounds of quads [from, to), as far
        // as their clips let them show.
        void AddBounds(std::size_t from, std::size_t to, SDL_Rect& area) const;
        // Whether a clip rectangle cuts the quad's pixels exactly as drawing it whole
        // would draw them: plain rectangles, and pictures drawn upright at their size.
        bool ClipsExactly(std::size_t quad) const;
        // Whether the quad is an opaque plain rectangle over all of `area` (min/max corners).
        bool CoversOpaquely(std::size_t quad, const SDL_Rect& area) const;
    };
    // Takes into `area` (min/max corners) each quad of frame_ that it cuts inexactly;
    // returns the first quad that shows in it.
    std::size_t GrowOverScaledQuads(SDL_Rect& area) const;
    // Sets changed_ to where frame_ differs from drawn_; false when nowhere.
    bool FindChangedArea();

    SDL_Renderer* renderer_;
    TextureCache& textures_;
    GlyphAtlas* glyphs_;
    std::unique_ptr<VideoTextures> videoTextures_;
    Frame frame_, drawn_;
    bool drawnValid_ = false;
    SDL_Rect changed_{0, 0, 0, 0};
    std::size_t firstQuad_ = 0;          // quads before it are hidden in changed_
    std::vector<int> indices_;           // the triangles of one batch's quads in the area
    std::vector<const void*> glyphRun_;  // per visible character: its glyph, or null
    ClipStack clips_;                    // surface pixels, while a frame is recorded
    std::vector<Canvas*> canvases_;
    std::vector<SpriteRenderer*> sprites_;
    std::vector<SortedSprite> sorted_;
    Connection sceneLoaded_;  // tells the texture cache of scene switches
};

}  // namespace lantern
