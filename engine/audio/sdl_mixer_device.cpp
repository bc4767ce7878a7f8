/*
 * Maps each channel of the device to a group of SDL_mixer channels, called voices here. Open()
 * brings up SDL audio and then the mixer, and the destructor takes both down again. channels_ and
 * voiceOwner_ must agree: a voice listed in an open channel carries that channel's number in
 * voiceOwner_ and as its mixer group tag. Play() and PlayOneShot() both end in StartOn(), which
 * fetches the clip's chunk and starts it. A closed or unknown channel number is ignored.
 */
#include "engine/audio/sdl_mixer_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/math.h"

namespace lantern {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkSamples = 1024;  // about 23 ms: short enough for a click to feel instant

// A sound file is decoded on first play: a game names its sounds as it starts, and
// most are heard later or never, so reading them all up front only delays the first
// frame.  A file that cannot be decoded is logged then, once, and stays silent.  Sound
// already in memory (a video's track) comes decoded.
class MixerClip : public AudioClip {
public:
    MixerClip(std::string name, uint64_t serial, std::filesystem::path file)
        : AudioClip(std::move(name), serial), file_(std::move(file)) {}
    // tried_ starts true, so Chunk() returns this chunk and never tries to load the empty file_.
    // The clip takes ownership and frees the chunk when destroyed.
    MixerClip(std::string name, uint64_t serial, Mix_Chunk* chunk)
        : AudioClip(std::move(name), serial), chunk_(chunk), tried_(true) {}
    ~MixerClip() override {
        if (chunk_) Mix_FreeChunk(chunk_);
    }
    Mix_Chunk* Chunk() const {
        if (!tried_) {
            tried_ = true;
            chunk_ = Mix_LoadWAV(file_.c_str());
            if (!chunk_)
                Log::Warning("Audio: cannot decode " + file_.string() + ": " + Mix_GetError());
        }
        return chunk_;
    }

private:
    std::filesystem::path file_;
    mutable Mix_Chunk* chunk_ = nullptr;
    mutable bool tried_ = false;
};

}  // namespace

std::unique_ptr<SdlMixerDevice> SdlMixerDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no sound output: ") + SDL_GetError());
        return nullptr;
    }
    // Ogg and MP3 decoders load on demand; WAV is built in.  A missing decoder only
    // makes those files unreadable, so it is not a reason to go silent.
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kChunkSamples) != 0) {
        Log::Warning(std::string("Audio: cannot open the mixer: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Channels are allocated as sources open theirs.
    Mix_AllocateChannels(0);
    // The constructor is private, so std::make_unique could not reach it.
    return std::unique_ptr<SdlMixerDevice>(new SdlMixerDevice());
}

SdlMixerDevice::~SdlMixerDevice() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlMixerDevice::Name() const {
    const char* driver = SDL_GetCurrentAudioDriver();
    return std::string("SDL_mixer (") + (driver ? driver : "?") + ")";
}

// Checks only that the file is there. A file with broken contents still yields a clip, and the
// failure shows up in Chunk() on first play or in Prepare(). The error_code overload reports a
// failed lookup as false instead of throwing.
AudioClipPtr SdlMixerDevice::Decode(const std::string& name, const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        Log::Warning("Audio: cannot decode " + file.string() + ": not a readable file");
        return nullptr;
    }
    return std::make_shared<MixerClip>(name, Serial(), file);
}

bool SdlMixerDevice::Prepare(const AudioClip& clip) const {
    // Ownership is tested before the cast, which is valid only for a MixerClip.
    return Owns(clip) && static_cast<const MixerClip&>(clip).Chunk() != nullptr;
}

AudioClipPtr SdlMixerDevice::DecodeWav(const std::string& name, const std::string& wavBytes) {
    // The mixer converts the samples into its own chunk, so the bytes may go after this.
    SDL_RWops* source = SDL_RWFromConstMem(wavBytes.data(), static_cast<int>(wavBytes.size()));
    // The 1 hands the stream over to the mixer, which closes it whether or not loading succeeds.
    Mix_Chunk* chunk = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
    if (!chunk) {
        Log::Warning("Audio: cannot decode the sound of " + name + ": " + Mix_GetError());
        return nullptr;
    }
    return std::make_shared<MixerClip>(name, Serial(), chunk);
}

// Reuses the lowest closed slot, then gathers unowned voices and grows the mixer only for the
// shortfall. With voiceOwner_ {0, -1, 1} and 3 voices wanted, voice 1 is taken, missing is 2, the
// mixer grows from 3 to 5 channels and the new channel holds {1, 3, 4}.
int SdlMixerDevice::OpenChannel(int voices) {
    if (voices < 1) voices = 1;
    std::size_t index = 0;
    while (index < channels_.size() && channels_[index].open)
        ++index;
    if (index == channels_.size()) channels_.emplace_back();
    Channel& c = channels_[index];
    c = OpenedChannel();
    const int id = static_cast<int>(index);
    for (std::size_t v = 0; v < voiceOwner_.size() && static_cast<int>(c.voices.size()) < voices;
         ++v) {
        if (voiceOwner_[v] < 0) c.voices.push_back(static_cast<int>(v));
    }
    const int missing = voices - static_cast<int>(c.voices.size());
    if (missing > 0) {
        const int first = static_cast<int>(voiceOwner_.size());
        Mix_AllocateChannels(first + missing);
        voiceOwner_.resize(voiceOwner_.size() + static_cast<std::size_t>(missing), -1);
        for (int v = first; v < first + missing; ++v)
            c.voices.push_back(v);
    }
    for (int v : c.voices) {
        voiceOwner_[static_cast<std::size_t>(v)] = id;
        Mix_GroupChannel(v, id);
        // A reused voice still has its former owner's volume in the mixer, so it is set back to
        // the new channel's.
        Mix_Volume(v, c.volume);
    }
    return id;
}

void SdlMixerDevice::CloseChannel(int channel) {
    Channel* c = Find(channel);
    if (!c) return;
    for (int v : c->voices) {
        // The pause is lifted before the halt, so a voice does not go back to the pool still
        // marked paused.
        Mix_Resume(v);
        Mix_HaltChannel(v);
        Mix_GroupChannel(v, -1);
        voiceOwner_[static_cast<std::size_t>(v)] = -1;
    }
    *c = Channel{};
}

// The channel must be open, since the result of Find() is used unchecked. A paused voice counts as
// playing, so it is not free, and when all are busy the one started longest ago is cut off.
int SdlMixerDevice::TakeFreeVoice(int channel) {
    const Channel& c = *Find(channel);
    for (int v : c.voices) {
        if (!Mix_Playing(v)) return v;
    }
    int oldest = Mix_GroupOldest(channel);
    // Mixing runs on its own thread, so the last sound may end after the loop above and leave no
    // oldest voice. front() is valid because OpenChannel() gives at least one voice.
    return oldest >= 0 ? oldest : c.voices.front();
}

void SdlMixerDevice::StartOn(int voice, const AudioClip& clip, int loops, const Channel& c) {
    Mix_Chunk* chunk = static_cast<const MixerClip&>(clip).Chunk();
    if (!chunk) return;
    Mix_Volume(voice, c.volume);
    if (Mix_PlayChannel(voice, chunk, loops) < 0)
        Log::Warning("Audio: cannot play " + clip.Name() + ": " + Mix_GetError());
    else if (c.paused)
        Mix_Pause(voice);  // a paused channel stays paused, with the new sound waiting
}

void SdlMixerDevice::PlayOneShot(int channel, const AudioClip& clip) {
    Channel* c = Find(channel);
    if (!c || !Owns(clip)) return;
    StartOn(TakeFreeVoice(channel), clip, 0, *c);
}

void SdlMixerDevice::Play(int channel, const AudioClip& clip, bool loop) {
    Channel* c = Find(channel);
    if (!c || !Owns(clip)) return;
    // Halts the one-shots on this channel too and clears its pause, so the new clip is heard at
    // once. The pause branch in StartOn() therefore matters only for one-shots.
    Stop(channel);
    // The mixer counts repeats after the first pass: -1 loops until halted, 0 plays once.
    StartOn(c->voices.front(), clip, loop ? -1 : 0, *c);
}

void SdlMixerDevice::Stop(int channel) {
    Channel* c = Find(channel);
    if (!c) return;
    for (int v : c->voices) {
        Mix_Resume(v);
        Mix_HaltChannel(v);
    }
    c->paused = false;
}

void SdlMixerDevice::Pause(int channel) {
    Channel* c = Find(channel);
    if (!c) return;
    for (int v : c->voices)
        Mix_Pause(v);
    // Set even when nothing sounds, so a one-shot started later waits for Resume().
    c->paused = true;
}

void SdlMixerDevice::Resume(int channel) {
    Channel* c = Find(channel);
    if (!c) return;
    for (int v : c->voices)
        Mix_Resume(v);
    c->paused = false;
}

void SdlMixerDevice::SetVolume(int channel, float volume) {
    Channel* c = Find(channel);
    if (!c || std::isnan(volume)) return;  // rounding a NaN has no defined result
    // Scales to whole mixer steps: 0.5 gives 64, 0.3 gives 38.4 and so 38, and anything above 1
    // gives 128.
    c->volume = static_cast<int>(std::lround(Clamp01(volume) * MIX_MAX_VOLUME));
    for (int v : c->voices)
        Mix_Volume(v, c->volume);
}

int SdlMixerDevice::SoundingVoices(int channel) const {
    const Channel* c = Find(channel);
    if (!c) return 0;
    int sounding = 0;
    for (int v : c->voices) {
        // Mix_Playing() is also true for a paused voice, hence the second test.
        if (Mix_Playing(v) && !Mix_Paused(v)) ++sounding;
    }
    return sounding;
}

bool SdlMixerDevice::IsPaused(int channel) const {
    const Channel* c = Find(channel);
    return c && c->paused;
}

// The pointer goes into channels_, so it must not be kept across OpenChannel(), which may
// reallocate the vector.
SdlMixerDevice::Channel* SdlMixerDevice::Find(int channel) {
    if (channel < 0 || channel >= static_cast<int>(channels_.size())) return nullptr;
    Channel& c = channels_[static_cast<std::size_t>(channel)];
    return c.open ? &c : nullptr;
}

const SdlMixerDevice::Channel* SdlMixerDevice::Find(int channel) const {
    // The cast is sound because the other overload changes nothing.
    return const_cast<SdlMixerDevice*>(this)->Find(channel);
}

}  // namespace lantern
