/*
 * Stands in for real output by keeping a small record per channel and a log of starts. Play() sets
 * a channel's current clip and appends to starts_, while PlayOneShot() only appends. An empty
 * `current` means stopped, and SoundingVoices() and Pause() both rely on that. Time plays no part,
 * so even a clip that doesn't loop stays current until it is stopped, replaced or its channel is
 * closed.
 */
#include "engine/audio/silent_audio_device.h"

#include <system_error>

namespace lantern {

namespace {
class SilentClip : public AudioClip {
public:
    SilentClip(std::string name, uint64_t serial) : AudioClip(std::move(name), serial) {}
};
}  // namespace

AudioClipPtr SilentAudioDevice::Decode(const std::string& name, const std::filesystem::path& file) {
    // Nothing is decoded, but a clip that names no readable file is still a missing
    // clip, as it would be with sound on.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return nullptr;
    return std::make_shared<SilentClip>(name, Serial());
}

AudioClipPtr SilentAudioDevice::DecodeWav(const std::string& name, const std::string& wavBytes) {
    // Only the length and the leading tag are looked at, so damaged data past them still yields a
    // clip.
    if (wavBytes.size() < 44 || wavBytes.compare(0, 4, "RIFF") != 0) return nullptr;
    return std::make_shared<SilentClip>(name, Serial());
}

int SilentAudioDevice::OpenChannel(int /*voices*/) {
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        if (!channels_[i].open) {
            channels_[i] = OpenedChannel();
            return static_cast<int>(i);
        }
    }
    channels_.push_back(OpenedChannel());
    return static_cast<int>(channels_.size() - 1);
}

void SilentAudioDevice::CloseChannel(int channel) {
    // The fresh value has open == false, so the number becomes free for OpenChannel() to hand out
    // again.
    if (Channel* c = Find(channel)) *c = Channel{};
}

void SilentAudioDevice::PlayOneShot(int channel, const AudioClip& clip) {
    if (!Find(channel) || !Owns(clip)) return;
    // Recorded even while the channel is paused, and `current` is left alone, so a one-shot never
    // shows in SoundingVoices() or Current().
    starts_.push_back({channel, clip.Name(), true, false});
}

void SilentAudioDevice::Play(int channel, const AudioClip& clip, bool loop) {
    Channel* c = Find(channel);
    if (!c || !Owns(clip)) return;
    c->current = clip.Name();
    c->loop = loop;
    c->paused = false;
    starts_.push_back({channel, clip.Name(), false, loop});
}

void SilentAudioDevice::Stop(int channel) {
    if (Channel* c = Find(channel)) {
        c->current.clear();
        c->loop = false;
        c->paused = false;
    }
}

void SilentAudioDevice::Pause(int channel) {
    // An idle channel is not marked paused here, whereas the SDL_mixer device marks it regardless.
    if (Channel* c = Find(channel); c && !c->current.empty()) c->paused = true;
}

void SilentAudioDevice::Resume(int channel) {
    if (Channel* c = Find(channel)) c->paused = false;
}

void SilentAudioDevice::SetVolume(int channel, float volume) {
    if (Channel* c = Find(channel)) c->volume = volume;
}

int SilentAudioDevice::SoundingVoices(int channel) const {
    const Channel* c = Find(channel);
    // The answer is 0 or 1 whatever number of voices was asked for, as one clip at most is
    // current.
    return c && !c->current.empty() && !c->paused ? 1 : 0;
}

bool SilentAudioDevice::IsPaused(int channel) const {
    const Channel* c = Find(channel);
    return c && c->paused;
}

float SilentAudioDevice::Volume(int channel) const {
    const Channel* c = Find(channel);
    return c ? c->volume : 0;
}

std::string SilentAudioDevice::Current(int channel) const {
    const Channel* c = Find(channel);
    return c ? c->current : std::string{};
}

bool SilentAudioDevice::Looping(int channel) const {
    const Channel* c = Find(channel);
    return c && c->loop;
}

SilentAudioDevice::Channel* SilentAudioDevice::Find(int channel) {
    if (channel < 0 || channel >= static_cast<int>(channels_.size())) return nullptr;
    Channel& c = channels_[static_cast<std::size_t>(channel)];
    return c.open ? &c : nullptr;
}

const SilentAudioDevice::Channel* SilentAudioDevice::Find(int channel) const {
    return const_cast<SilentAudioDevice*>(this)->Find(channel);
}

}  // namespace lantern
