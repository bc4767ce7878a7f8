#pragma once
// Pictures by resource path ("Arts/…"), loaded through SDL2_image (PNG, JPEG, SVG) on
// first use and kept for the life of the renderer.  A picture that cannot be found or
// read is logged once and draws nothing.
#include <SDL.h>

#include <string>
#include <unordered_map>

namespace lantern {

class TextureCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };

    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Null texture in the entry when the picture is unavailable.
    const Entry& Get(const std::string& path);

private:
    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace lantern
