#pragma once
// AudioSource: a sound channel on a node.  It plays one clip at a time with Play (looped
// when `loop`), and any number of one-shots over it with PlayOneShot, up to `voices`
// at once.  The channel is taken from the audio device on first use and given back
// when the source is destroyed.
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace lantern {

class AudioSource : public Component {
public:
    // ---- Configuration
    AudioClipPtr clip;
    bool loop = false;
    bool playOnStart = false;  // background music is configured this way
    int voices = 1;            // read when the channel is first opened

    // Plays `clip` from its start, replacing what this source plays; nothing without one.
    void Play();
    void Stop();
    // Pause keeps the position; UnPause goes on from there.
    void Pause();
    void UnPause();
    // Plays a clip once, overlapping what plays here; nothing for a null clip.
    void PlayOneShot(const AudioClipPtr& oneShot);

    // 0 … 1 (clamped).
    float Volume() const { return volume_; }
    void SetVolume(float volume);

    // Something on it sounds right now (not paused, not finished).
    bool IsPlaying() const;
    bool IsPaused() const;

    // Gives the channel back (also for a source that never woke).
    ~AudioSource() override;

protected:
    void Start() override;

private:
    // The device channel, opened (again, after a device switch) when needed.
    int Channel();

    float volume_ = 1;
    int channel_ = -1;
    uint64_t deviceSerial_ = 0;
};

}  // namespace lantern
