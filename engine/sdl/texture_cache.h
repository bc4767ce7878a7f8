#pragma once
// Pictures by resource path ("Arts/…"), loaded through SDL2_image (PNG, JPEG, SVG) on
// first use and kept for the life of the renderer.  A picture that cannot be found or
// read is logged once and draws nothing.
//
// A bitmap has one texture.  A vector picture (SVG) is rasterised at the size it is
// drawn: sharp when drawn larger than its own size, smooth when drawn smaller, and at
// its own size the same pixels as ever.  Each picture keeps a few sizes, reused while the
// size asked stays within SIZE_TOLERANCE of one, so a picture drawn in two places, or a
// tween that scales it, does not rasterise it every frame.
//
// Rasterising is the costly part of a first frame.  Large rasters are kept in the data
// folder for the next run (raster_cache.h), which reads them back instead.  While misses are
// collected, a vector picture's size that is not yet made is only noted (TextureAt gives null);
// RasteriseMisses then makes them all at once on several threads, and the caller asks
// again.  The frame that shows them still shows all of them, so scripted runs and
// screenshots stay the same from run to run.
//
// What is kept is bounded, so that a long play does not hold every picture it ever
// showed.  A scene switch lets go of what the scene left behind: once the new scene has
// drawn its first frame, every texture that frame did not draw is freed (what scenes
// share, the settings gear and the like, is drawn in it and stays).  Within a long scene,
// while the kept textures take more than the budget, the least recently drawn go first.
// The textures of the frame drawn last are never freed: the renderer tells a changed
// frame from it by the textures it drew with.  A freed bitmap is read again when it is
// next drawn, a vector picture rasterised again from the source it keeps; a picture that
// could not be read stays known as such, so it is reported once only.  After a scene
// switch has freed pictures, and after a batch of rasterisations (whose scratch memory
// lies in the helper threads' arenas), the allocator is asked to give the pages back.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace lantern {

class TextureCache {
public:
    struct Entry {
        bool available = false;     // false: missing or unreadable; draws nothing
        int width = 0, height = 0;  // the picture's own size in pixels
        bool vector = false;
        // At its own size.  For a vector picture it is made when the picture is first
        // drawn at that size (null until then).
        SDL_Texture* texture = nullptr;
    };

    // How far (as a fraction) the size asked may differ from a rasterised one that is used.
    static constexpr float SIZE_TOLERANCE = 0.04f;
    // Sizes kept per vector picture besides its own; the least recently used goes first.
    static constexpr std::size_t SIZES_KEPT = 3;
    // No side of a rasterisation is made larger than this.
    static constexpr int MAX_RASTER_SIDE = 4096;

    // Bytes of texture pixels kept before the least recently drawn are freed: three
    // full-screen pictures at 1920×1080, what one screen of the game and the one before
    // it draw.  A larger budget bounds memory no better in practice: a long play fills
    // it slowly, picture by picture, for more than ten minutes, so memory keeps climbing
    // well after the first scenes.
    static constexpr std::size_t BUDGET_BYTES = std::size_t{24} << 20;

    explicit TextureCache(SDL_Renderer* renderer, std::size_t budgetBytes = BUDGET_BYTES)
        : renderer_(renderer), budgetBytes_(budgetBytes) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    const Entry& Get(const std::string& path);
    // The texture to draw `path` with when it covers `width` × `height` screen pixels;
    // null when the picture is unavailable.  A vector picture drawn with another aspect
    // than its own is rasterised for the larger of the two scales.
    SDL_Texture* TextureAt(const std::string& path, float width, float height);

    // While on, TextureAt notes the rasterisations it lacks instead of making them.
    void CollectMisses(bool on) { collecting_ = on; }
    // Makes the noted rasterisations (in parallel); false when there were none.
    bool RasteriseMisses();

    // Before each frame is recorded: frees what a scene switch or the budget lets go.
    void BeginFrame();
    // A new scene was built: what its first frame does not draw is freed after it.
    void SceneSwitched();
    // Textures kept (every size of a picture counts) and the bytes of their pixels.
    std::size_t TextureCount() const;
    std::size_t KeptBytes() const { return keptBytes_; }

private:
    struct Sized {
        SDL_Texture* texture = nullptr;
        float scale = 1;
        std::uint64_t lastUse = 0;
        std::uint64_t lastFrame = 0;  // the frame that last drew it
    };
    struct Picture {
        Entry entry;
        std::string source;  // a vector picture's file, for rasterising it again
        std::vector<Sized> sizes;
        std::uint64_t ownLastFrame = 0;  // of entry.texture
    };

    using Pictures = std::unordered_map<std::string, Picture>;

    struct Miss {
        std::string path;
        float scale;
        SDL_Surface* surface = nullptr;
        std::string error;
    };

    Picture& Load(const std::string& path);
    // The vector picture at `scale` times its own size; null with the reason in `error`.
    // Touches nothing shared, so several may run at once.
    static SDL_Surface* Rasterise(const Picture& picture, float scale, std::string& error);
    // Keeps the rasterisation (or its failure) at `scale`; the texture, or null.
    SDL_Texture* Keep(const std::string& path, Picture& picture, float scale, SDL_Surface* surface,
                      const std::string& error);
    // Counts the texture in (or out of) the kept bytes.
    void Count(SDL_Texture* texture, bool kept);
    // Frees one texture of the picture: `size` indexes its sizes, -1 is its own.  A bitmap
    // freed of its one texture is forgotten (read again when next drawn); true then.
    bool FreeTexture(Pictures::iterator at, int size);
    // Frees every texture last drawn before `frame`; how many there were.
    std::size_t FreeDrawnBefore(std::uint64_t frame);
    // Frees the texture drawn longest ago, if that was before `frame`; false when none was.
    bool FreeLeastRecentlyDrawn(std::uint64_t frame);

    SDL_Renderer* renderer_;
    std::size_t budgetBytes_;
    std::size_t keptBytes_ = 0;
    Pictures pictures_;
    std::uint64_t uses_ = 0;
    std::uint64_t frame_ = 1;        // the frame being recorded; 0 is "never drawn"
    std::uint64_t switchFrame_ = 0;  // the first frame of a new scene, until it is drawn
    bool collecting_ = false;
    std::vector<Miss> misses_;
};

}  // namespace lantern
