#include "engine/audio/audio.h"

#include <map>
#include <string>

#include "engine/audio/sdl_mixer_device.h"
#include "engine/audio/silent_audio_device.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/storage/storage.h"

namespace lantern {

namespace {

struct State {
    std::unique_ptr<AudioDevice> device = std::make_unique<SilentAudioDevice>();
    // Keyed by content root and resource path.  Misses are remembered too (as null), so
    // a missing click is looked up only once.
    std::map<std::string, AudioClipPtr, std::less<>> clips;
};

// A game on a thread of its own (the simulator plays one per thread) has its own
// device, silent unless that thread opens another.
State& TheState() {
    thread_local State state;
    return state;
}

}  // namespace

AudioDevice& Audio::Device() {
    return *TheState().device;
}

void Audio::SetDevice(std::unique_ptr<AudioDevice> device) {
    State& state = TheState();
    // Clips first: they belong to the old device.
    state.clips.clear();
    state.device.reset();
    if (device) Log::Info("Audio: sound through " + device->Name());
    state.device = device ? std::move(device) : std::make_unique<SilentAudioDevice>();
}

bool Audio::UseSdlMixer() {
    std::unique_ptr<SdlMixerDevice> mixer = SdlMixerDevice::Open();
    if (!mixer) return false;
    SetDevice(std::move(mixer));
    return true;
}

AudioClipPtr Audio::LoadClip(std::string_view resourcePath) {
    State& state = TheState();
    std::string key = Storage::ContentRoot().string();
    key += '\n';
    key += resourcePath;
    if (auto it = state.clips.find(key); it != state.clips.end()) return it->second;
    AudioClipPtr clip;
    if (auto file = Resources::FindSound(resourcePath))
        clip = state.device->Decode(std::string(resourcePath), *file);
    state.clips.emplace(std::move(key), clip);
    return clip;
}

void Audio::ClearClipCache() {
    TheState().clips.clear();
}

}  // namespace lantern
