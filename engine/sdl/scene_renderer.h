#pragma once
// SceneRenderer: draws one frame of the scene tree onto the current render target of
// the logical screen size: first the world sprites through the main camera (by sorting
// order), then every UI root in draw order, each node before its children.  Quads are
// batched per texture into SDL_RenderGeometry calls; the vertex buffers and work lists
// are kept between frames, so a steady frame allocates nothing.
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

    void DrawFrame();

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
    void Flush();

    SDL_Renderer* renderer_;
    TextureCache& textures_;
    GlyphAtlas* glyphs_;
    std::unique_ptr<VideoTextures> videoTextures_;
    SDL_Texture* white_ = nullptr;
    SDL_Texture* batchTexture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Canvas*> canvases_;
    std::vector<SpriteRenderer*> sprites_;
    std::vector<SortedSprite> sorted_;
};

}  // namespace lantern
