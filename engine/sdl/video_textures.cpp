/*
 * Keeps a pair of streaming textures for a picture, keyed by its address and checked against a
 * weak reference. Get builds the pair at first sight or after a size change, uploads when the
 * serial differs, and returns the texture filled last. Prune drops pairs whose picture has gone.
 * The renderer must outlive this object, because the destructor still destroys textures.
 */
#include "engine/sdl/video_textures.h"

#include "engine/core/log.h"
#include "engine/ui/video_image.h"

namespace lantern {

VideoTextures::~VideoTextures() {
    for (auto& [key, entry] : entries_)
        Free(entry);
}

void VideoTextures::Free(Entry& entry) {
    for (SDL_Texture*& texture : entry.textures) {
        if (texture) SDL_DestroyTexture(texture);
        texture = nullptr;
    }
}

SDL_Texture* VideoTextures::Get(const std::shared_ptr<const VideoPicture>& picture) {
    // A new Entry also starts at serial 0, so refusing 0 here means the first picture accepted
    // differs from it and gets uploaded.
    if (!picture || picture->serial == 0) return nullptr;
    const VideoFrame& frame = picture->frame;
    if (frame.width <= 0 || frame.height <= 0 ||
        frame.rgba.size() < static_cast<std::size_t>(frame.width) * frame.height * 4)
        return nullptr;
    Entry& entry = entries_[picture.get()];
    if (entry.owner.lock() != picture || entry.width != frame.width ||
        entry.height != frame.height) {
        Free(entry);  // a new picture, or one at an address a finished one had
        entry = Entry();
        entry.owner = picture;
        entry.width = frame.width;
        entry.height = frame.height;
        for (SDL_Texture*& texture : entry.textures) {
            texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                        SDL_TEXTUREACCESS_STREAMING, frame.width, frame.height);
            if (!texture) {
                Log::Error(std::string("Video texture failed: ") + SDL_GetError());
                Free(entry);
                entries_.erase(picture.get());
                return nullptr;
            }
        }
    }
    if (entry.serial != picture->serial) {
        // From a current of 0, the first upload fills texture 1 and the next fills texture 0,
        // leaving the previously returned texture's pixels alone.
        entry.current = 1 - entry.current;
        SDL_UpdateTexture(entry.textures[entry.current], nullptr, frame.rgba.data(),
                          frame.width * 4);
        entry.serial = picture->serial;
    }
    return entry.textures[entry.current];
}

void VideoTextures::Prune() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            Free(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace lantern
