#pragma once
// Audio: the process-wide sound back end and the clip cache.
//   Audio::UseSdlMixer();                        // at start-up, when sound is wanted
//   AudioClipPtr click = Audio::LoadClip("Audio/SFX/ui_点击");
// Until a device is installed the silent one plays, so headless runs and tests need
// no set-up.  Clips are cached by resource path for the life of the device.
#include <memory>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"

namespace lantern {

class Audio {
public:
    static AudioDevice& Device();
    // Replaces the device (null: back to the silent one).  Cached clips are dropped;
    // sound sources reopen their channels on the new device by themselves.
    static void SetDevice(std::unique_ptr<AudioDevice> device);
    // Opens SDL_mixer; stays silent (and says why in the log) when that fails.
    static bool UseSdlMixer();
    // Back to silence, closing the current device; for shutting down before SDL_Quit.
    static void Shutdown() { SetDevice(nullptr); }

    // The sound at a resource path ("Audio/SFX/翻页" → content/Audio/SFX/翻页.ogg …),
    // decoded once and then shared.  Null when there is no such sound or it cannot be
    // decoded; the caller logs, since it knows what the sound was for.
    static AudioClipPtr LoadClip(std::string_view resourcePath);
    static void ClearClipCache();
};

}  // namespace lantern
