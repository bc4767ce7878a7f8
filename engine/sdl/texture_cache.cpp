#include "engine/sdl/texture_cache.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/resources/picture_header.h"
#include "engine/resources/resources.h"
#include "engine/storage/file_read.h"

namespace lantern {

namespace {
SDL_Texture* TextureOf(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

bool IsSvg(const std::string& bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    const bool svg = rw && IMG_isSVG(rw);
    if (rw) SDL_RWclose(rw);
    return svg;
}
}  // namespace

TextureCache::~TextureCache() {
    for (auto& [path, picture] : pictures_) {
        if (picture.entry.texture) SDL_DestroyTexture(picture.entry.texture);
        for (Sized& sized : picture.sizes)
            SDL_DestroyTexture(sized.texture);
    }
}

const TextureCache::Entry& TextureCache::Get(const std::string& path) {
    return Load(path).entry;
}

TextureCache::Picture& TextureCache::Load(const std::string& path) {
    if (auto it = pictures_.find(path); it != pictures_.end()) return it->second;
    Picture& picture = pictures_[path];
    Entry& entry = picture.entry;
    auto file = Resources::FindPicture(path);
    std::optional<std::string> oversized;
    std::optional<std::string> bytes;
    if (!file) {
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
        entry.width = static_cast<int>(std::ceil(size->width));
        entry.height = static_cast<int>(std::ceil(size->height));
        picture.source = std::move(*bytes);
    } else {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        if (SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr) {
            entry.texture = TextureOf(renderer_, surface);
            entry.available = entry.texture != nullptr;
            entry.width = surface->w;
            entry.height = surface->h;
            SDL_FreeSurface(surface);
        } else {
            Log::Warning(fmt::format("Picture \"{}\" could not be read: {}", path, IMG_GetError()));
        }
    }
    return picture;
}

SDL_Surface* TextureCache::Rasterise(const Picture& picture, float scale, std::string& error) {
    SDL_RWops* rw =
        SDL_RWFromConstMem(picture.source.data(), static_cast<int>(picture.source.size()));
    SDL_Surface* surface = nullptr;
    if (rw && scale == 1) {
        // Its own size: the same pixels a plain load gives.
        surface = IMG_LoadSVG_RW(rw);
    } else if (rw) {
        // With the height left at 0 the picture keeps its aspect, scaled to the width.
        const int width = std::max(1, static_cast<int>(std::lround(picture.entry.width * scale)));
        surface = IMG_LoadSizedSVG_RW(rw, width, 0);
    }
    if (rw) SDL_RWclose(rw);
    if (!surface) error = SDL_GetError();
    return surface;
}

SDL_Texture* TextureCache::Keep(const std::string& path, Picture& picture, float scale,
                                SDL_Surface* surface, const std::string& error) {
    Entry& entry = picture.entry;
    SDL_Texture* texture = surface ? TextureOf(renderer_, surface) : nullptr;
    if (surface) SDL_FreeSurface(surface);
    if (!texture) {
        // A picture that cannot be rasterised is reported once and then draws nothing.
        Log::Warning(fmt::format("Picture \"{}\" could not be read: {}", path,
                                 surface ? SDL_GetError() : error.c_str()));
        entry.available = false;
        return nullptr;
    }
    if (scale == 1) {
        entry.texture = texture;
        return texture;
    }
    if (picture.sizes.size() >= SIZES_KEPT) {
        auto oldest =
            std::min_element(picture.sizes.begin(), picture.sizes.end(),
                             [](const Sized& a, const Sized& b) { return a.lastUse < b.lastUse; });
        SDL_DestroyTexture(oldest->texture);
        picture.sizes.erase(oldest);
    }
    picture.sizes.push_back({texture, scale, uses_});
    return texture;
}

SDL_Texture* TextureCache::TextureAt(const std::string& path, float width, float height) {
    Picture& picture = Load(path);
    Entry& entry = picture.entry;
    if (!entry.available) return nullptr;
    if (!entry.vector) return entry.texture;
    float scale = std::max(width / entry.width, height / entry.height);
    const float largest = static_cast<float>(MAX_RASTER_SIDE) / std::max(entry.width, entry.height);
    if (!(scale > 0)) scale = 1;  // nothing to see (or NaN): any size does
    scale = std::min(scale, largest);
    if (std::abs(scale - 1) <= SIZE_TOLERANCE) scale = 1;
    ++uses_;
    if (scale == 1 && entry.texture) return entry.texture;
    for (Sized& sized : picture.sizes) {
        if (scale != 1 && std::abs(scale / sized.scale - 1) <= SIZE_TOLERANCE) {
            sized.lastUse = uses_;
            return sized.texture;
        }
    }
    if (collecting_) {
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

bool TextureCache::RasteriseMisses() {
    collecting_ = false;
    if (misses_.empty()) return false;
    // The pictures are only read while the threads run; textures are made here after.
    std::vector<const Picture*> pictures;
    for (const Miss& miss : misses_)
        pictures.push_back(&pictures_.at(miss.path));
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next++) < misses_.size();)
            misses_[i].surface = Rasterise(*pictures[i], misses_[i].scale, misses_[i].error);
    };
    const std::size_t threads =
        std::min<std::size_t>({misses_.size(), std::thread::hardware_concurrency(), 8});
    std::vector<std::thread> helpers;
    try {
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
    return true;
}

}  // namespace lantern
