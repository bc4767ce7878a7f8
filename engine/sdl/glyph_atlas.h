#pragma once
// GlyphAtlas: the bundled font's glyphs, rasterised once each (white, so a run is tinted
// by vertex colour) into shared atlas textures, keyed by character, weight and pixel
// size.  Revealing one more character of a page only draws glyphs already here.  It
// is also the FontMetrics labels lay out with, read from the same font.  Each face is
// opened once and set to the size at hand: every glyph is rasterised only once, so the
// size changes are few, and opening a CJK face per size cost more than a frame.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/ui/font_metrics.h"

namespace lantern {

class GlyphAtlas : public FontMetrics {
public:
    struct Glyph {
        int page = 0;
        SDL_Rect source{};  // in the page texture; width and height are the bitmap's
    };

    GlyphAtlas() = default;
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
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    std::size_t rasterised_ = 0;
};

}  // namespace lantern
