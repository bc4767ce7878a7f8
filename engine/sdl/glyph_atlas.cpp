/*
 * Draws font glyphs into shared textures on demand and measures text with the same faces. Get
 * looks a glyph up by a packed key; on a miss it renders a bitmap, has Place find room for it and
 * uploads it there, while StartPage supplies a fresh or taken-back page when the current one is
 * full. Open must succeed first, since it sets the renderer, the faces and the per-em metrics.
 * Measuring and drawing share the faces, whose size changes from call to call, so the font is
 * fetched through FontFor each time.
 */
#include "engine/sdl/glyph_atlas.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/log.h"

namespace lantern {

namespace {
// Characters that leave no ink: Get answers null for them before any lookup, while their width
// still comes from Advance.
bool IsBlank(char32_t cp) {
    return cp == U' ' || cp == U'\n' || cp == U'\t' || cp == U'\r' || cp == 0x3000;
}
// Packs the three parts into separate bits: a code point fits in the low 21, the weight takes bit
// 21 and the size starts at bit 22. For 'A' (65), bold, at 32 pixels the key is 65 + 2097152 +
// 134217728 = 136314945.
uint64_t GlyphKey(char32_t cp, bool bold, int pixelSize) {
    return static_cast<uint64_t>(cp) | (static_cast<uint64_t>(bold) << 21) |
           (static_cast<uint64_t>(pixelSize) << 22);
}
}  // namespace

GlyphAtlas::~GlyphAtlas() {
    // Without a bold face both slots hold the regular one, which must not be closed twice.
    if (faces_[1] && faces_[1] != faces_[0]) TTF_CloseFont(faces_[1]);
    if (faces_[0]) TTF_CloseFont(faces_[0]);
    for (SDL_Texture* page : pages_)
        SDL_DestroyTexture(page);
    if (TTF_WasInit()) TTF_Quit();
}

bool GlyphAtlas::Open(SDL_Renderer* renderer, const std::filesystem::path& regular,
                      const std::filesystem::path& bold) {
    renderer_ = renderer;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(fmt::format("SDL_ttf could not start: {}", TTF_GetError()));
        return false;
    }
    auto open = [](const std::filesystem::path& path) {
        TTF_Font* font = TTF_OpenFont(path.c_str(), REFERENCE_SIZE);
        if (!font)
            Log::Error(
                fmt::format("Font {} could not be opened: {}", path.string(), TTF_GetError()));
        return font;
    };
    faces_[0] = open(regular);
    if (!faces_[0]) return false;
    faces_[1] = std::filesystem::exists(bold) ? open(bold) : nullptr;
    if (!faces_[1]) faces_[1] = faces_[0];
    // Both faces were opened at this size; FontFor compares against the record to decide whether a
    // resize is needed.
    faceSize_[0] = faceSize_[1] = REFERENCE_SIZE;
    // Kept per em, so one multiplication gives any size: an ascent of 80 at 64 is stored as 1.25
    // and reads as 25 at size 20.
    ascent_ = static_cast<float>(TTF_FontAscent(faces_[0])) / REFERENCE_SIZE;
    lineHeight_ = static_cast<float>(TTF_FontLineSkip(faces_[0])) / REFERENCE_SIZE;
    return true;
}

TTF_Font* GlyphAtlas::FontFor(bool bold, int pixelSize) const {
    // A face that serves both weights is tracked in slot 0 alone; with two size records for one
    // font, a needed resize could be skipped.
    const int index = bold && faces_[1] != faces_[0] ? 1 : 0;
    TTF_Font* font = faces_[index];
    if (!font) return nullptr;
    if (faceSize_[index] != pixelSize) {
        if (TTF_SetFontSize(font, pixelSize) != 0) {
            Log::Error(fmt::format("Font size {} could not be set: {}", pixelSize, TTF_GetError()));
            return nullptr;
        }
        faceSize_[index] = pixelSize;
    }
    return font;
}

// Measured once at the reference size and scaled linearly afterwards: an advance of 32 at 64 is
// stored as 0.5, which gives 10 at size 20.
float GlyphAtlas::Advance(char32_t cp, float size, bool bold) const {
    if (cp == U'\n') return 0;
    uint32_t key = static_cast<uint32_t>(cp) * 2 + (bold ? 1 : 0);
    auto it = advances_.find(key);
    if (it == advances_.end()) {
        int advance = 0;
        TTF_Font* font = FontFor(bold, REFERENCE_SIZE);
        if (!font) return 0;
        if (!TTF_GlyphIsProvided32(font, cp)) {
            if (missingLogged_.insert(cp).second)
                Log::Warning(fmt::format("The font has no glyph for U+{:04X}; it shows as a box",
                                         static_cast<uint32_t>(cp)));
        }
        // A character that cannot be measured takes a full em.
        if (TTF_GlyphMetrics32(font, cp, nullptr, nullptr, nullptr, nullptr, &advance) != 0)
            advance = REFERENCE_SIZE;
        it = advances_.emplace(key, static_cast<float>(advance) / REFERENCE_SIZE).first;
    }
    return it->second * size;
}

float GlyphAtlas::LineHeight(float size) const {
    return lineHeight_ * size;
}

float GlyphAtlas::Ascent(float size) const {
    return ascent_ * size;
}

int GlyphAtlas::BitmapAscent(bool bold, int pixelSize) {
    // Asked for every drawn character, so kept rather than set up each time.
    const uint32_t key = static_cast<uint32_t>(pixelSize) * 2 + (bold ? 1 : 0);
    if (auto it = bitmapAscents_.find(key); it != bitmapAscents_.end()) return it->second;
    TTF_Font* font = FontFor(bold, pixelSize);
    // The face's whole-pixel ascent at exactly this size, which rounding can make differ from the
    // scaled value of Ascent.
    const int ascent = font ? TTF_FontAscent(font) : pixelSize;
    bitmapAscents_.emplace(key, ascent);
    return ascent;
}

bool GlyphAtlas::StartPage() {
    // Start from transparent, so sampling near a glyph never picks up garbage.
    const std::vector<uint32_t> clear(ATLAS_PAGE_SIZE * ATLAS_PAGE_SIZE, 0);
    if (pages_.size() >= pageBudget_) {
        std::size_t oldest = pages_.size();
        for (std::size_t p = 0; p < pages_.size(); ++p) {
            if (pageDrawnAt_[p] + 1 >= frame_) continue;  // this frame's or the last one's
            // An index equal to pages_.size() means no candidate yet. In frame 10, a page drawn at
            // 9 is passed over and one drawn at 8 may be taken.
            if (oldest == pages_.size() || pageDrawnAt_[p] < pageDrawnAt_[oldest]) oldest = p;
        }
        if (oldest < pages_.size()) {
            const int taken = static_cast<int>(oldest);
            // The pixels of these glyphs are about to be wiped; entries left in the map would make
            // Get hand out rectangles that now hold other glyphs.
            std::erase_if(glyphs_,
                          [taken](const auto& entry) { return entry.second.page == taken; });
            SDL_UpdateTexture(pages_[oldest], nullptr, clear.data(), ATLAS_PAGE_SIZE * 4);
            fillPage_ = taken;
            pagesReused_ = true;
            shelfX_ = shelfY_ = shelfHeight_ = 0;
            return true;
        }
    }
    // Reached while the budget has room, or when no page is old enough to take back.
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                          ATLAS_PAGE_SIZE, ATLAS_PAGE_SIZE);
    if (!texture) {
        Log::Error(fmt::format("Glyph atlas page could not be made: {}", SDL_GetError()));
        return false;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_UpdateTexture(texture, nullptr, clear.data(), ATLAS_PAGE_SIZE * 4);
    pages_.push_back(texture);
    pageDrawnAt_.push_back(0);
    fillPage_ = static_cast<int>(pages_.size()) - 1;
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    return true;
}

bool GlyphAtlas::Place(int width, int height, int& page, SDL_Point& at) {
    if (width + 1 > ATLAS_PAGE_SIZE || height + 1 > ATLAS_PAGE_SIZE) return false;
    // Glyphs fill shelves from left to right. At x = 2030 a glyph 20 wide needs 2030 + 21 = 2051,
    // past 2048, so a new shelf starts below the tallest glyph of this one.
    if (fillPage_ < 0 || shelfX_ + width + 1 > ATLAS_PAGE_SIZE) {
        shelfX_ = 0;
        shelfY_ += shelfHeight_;
        shelfHeight_ = 0;
    }
    if (fillPage_ < 0 || shelfY_ + height + 1 > ATLAS_PAGE_SIZE) {
        if (!StartPage()) return false;
    }
    page = fillPage_;
    at = {shelfX_, shelfY_};
    // The extra pixel to the right and below keeps neighbours apart when the texture is sampled.
    shelfX_ += width + 1;
    shelfHeight_ = std::max(shelfHeight_, height + 1);
    return true;
}

const GlyphAtlas::Glyph* GlyphAtlas::Get(char32_t cp, bool bold, int pixelSize) {
    if (IsBlank(cp) || pixelSize <= 0) return nullptr;
    uint64_t key = GlyphKey(cp, bold, pixelSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) {
        NoteDrawn(it->second.page);
        return &it->second;
    }
    if (blank_.count(key)) return nullptr;
    TTF_Font* font = FontFor(bold, pixelSize);
    SDL_Surface* raw =
        font ? TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255}) : nullptr;
    SDL_Surface* surface =
        raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(raw);
    Glyph glyph;
    SDL_Point at{};
    if (!surface || !Place(surface->w, surface->h, glyph.page, at)) {
        SDL_FreeSurface(surface);
        // Remembered, so later calls return null at once instead of rendering again every frame.
        blank_.insert(key);
        return nullptr;
    }
    glyph.source = {at.x, at.y, surface->w, surface->h};
    SDL_UpdateTexture(pages_[glyph.page], &glyph.source, surface->pixels, surface->pitch);
    SDL_FreeSurface(surface);
    ++rasterised_;
    // Stamps the page with this frame, so StartPage cannot take it back while the glyph is still
    // being drawn.
    NoteDrawn(glyph.page);
    return &glyphs_.emplace(key, glyph).first->second;
}

}  // namespace lantern
