/*
 * Drives one channel of the current audio device on behalf of a node. Channel() opens it on
 * demand, and again when the device's serial has changed, reapplying the stored volume. Play() and
 * PlayOneShot() open a channel if need be, while stopping, pausing and setting the volume do
 * nothing on the device until one exists. The queries never open one and answer false after a
 * device switch.
 */
#include "engine/audio/audio_source.h"

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/math.h"

namespace lantern {

int AudioSource::Channel() {
    AudioDevice& device = Audio::Device();
    if (channel_ < 0 || deviceSerial_ != device.Serial()) {
        channel_ = device.OpenChannel(voices);
        deviceSerial_ = device.Serial();
        device.SetVolume(channel_, volume_);
    }
    return channel_;
}

void AudioSource::Play() {
    if (!clip) return;
    Audio::Device().Play(Channel(), *clip, loop);
}

void AudioSource::Stop() {
    if (channel_ >= 0) Audio::Device().Stop(Channel());
}

void AudioSource::Pause() {
    if (channel_ >= 0) Audio::Device().Pause(Channel());
}

void AudioSource::UnPause() {
    if (channel_ >= 0) Audio::Device().Resume(Channel());
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot) {
    if (!oneShot) return;
    Audio::Device().PlayOneShot(Channel(), *oneShot);
}

void AudioSource::SetVolume(float volume) {
    if (std::isnan(volume)) return;  // keeps the last real volume rather than a NaN
    volume_ = Clamp01(volume);
    if (channel_ >= 0) Audio::Device().SetVolume(Channel(), volume_);
}

bool AudioSource::IsPlaying() const {
    AudioDevice& device = Audio::Device();
    return channel_ >= 0 && deviceSerial_ == device.Serial() && device.SoundingVoices(channel_) > 0;
}

bool AudioSource::IsPaused() const {
    AudioDevice& device = Audio::Device();
    return channel_ >= 0 && deviceSerial_ == device.Serial() && device.IsPaused(channel_);
}

void AudioSource::Start() {
    if (playOnStart) Play();
}

AudioSource::~AudioSource() {
    AudioDevice& device = Audio::Device();
    // A number issued by an earlier device may belong to another source on the present one, so it
    // is closed only while the serials match.
    if (channel_ >= 0 && deviceSerial_ == device.Serial()) device.CloseChannel(channel_);
}

}  // namespace lantern
