#pragma once
// AudioDevice: the sound back end.  It decodes clips and plays them on channels; a
// channel is a small pool of voices owned by one sound source, so one-shots on it can
// overlap while Play replaces what the channel plays.  Every call is made on the main
// thread.  Channel ids are the device's own: a source asks again after a device switch.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"

namespace lantern {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Short name for messages ("silent", "SDL_mixer (pulseaudio)").
    virtual std::string Name() const = 0;
    // Identifies this opened device among every device made in the process.
    uint64_t Serial() const { return serial_; }

    // Decodes a sound file; null when it cannot be read.  `name` is the resource path.
    virtual AudioClipPtr Decode(const std::string& name, const std::filesystem::path& file) = 0;
    // The same for a WAV file held in memory (a video's sound track); null when the bytes
    // are not a WAV file it can read.
    virtual AudioClipPtr DecodeWav(const std::string& name, const std::string& wavBytes) = 0;

    // A channel of `voices` voices (at least one); CloseChannel stops and frees it.
    virtual int OpenChannel(int voices) = 0;
    virtual void CloseChannel(int channel) = 0;

    // Plays the clip once on a free voice, overlapping what already plays there; when
    // every voice is busy the one that started first gives way.
    virtual void PlayOneShot(int channel, const AudioClip& clip) = 0;
    // Stops the channel, then plays the clip on it, over and over when `loop`.
    virtual void Play(int channel, const AudioClip& clip, bool loop) = 0;
    virtual void Stop(int channel) = 0;
    virtual void Pause(int channel) = 0;
    virtual void Resume(int channel) = 0;
    // 0 (silent) … 1 (full); applies to what plays now and later.
    virtual void SetVolume(int channel, float volume) = 0;

    // Voices of the channel that are sounding (playing and not paused).
    virtual int SoundingVoices(int channel) const = 0;
    virtual bool IsPaused(int channel) const = 0;

protected:
    AudioDevice();

    // Whether the clip was made by this device (and so may be played by it).
    bool Owns(const AudioClip& clip) const { return clip.DeviceSerial() == serial_; }

private:
    uint64_t serial_;
};

}  // namespace lantern
