#pragma once
// SoundEffects: one-shot sound effects by resource path ("Audio/SFX/点击地点").  The
// audio manager implements it and registers through Collaborator<SoundEffects>.
#include <string>

namespace lantern {

class SoundEffects {
public:
    virtual ~SoundEffects() = default;
    virtual void PlaySFX(const std::string& clipPath) = 0;
};

}  // namespace lantern
