#include "game/services/audio_manager.h"

#include <cmath>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/storage/settings_store.h"

namespace lantern {

namespace {
// Effects and voice lines overlap; a handful of voices each is more than a screen of
// taps ever needs, and the oldest gives way when they run out.
constexpr int SFX_VOICES = 8;
constexpr int VOICE_VOICES = 2;

void SetSourceVolume(const Ref<AudioSource>& source, float volume) {
    if (AudioSource* s = source.Get()) s->SetVolume(volume);
}

// A hand-edited or older settings file may hold anything; the channels take 0 … 1.  A
// non-finite value ("nan", "inf") says nothing about what the player chose, so it reads
// as the default instead of passing a NaN on to the mixer.
float StoredVolume(const char* key) {
    constexpr float kDefault = 1.0f;
    const float stored = SettingsStore::GetFloat(key, kDefault);
    if (!std::isfinite(stored)) {
        Log::Warning(std::string("音量设置无效，使用默认值 1：") + key);
        return kDefault;
    }
    return Clamp01(stored);
}
}  // namespace

AudioManager* AudioManager::Create(Node* parent) {
    // Built inactive, so the manager wakes with its channels already wired.
    Node* node = parent->AddChild("AudioManager");
    node->SetActive(false);
    auto makeSource = [node](const char* name, int voices) {
        auto* source = node->AddChild(name)->AddComponent<AudioSource>();
        source->voices = voices;
        return source;
    };
    AudioSource* music = makeSource("Music", 1);
    music->loop = true;
    AudioSource* sfx = makeSource("SFX", SFX_VOICES);
    AudioSource* voice = makeSource("Voice", VOICE_VOICES);
    auto* manager = node->AddComponent<AudioManager>();
    manager->musicSource = music;
    manager->sfxSource = sfx;
    manager->voiceSource = voice;
    node->SetActive(true);
    return manager;
}

void AudioManager::AwakeInstance() {
    MakePersistent();
    soundEffects_ = Collaborator<SoundEffects>::Register(this);
    backgroundMusic_ = Collaborator<BackgroundMusic>::Register(this);
    musicVolume = StoredVolume(MUSIC_VOL_KEY);
    sfxVolume = StoredVolume(SFX_VOL_KEY);
    voiceVolume = StoredVolume(VOICE_VOL_KEY);
    ApplyVolumes();
}

void AudioManager::Start() {
    // Channels wired after the manager woke get their volumes here, before any sound.
    ApplyVolumes();
}

void AudioManager::ApplyVolumes() {
    SetSourceVolume(musicSource, musicVolume);
    SetSourceVolume(sfxSource, sfxVolume);
    SetSourceVolume(voiceSource, voiceVolume);
}

void AudioManager::Store(const char* key, float value) {
    SettingsStore::SetFloat(key, value);
    SettingsStore::Save();
}

void AudioManager::SetMusicVolume(float vol) {
    if (std::isnan(vol)) return;  // no volume at all: keep the current one
    musicVolume = Clamp01(vol);
    SetSourceVolume(musicSource, musicVolume);
    Store(MUSIC_VOL_KEY, musicVolume);
}

void AudioManager::SetSFXVolume(float vol) {
    if (std::isnan(vol)) return;  // no volume at all: keep the current one
    sfxVolume = Clamp01(vol);
    SetSourceVolume(sfxSource, sfxVolume);
    Store(SFX_VOL_KEY, sfxVolume);
}

void AudioManager::SetVoiceVolume(float vol) {
    if (std::isnan(vol)) return;  // no volume at all: keep the current one
    voiceVolume = Clamp01(vol);
    SetSourceVolume(voiceSource, voiceVolume);
    Store(VOICE_VOL_KEY, voiceVolume);
}

void AudioManager::PlaySFX(const AudioClipPtr& clip) {
    AudioSource* source = sfxSource.Get();
    if (!source || !clip) return;
    source->PlayOneShot(clip);
}

void AudioManager::PlaySFX(const std::string& clipPath) {
    if (clipPath.empty() || !sfxSource) return;
    AudioClipPtr clip = Audio::LoadClip(clipPath);
    if (!clip) {
        Log::Warning("音效不存在：" + clipPath);
        return;
    }
    PlaySFX(clip);
}

void AudioManager::PlayVoice(const AudioClipPtr& clip) {
    AudioSource* source = voiceSource.Get();
    if (!source || !clip) return;
    source->PlayOneShot(clip);
}

void AudioManager::PlayMusic(const AudioClipPtr& musicClip) {
    AudioSource* source = musicSource.Get();
    if (!source || !musicClip) return;
    source->clip = musicClip;
    source->loop = true;
    source->Play();
}

void AudioManager::PauseMusic() {
    AudioSource* source = musicSource.Get();
    if (source && source->IsPlaying()) source->Pause();
}

void AudioManager::ResumeMusic() {
    AudioSource* source = musicSource.Get();
    if (source && source->clip) source->UnPause();
}

}  // namespace lantern
