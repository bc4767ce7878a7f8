#pragma once
// Streaming textures for the pictures of playing videos.  Each picture gets two
// textures of its size, used in turn: a new picture goes into the one not on screen,
// so the texture drawn changes exactly when the picture does, and a renderer that
// skips frames which repeat the last one still sees every new picture.  A paused or
// frozen video is not uploaded again.  Textures of pictures that are gone are freed.
#include <SDL.h>

#include <memory>
#include <unordered_map>

namespace lantern {

struct VideoPicture;

class VideoTextures {
public:
    explicit VideoTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~VideoTextures();
    VideoTextures(const VideoTextures&) = delete;
    VideoTextures& operator=(const VideoTextures&) = delete;

    // The texture showing the picture now (uploading it when it changed); null when
    // there is no picture yet or the texture cannot be made.
    SDL_Texture* Get(const std::shared_ptr<const VideoPicture>& picture);
    // Frees the textures of pictures that no longer exist.  Once a frame.
    void Prune();

private:
    struct Entry {
        std::weak_ptr<const VideoPicture> owner;
        SDL_Texture* textures[2] = {nullptr, nullptr};
        int width = 0, height = 0;
        int current = 0;
        uint64_t serial = 0;
    };
    static void Free(Entry& entry);

    SDL_Renderer* renderer_;
    std::unordered_map<const VideoPicture*, Entry> entries_;
};

}  // namespace lantern
