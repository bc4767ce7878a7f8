#include "engine/sdl/texture_cache.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/resources/picture_header.h"
#include "engine/resources/resources.h"

namespace lantern {

TextureCache::~TextureCache() {
    for (auto& [path, entry] : entries_) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
}

const TextureCache::Entry& TextureCache::Get(const std::string& path) {
    if (auto it = entries_.find(path); it != entries_.end()) return it->second;
    Entry entry;
    auto file = Resources::FindPicture(path);
    std::optional<std::string> oversized;
    if (!file) {
        Log::Warning(fmt::format("Picture \"{}\" not found", path));
    } else if ((oversized = OversizedPictureReason(*file, path))) {
        // Checked before decoding: the decoder would allocate the whole declared size.
        Log::Error(*oversized);
    } else if (SDL_Surface* surface = IMG_Load(file->c_str())) {
        entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        entry.width = surface->w;
        entry.height = surface->h;
        SDL_FreeSurface(surface);
        if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    } else {
        Log::Warning(fmt::format("Picture \"{}\" could not be read: {}", path, IMG_GetError()));
    }
    return entries_.emplace(path, entry).first->second;
}

}  // namespace lantern
