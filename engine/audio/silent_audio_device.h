#pragma once
// SilentAudioDevice: the back end of headless runs.  Nothing is heard, but every
// channel keeps its state (volume, paused, the clip it plays) and every start is
// recorded, so tests can see what would have sounded.  A one-shot is over at once;
// a clip started with Play sounds until it is stopped.
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"

namespace lantern {

class SilentAudioDevice : public AudioDevice {
public:
    struct Start {
        int channel;
        std::string clip;  // the clip's resource path
        bool oneShot;
        bool loop;
    };

    std::string Name() const override { return "silent"; }
    AudioClipPtr Decode(const std::string& name, const std::filesystem::path& file) override;
    AudioClipPtr DecodeWav(const std::string& name, const std::string& wavBytes) override;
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

    // ---- For tests
    const std::vector<Start>& Starts() const { return starts_; }
    void ClearStarts() { starts_.clear(); }
    float Volume(int channel) const;
    // The clip a channel plays (empty when stopped), and whether it loops.
    std::string Current(int channel) const;
    bool Looping(int channel) const;

private:
    struct Channel {
        bool open = false;
        float volume = 1;
        bool paused = false;
        bool loop = false;
        std::string current;
    };
    static Channel OpenedChannel() {
        Channel c;
        c.open = true;
        return c;
    }
    Channel* Find(int channel);
    const Channel* Find(int channel) const;

    std::vector<Channel> channels_;
    std::vector<Start> starts_;
};

}  // namespace lantern
