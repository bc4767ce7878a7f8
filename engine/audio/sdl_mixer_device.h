#pragma once
// SdlMixerDevice: sound through SDL_mixer.  Clips are decoded whole into mixer chunks
// (the game's sounds and its music bed are short), and each channel of the device is
// a tagged group of mixer channels, so effects overlap and music loops on its own voice.
// SDL_AUDIODRIVER picks the output as usual ("dummy" mixes into nothing, "disk" writes
// the mixed samples to SDL_DISKAUDIOFILE).
#include <memory>
#include <vector>

#include "engine/audio/audio_device.h"

namespace lantern {

class SdlMixerDevice : public AudioDevice {
public:
    // Opens the audio output; null, with the reason logged, when there is none.
    static std::unique_ptr<SdlMixerDevice> Open();
    ~SdlMixerDevice() override;

    std::string Name() const override;
    // The clip is decoded when it is first played (or prepared).
    AudioClipPtr Decode(const std::string& name, const std::filesystem::path& file) override;
    AudioClipPtr DecodeWav(const std::string& name, const std::string& wavBytes) override;
    // Decodes the clip now if it is not yet; false when it cannot be decoded.
    bool Prepare(const AudioClip& clip) const;
    int OpenChannel(int voices) override;
    void CloseChannel(int channel) override;
    void PlayOneShot(int channel, const AudioClip& clip) override;
    void Play(int channel, const AudioClip& clip, bool loop) override;
    void Stop(int channel) override;
    void Pause(int channel) override;
    void Resume(int channel) override;
    void SetVolume(int channel, float volume) override;
    int SoundingVoices(int channel) const override;
    bool IsPaused(int channel) const override;

private:
    SdlMixerDevice() = default;
    struct Channel {
        bool open = false;
        std::vector<int> voices;  // mixer channel numbers
        int volume = 128;         // SDL_mixer's scale, 0 … 128
        bool paused = false;
    };
    static Channel OpenedChannel() {
        Channel c;
        c.open = true;
        return c;
    }
    Channel* Find(int channel);
    const Channel* Find(int channel) const;
    int TakeFreeVoice(int channel);
    void StartOn(int voice, const AudioClip& clip, int loops, const Channel& c);

    std::vector<Channel> channels_;
    std::vector<int> voiceOwner_;  // per mixer channel: the owning channel, or -1
};

}  // namespace lantern
