#pragma once
// GlyphAtlas: the bundled font's glyphs, rasterised once each (white, so a run is tinted
// by vertex colour) into shared atlas textures, keyed by character, weight and pixel
// size.  Revealing one more character of a page only draws glyphs already here.  It
// is also the FontMetrics labels lay out with, read from the same font.  Each face is
// opened once and set to the size at hand: every glyph is rasterised only once, so the
// size changes are few, and opening a CJK face per size cost more than a frame.
//
// What is kept is bounded: every (character, weight, size) a long play shows would
// otherwise stay for good, a 16 MB page at a time, as new texts and scaled labels come.
// Past PAGE_BUDGET pages, a full atlas takes back the page least recently drawn from —
// never one the current frame or the frame before drew from — and its glyphs are
// rasterised again when next drawn.  A page whose pixels changed in place makes the next
// frame drawn whole (TakePagesReused): the frame kept for comparison may show it.  Only
// when every page was drawn from in those two frames does the atlas grow past the budget.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/ui/font_metrics.h"

namespace lantern {

class GlyphAtlas : public FontMetrics {
public:
    struct Glyph {
        int page = 0;
        SDL_Rect source{};  // in the page texture; width and height are the bitmap's
    };

    static constexpr std::size_t PAGE_BUDGET = 2;

    explicit GlyphAtlas(std::size_t pageBudget = PAGE_BUDGET) : pageBudget_(pageBudget) {}
    ~GlyphAtlas() override;
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Opens the regular and bold faces; false (logged) when the regular one is missing.
    bool Open(SDL_Renderer* renderer, const std::filesystem::path& regular,
              const std::filesystem::path& bold);
    // The glyph at `pixelSize`, rasterised on first use; null for blank characters or
    // when rasterising failed.  A character the font lacks draws the font's box.
    const Glyph* Get(char32_t cp, bool bold, int pixelSize);
    SDL_Texture* Page(int index) const { return pages_[index]; }
    std::size_t PageCount() const { return pages_.size(); }
    // Before each frame is recorded: glyphs asked for from now on belong to a new frame.
    void BeginFrame() { ++frame_; }
    // True once after a page was taken back for other glyphs.
    bool TakePagesReused() { return std::exchange(pagesReused_, false); }
    std::size_t RasterisedCount() const { return rasterised_; }

    float Advance(char32_t cp, float size, bool bold) const override;
    float LineHeight(float size) const override;
    float Ascent(float size) const override;
    // The top of a glyph bitmap lies this far above the baseline, at `pixelSize`.
    int BitmapAscent(bool bold, int pixelSize);

    static constexpr int ATLAS_PAGE_SIZE = 2048;

private:
    static constexpr int REFERENCE_SIZE = 64;

    // The face of the weight, set to `pixelSize`; null when it could not be opened.
    TTF_Font* FontFor(bool bold, int pixelSize) const;
    bool Place(int width, int height, int& page, SDL_Point& at);
    // The page new glyphs go to next: one taken back within the budget, else a new one.
    bool StartPage();
    void NoteDrawn(int page) { pageDrawnAt_[static_cast<std::size_t>(page)] = frame_; }

    SDL_Renderer* renderer_ = nullptr;
    TTF_Font* faces_[2] = {nullptr, nullptr};  // regular, bold (the same when no bold)
    mutable int faceSize_[2] = {0, 0};
    std::unordered_map<uint32_t, int> bitmapAscents_;  // pixel size × 2 + bold
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::unordered_set<uint64_t> blank_;
    mutable std::unordered_map<uint32_t, float> advances_;  // at REFERENCE_SIZE
    mutable std::unordered_set<char32_t> missingLogged_;
    float ascent_ = 1.16f, lineHeight_ = 1.448f;  // per em
    std::vector<SDL_Texture*> pages_;
    std::vector<uint64_t> pageDrawnAt_;  // the frame each page was last drawn from
    std::size_t pageBudget_;
    uint64_t frame_ = 2;  // so that a page never drawn from counts as two frames old
    bool pagesReused_ = false;
    int fillPage_ = -1;  // where new glyphs go; -1 before the first
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    std::size_t rasterised_ = 0;
};

}  // namespace lantern
