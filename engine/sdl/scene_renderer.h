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
// Quads wholly off the screen are dropped, and an opaque quad that covers the whole
// screen drops everything recorded before it.  Buffers are kept between frames, so a
// steady frame allocates nothing.
#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/affine.h"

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
    // drawn yet), false when drawing it would repeat the picture already on the target.
    bool RecordFrame();
    // Draws the recorded frame onto the current render target.
    void SubmitFrame();
    // Records and draws, whether or not anything changed.
    void DrawFrame();
    // Quads in the recorded frame (for tests: culled glyphs and quads do not count).
    std::size_t RecordedQuadCount() const { return frame_.vertices.size() / 4; }

private:
    struct SortedSprite {
        int order;
        int sequence;
        SpriteRenderer* sprite;
    };

    void DrawWorld();
    void DrawUiTree(Node* node, float canvasScale);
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
        int firstVertex, vertexCount;
        friend bool operator==(const Batch&, const Batch&) = default;
    };
    struct Frame {
        SDL_Color clear{0, 0, 0, 255};
        std::vector<Batch> batches;
        std::vector<SDL_Vertex> vertices;  // four a quad
        void Clear() {
            batches.clear();
            vertices.clear();
        }
        bool SameAs(const Frame& other) const;
    };

    SDL_Renderer* renderer_;
    TextureCache& textures_;
    GlyphAtlas* glyphs_;
    std::unique_ptr<VideoTextures> videoTextures_;
    Frame frame_, drawn_;
    bool drawnValid_ = false;
    std::vector<int> indices_;           // 0 1 2 0 2 3, 4 5 6 4 6 7, … for the largest batch
    std::vector<const void*> glyphRun_;  // per visible character: its glyph, or null
    std::vector<Canvas*> canvases_;
    std::vector<SpriteRenderer*> sprites_;
    std::vector<SortedSprite> sorted_;
};

}  // namespace lantern
