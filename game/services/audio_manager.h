#pragma once
// AudioManager: the game's three sound channels (music, sound effects, voice) and
// their volumes, kept in the settings store.  One lives for the whole process; every
// part that makes a sound finds it as its SoundEffects, and only when it exists.
//   if (auto* sounds = Collaborator<SoundEffects>::Get()) sounds->PlaySFX(clip);
// Any channel may be left unset: whatever needs a missing channel does nothing.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"
#include "engine/core/single_instance.h"
#include "game/core/background_music.h"
#include "game/core/collaborator.h"
#include "game/core/sound_effects.h"

namespace lantern {

class AudioManager : public SingleInstance<AudioManager>,
                     public SoundEffects,
                     public BackgroundMusic {
public:
    static constexpr const char* MUSIC_VOL_KEY = "MusicVolume";
    static constexpr const char* SFX_VOL_KEY = "SFXVolume";
    static constexpr const char* VOICE_VOL_KEY = "VoiceVolume";

    // ---- Configuration
    Ref<AudioSource> musicSource;
    Ref<AudioSource> sfxSource;
    Ref<AudioSource> voiceSource;

    // Makes the usual set-up below `parent`: an "AudioManager" node whose children
    // "Music", "SFX" and "Voice" carry the three channels.
    static AudioManager* Create(Node* parent);

    // ---- Volumes, 0 … 1: clamped, applied, stored and flushed to disk at once (a NaN
    // changes nothing).
    void SetMusicVolume(float vol);
    void SetSFXVolume(float vol);
    void SetVoiceVolume(float vol);
    float GetMusicVolume() const { return musicVolume; }
    float GetSFXVolume() const { return sfxVolume; }
    float GetVoiceVolume() const { return voiceVolume; }

    // ---- Playing
    // Once on the effects (voice) channel, over whatever plays there already.
    void PlaySFX(const AudioClipPtr& clip) override;
    // The same by resource path ("Audio/SFX/翻页"); a missing sound is logged and skipped.
    void PlaySFX(const std::string& clipPath) override;
    void PlayVoice(const AudioClipPtr& clip);
    // Makes the clip the music channel's, looping, and starts it.
    void PlayMusic(const AudioClipPtr& musicClip);
    // Pause only what is playing; resume only a channel that has a clip.
    void PauseMusic() override;
    void ResumeMusic() override;

protected:
    void AwakeInstance() override;
    void Start() override;
    void OnDestroyInstance() override {
        soundEffects_.Withdraw();
        backgroundMusic_.Withdraw();
    }

private:
    void ApplyVolumes();
    static void Store(const char* key, float value);

    float musicVolume = 1;
    float sfxVolume = 1;
    float voiceVolume = 1;
    // The story plays its effects through this while the manager lives.
    Collaborator<SoundEffects>::Registration soundEffects_;
    // A video quiets the music through this.
    Collaborator<BackgroundMusic>::Registration backgroundMusic_;
};

}  // namespace lantern
