/*
 * Turns picture paths into SDL textures and keeps them between frames within a byte budget. Load
 * reads a file once: bitmaps become a texture at once, while an SVG keeps its source text and is
 * rasterised by TextureAt at the scale it is drawn. While collecting_ is set, missing SVG sizes
 * are only noted; RasteriseMisses then makes them on several threads, and a second TextureAt call
 * finds them. Draws stamp textures with frame_, and BeginFrame uses those stamps to free what an
 * old scene left behind or what exceeds the budget.
 */
#include "engine/sdl/texture_cache.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/helper_threads.h"
#include "engine/core/log.h"
#include "engine/core/memory_advice.h"
#include "engine/resources/picture_header.h"
#include "engine/resources/resources.h"
#include "engine/sdl/raster_cache.h"
#include "engine/storage/file_read.h"

namespace lantern {

namespace {
// The surface stays the caller's to free. Null comes back when SDL cannot make the texture.
SDL_Texture* TextureOf(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

// SDL reads straight from the string's memory, so the stream is closed before the string can move
// or change. Empty input gives no stream and counts as not SVG.
bool IsSvg(const std::string& bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    const bool svg = rw && IMG_isSVG(rw);
    if (rw) SDL_RWclose(rw);
    return svg;
}
}  // namespace

// Destroying textures needs a live renderer, so the cache must go before it. A picture's own
// texture may be null, as for an SVG not yet drawn at its own size; the ones in sizes never are.
TextureCache::~TextureCache() {
    for (auto& [path, picture] : pictures_) {
        if (picture.entry.texture) SDL_DestroyTexture(picture.entry.texture);
        for (Sized& sized : picture.sizes)
            SDL_DestroyTexture(sized.texture);
    }
}

// For an SVG the entry gives the size at once, but its texture stays null until TextureAt has
// drawn it at scale 1.
const TextureCache::Entry& TextureCache::Get(const std::string& path) {
    return Load(path).entry;
}

// The map entry is made before the file is looked for, so a failed picture is remembered too:
// later calls return it without searching or warning again.
TextureCache::Picture& TextureCache::Load(const std::string& path) {
    if (auto it = pictures_.find(path); it != pictures_.end()) return it->second;
    Picture& picture = pictures_[path];
    Entry& entry = picture.entry;
    auto file = Resources::FindPicture(path);
    std::optional<std::string> oversized;
    std::optional<std::string> bytes;
    if (!file && Resources::IsOutsideContent(path)) {
        // Never read: a picture comes from the content folder only.
        Log::Warning(fmt::format("Picture \"{}\" is outside the content folder", path));
    } else if (!file) {
        Log::Warning(fmt::format("Picture \"{}\" not found", path));
    } else if ((oversized = OversizedPictureReason(*file, path))) {
        // Checked before decoding: the decoder would allocate the whole declared size.
        Log::Error(*oversized);
    } else if (!(bytes = ReadWholeFile(*file))) {
        Log::Warning(fmt::format("Picture \"{}\" could not be read", path));
    } else if (const auto size = ReadPictureSizeFromBytes(*bytes);
               size && size->width >= 1 && size->height >= 1 && IsSvg(*bytes)) {
        // Its size is known without rasterising it; that waits for the first draw.
        entry.available = true;
        entry.vector = true;
        // Rounded up to whole pixels, so a declared width of 23.2 counts as 24. TextureAt divides
        // by these sizes, which the check for at least 1 keeps above zero.
        entry.width = static_cast<int>(std::ceil(size->width));
        entry.height = static_cast<int>(std::ceil(size->height));
        // Kept for as long as the entry lives, since each new scale is rasterised from it without
        // going back to the file.
        picture.source = std::move(*bytes);
    } else {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        // The 1 makes IMG_Load_RW close the stream itself, on failure as well.
        if (SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr) {
            entry.texture = TextureOf(renderer_, surface);
            entry.available = entry.texture != nullptr;
            Count(entry.texture, true);
            picture.ownLastFrame = frame_;
            entry.width = surface->w;
            entry.height = surface->h;
            SDL_FreeSurface(surface);
        } else {
            Log::Warning(fmt::format("Picture \"{}\" could not be read: {}", path, IMG_GetError()));
        }
    }
    return picture;
}

// Runs on helper threads too, so it changes no member of the cache and makes no texture. The
// surface returned, whether found or fresh, belongs to the caller, and Keep frees it.
SDL_Surface* TextureCache::Rasterise(const Picture& picture, float scale, std::string& error) {
    // Width 0 stands for the picture's own size, so real widths start at 1: 24 wide at scale 2.5
    // asks for 60, and at 0.01 the rounded 0 becomes 1.
    const raster_cache::Request request{
        scale == 1 ? 0 : std::max(1, static_cast<int>(std::lround(picture.entry.width * scale)))};
    if (SDL_Surface* kept = raster_cache::Find(picture.source, request)) return kept;
    SDL_RWops* rw =
        SDL_RWFromConstMem(picture.source.data(), static_cast<int>(picture.source.size()));
    SDL_Surface* surface = nullptr;
    if (rw && scale == 1) {
        // Its own size: the same pixels a plain load gives.
        surface = IMG_LoadSVG_RW(rw);
    } else if (rw) {
        // With the height left at 0 the picture keeps its aspect, scaled to the width.
        surface = IMG_LoadSizedSVG_RW(rw, request.width, 0);
    }
    if (rw) SDL_RWclose(rw);
    if (!surface) {
        // SDL keeps its error text per thread, so it is copied here, on the thread that failed,
        // for Keep to log later on another.
        error = SDL_GetError();
    } else {
        raster_cache::Keep(picture.source, request, *surface);
    }
    return surface;
}

// Takes over the surface and frees it whatever happens. Must run on the renderer's thread.
SDL_Texture* TextureCache::Keep(const std::string& path, Picture& picture, float scale,
                                SDL_Surface* surface, const std::string& error) {
    Entry& entry = picture.entry;
    SDL_Texture* texture = surface ? TextureOf(renderer_, surface) : nullptr;
    if (surface) SDL_FreeSurface(surface);
    if (!texture) {
        // A picture that cannot be rasterised is reported once and then draws nothing.
        Log::Warning(fmt::format("Picture \"{}\" could not be read: {}", path,
                                 surface ? SDL_GetError() : error.c_str()));
        // TextureAt checks this first, so the failed rasterising is not tried again on every draw.
        entry.available = false;
        return nullptr;
    }
    Count(texture, true);
    if (scale == 1) {
        entry.texture = texture;
        picture.ownLastFrame = frame_;
        return texture;
    }
    // Scale 1 never takes one of these places. When they are full, the size with the lowest
    // lastUse goes; uses_ rises with each lookup of an SVG, so it orders draws within one frame
    // where frame_ could not.
    if (picture.sizes.size() >= SIZES_KEPT) {
        auto oldest =
            std::min_element(picture.sizes.begin(), picture.sizes.end(),
                             [](const Sized& a, const Sized& b) { return a.lastUse < b.lastUse; });
        Count(oldest->texture, false);
        SDL_DestroyTexture(oldest->texture);
        picture.sizes.erase(oldest);
    }
    picture.sizes.push_back({texture, scale, uses_, frame_});
    return texture;
}

// Returns null when there is nothing to draw, or when the size was only noted for RasteriseMisses.
// Bitmaps have one texture for every size; the rest of the method concerns SVGs.
SDL_Texture* TextureCache::TextureAt(const std::string& path, float width, float height) {
    Picture& picture = Load(path);
    Entry& entry = picture.entry;
    if (!entry.available) return nullptr;
    if (!entry.vector) {
        picture.ownLastFrame = frame_;
        return entry.texture;
    }
    // The larger ratio wins, so the raster covers the drawn area both ways: a 100 by 50 picture
    // drawn at 250 by 100 gives 2.5 and 2, and is rasterised at 2.5.
    float scale = std::max(width / entry.width, height / entry.height);
    const float largest = static_cast<float>(MAX_RASTER_SIDE) / std::max(entry.width, entry.height);
    if (!(scale > 0)) scale = 1;  // nothing to see (or NaN): any size does
    scale = std::min(scale, largest);
    // Snapping to exactly 1 is what lets the == 1 tests here, in Rasterise and in Keep pick the
    // picture's own texture.
    if (std::abs(scale - 1) <= SIZE_TOLERANCE) scale = 1;
    ++uses_;
    if (scale == 1 && entry.texture) {
        picture.ownLastFrame = frame_;
        return entry.texture;
    }
    for (Sized& sized : picture.sizes) {
        // The difference is relative: wanting 2.5 where 2.4 is kept gives about 0.042. A close
        // enough texture is reused and stretched, so a slowly growing picture does not need a new
        // raster each frame.
        if (scale != 1 && std::abs(scale / sized.scale - 1) <= SIZE_TOLERANCE) {
            sized.lastUse = uses_;
            sized.lastFrame = frame_;
            return sized.texture;
        }
    }
    if (collecting_) {
        // One picture drawn several times at about the same scale is noted once, so no two threads
        // do the same work.
        const bool noted = std::any_of(misses_.begin(), misses_.end(), [&](const Miss& m) {
            return m.path == path && std::abs(scale / m.scale - 1) <= SIZE_TOLERANCE;
        });
        if (!noted) misses_.push_back({path, scale, nullptr, {}});
        return nullptr;
    }
    std::string error;
    SDL_Surface* surface = Rasterise(picture, scale, error);
    return Keep(path, picture, scale, surface, error);
}

// Returns true when sizes were missing, even if some failed, and false when the first pass already
// had them all. Collecting ends first, so a later miss is rasterised on the spot.
bool TextureCache::RasteriseMisses() {
    collecting_ = false;
    if (misses_.empty()) return false;
    // The pictures are only read while the threads run; textures are made here after.
    std::vector<const Picture*> pictures;
    for (const Miss& miss : misses_)
        pictures.push_back(&pictures_.at(miss.path));
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // Each thread takes the next unclaimed index from the shared counter and writes only to
        // that miss, so no lock is needed. Neither misses_ nor pictures_ may change before the
        // joins.
        for (std::size_t i; (i = next++) < misses_.size();)
            misses_[i].surface = Rasterise(*pictures[i], misses_[i].scale, misses_[i].error);
    };
    const std::size_t threads = PassThreads(misses_.size());
    std::vector<std::thread> helpers;
    try {
        // Counts from 1 because this thread works too: 4 threads means 3 helpers.
        for (std::size_t t = 1; t < threads; ++t)
            helpers.emplace_back(work);
    } catch (const std::system_error&) {
        // No thread to be had: this one does the rest.
    }
    work();
    for (std::thread& helper : helpers)
        helper.join();
    for (Miss& miss : misses_)
        Keep(miss.path, pictures_.at(miss.path), miss.scale, miss.surface, miss.error);
    misses_.clear();
    ReturnFreedMemory();
    return true;
}

void TextureCache::BeginFrame() {
    ++frame_;
    const std::uint64_t lastDrawn = frame_ - 1;
    // Waits until the new scene has drawn once, so textures both scenes use survive. After a
    // switch during frame 10, switchFrame_ is 11; the start of frame 12 frees what was last drawn
    // in frame 10 or earlier.
    if (switchFrame_ != 0 && lastDrawn >= switchFrame_) {
        if (FreeDrawnBefore(switchFrame_) > 0) ReturnFreedMemory();
        switchFrame_ = 0;
    }
    // Never what the last frame drew: the next is told apart from it by its textures.
    while (keptBytes_ > budgetBytes_ && FreeLeastRecentlyDrawn(lastDrawn)) {
    }
}

void TextureCache::SceneSwitched() {
    switchFrame_ = frame_ + 1;
}

std::size_t TextureCache::TextureCount() const {
    std::size_t count = 0;
    for (const auto& [path, picture] : pictures_)
        count += (picture.entry.texture ? 1 : 0) + picture.sizes.size();
    return count;
}

// Assumes 4 bytes a pixel, so 200 by 100 counts as 80000. It asks the texture for its size, so it
// must run before the texture is destroyed. The subtraction stops at zero, as the unsigned total
// would otherwise wrap round.
void TextureCache::Count(SDL_Texture* texture, bool kept) {
    int width = 0, height = 0;
    if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0) return;
    const std::size_t bytes =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    keptBytes_ = kept ? keptBytes_ + bytes : keptBytes_ - std::min(keptBytes_, bytes);
}

// A negative size means the picture's own texture. True means the whole map entry is gone, along
// with references into it: a bitmap has no source to rebuild from, so Load must read its file
// again. An SVG's entry stays.
bool TextureCache::FreeTexture(Pictures::iterator at, int size) {
    Picture& picture = at->second;
    SDL_Texture*& texture =
        size < 0 ? picture.entry.texture : picture.sizes[static_cast<std::size_t>(size)].texture;
    Count(texture, false);
    SDL_DestroyTexture(texture);
    texture = nullptr;
    if (size >= 0) picture.sizes.erase(picture.sizes.begin() + size);
    if (size >= 0 || picture.entry.vector) return false;
    pictures_.erase(at);
    return true;
}

std::size_t TextureCache::FreeDrawnBefore(std::uint64_t frame) {
    std::size_t freed = 0;
    for (auto at = pictures_.begin(); at != pictures_.end();) {
        Picture& picture = at->second;
        // Goes backwards, so erasing one size does not shift those still to be checked.
        for (int size = static_cast<int>(picture.sizes.size()) - 1; size >= 0; --size)
            if (picture.sizes[static_cast<std::size_t>(size)].lastFrame < frame) {
                FreeTexture(at, size);
                ++freed;
            }
        // Taken beforehand, because freeing a bitmap's texture erases the entry at this position.
        auto next = std::next(at);
        if (picture.entry.texture && picture.ownLastFrame < frame) {
            FreeTexture(at, -1);
            ++freed;
        }
        at = next;
    }
    return freed;
}

bool TextureCache::FreeLeastRecentlyDrawn(std::uint64_t frame) {
    auto oldest = pictures_.end();
    int oldestSize = -1;
    // Starting at the limit makes one comparison do both jobs: only textures drawn before frame
    // qualify, and each find lowers the bar for the rest.
    std::uint64_t oldestFrame = frame;
    for (auto at = pictures_.begin(); at != pictures_.end(); ++at) {
        const Picture& picture = at->second;
        if (picture.entry.texture && picture.ownLastFrame < oldestFrame) {
            oldest = at;
            oldestSize = -1;
            oldestFrame = picture.ownLastFrame;
        }
        for (std::size_t size = 0; size < picture.sizes.size(); ++size) {
            if (picture.sizes[size].lastFrame < oldestFrame) {
                oldest = at;
                oldestSize = static_cast<int>(size);
                oldestFrame = picture.sizes[size].lastFrame;
            }
        }
    }
    if (oldest == pictures_.end()) return false;
    FreeTexture(oldest, oldestSize);
    return true;
}

}  // namespace lantern
