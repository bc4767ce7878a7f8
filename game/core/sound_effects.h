#pragma once
// SoundEffects: one-shot sound effects, by resource path ("Audio/SFX/点击地点") or as a
// clip already loaded.  The audio manager implements it and registers through
// Collaborator<SoundEffects>; every part that makes a sound goes through it.
#include <string>

#include "engine/audio/audio_clip.h"

namespace lantern {

class SoundEffects {
public:
    virtual ~SoundEffects() = default;
    virtual void PlaySFX(const std::string& clipPath) = 0;
    virtual void PlaySFX(const AudioClipPtr& clip) = 0;
};

}  // namespace lantern
