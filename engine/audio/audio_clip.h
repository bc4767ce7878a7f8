#pragma once
// AudioClip: one decoded sound, made by the audio device that plays it.  Clips are
// shared (the clip cache and every holder keep the same one) and never change.
#include <cstdint>
#include <memory>
#include <string>

namespace lantern {

class AudioClip {
public:
    virtual ~AudioClip() = default;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The resource path it was loaded by ("Audio/SFX/翻页"), for messages.
    const std::string& Name() const { return name_; }
    // Which opened device made it: a clip outlives a device switch, but only the
    // device that decoded it can play it.
    uint64_t DeviceSerial() const { return deviceSerial_; }

protected:
    AudioClip(std::string name, uint64_t deviceSerial)
        : name_(std::move(name)), deviceSerial_(deviceSerial) {}

private:
    std::string name_;
    uint64_t deviceSerial_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace lantern
