/*
 * Checks the audio manager against a silent device that records what was started and at what
 * volume. Calls on the manager pass through its music, effects and voice sources to the device, so
 * the tests compare three places: the manager's getters, the device's channel and the settings on
 * disk. One table of member pointers lets the volume tests run the same steps over the three
 * channels. The manager is a single instance, so a test that needs a fresh one destroys the old
 * node and runs a frame before creating it.
 */
#include "game/services/audio_manager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/silent_audio_device.h"
#include "engine/core/scene_manager.h"
#include "engine/storage/settings_store.h"
#include "game/core/collaborator.h"
#include "game/story/story_collaborators.h"
#include "support/silent_audio_fixture.h"

namespace lantern {
namespace {

class AudioManagerTest : public testing::SilentAudioTest {
protected:
    // Ends this process's manager and makes a new one over the same private folder,
    // with the settings read from disk again, as a new launch would.
    AudioManager* Restart(AudioManager* old) {
        // The frame lets the destruction finish first; a manager created while another instance
        // lives destroys itself. Reloading then drops the values held in memory, so what the new
        // manager reads must have reached the disk.
        old->GetNode()->Destroy();
        Frames(1);
        SettingsStore::Reload();
        return AudioManager::Create(SceneRoot());
    }
};

// One row per channel. The members are pointers to AudioManager's own setter, getter and source
// field, called as (manager->*ch.set)(value), so a test loop needs no branch per channel.
struct VolumeChannel {
    const char* name;
    const char* key;
    void (AudioManager::*set)(float);
    float (AudioManager::*get)() const;
    Ref<AudioSource> AudioManager::*source;
};

const VolumeChannel kChannels[] = {
    {"music", "MusicVolume", &AudioManager::SetMusicVolume, &AudioManager::GetMusicVolume,
     &AudioManager::musicSource},
    {"effects", "SFXVolume", &AudioManager::SetSFXVolume, &AudioManager::GetSFXVolume,
     &AudioManager::sfxSource},
    {"voice", "VoiceVolume", &AudioManager::SetVoiceVolume, &AudioManager::GetVoiceVolume,
     &AudioManager::voiceSource},
};

TEST_F(AudioManagerTest, VolumesAreClampedAppliedStoredAndSurviveARestart) {
    struct Case {
        float set, expected;
    };
    // Covers both sides of the 0 to 1 range, both limits and a value inside it: 1.7 becomes 1,
    // -0.2 becomes 0 and 0.35 stays.
    const Case cases[] = {{1.7f, 1.0f}, {-0.2f, 0.0f}, {0.35f, 0.35f}, {1.0f, 1.0f}, {0.0f, 0.0f}};
    AudioManager* manager = AudioManager::Create(SceneRoot());
    for (const VolumeChannel& ch : kChannels) {
        EXPECT_FLOAT_EQ((manager->*ch.get)(), 1.0f) << ch.name << " on first launch";
        // The full volume on first launch is a fallback when reading; creating the manager must
        // not write it to the store.
        EXPECT_FALSE(SettingsStore::HasKey(ch.key)) << ch.name;
    }
    for (const Case& c : cases) {
        for (const VolumeChannel& ch : kChannels) {
            SCOPED_TRACE(std::string(ch.name) + " set to " + std::to_string(c.set));
            (manager->*ch.set)(c.set);
            EXPECT_FLOAT_EQ((manager->*ch.get)(), c.expected);
            EXPECT_FLOAT_EQ(device->Volume(ChannelOf((manager->*ch.source).Get())), c.expected);
            // Flushed at once: what is on disk already holds it.
            SettingsStore::Reload();
            // The fallback of -1 lies outside the volume range, so a missing key cannot pass for a
            // stored 0.
            EXPECT_FLOAT_EQ(SettingsStore::GetFloat(ch.key, -1), c.expected);
        }
        // One restart serves the three channels, so a mix-up of keys between them is looked for
        // only in the pass above, where each value is read back by its own key.
        manager = Restart(manager);
        for (const VolumeChannel& ch : kChannels) {
            SCOPED_TRACE(std::string(ch.name) + " after a restart, set to " +
                         std::to_string(c.set));
            EXPECT_FLOAT_EQ((manager->*ch.get)(), c.expected);
            EXPECT_FLOAT_EQ(device->Volume(ChannelOf((manager->*ch.source).Get())), c.expected);
        }
    }
}

TEST_F(AudioManagerTest, StoredVolumesOutsideTheRangeAreClampedWhenRead) {
    // Writes straight to the store, past the clamping setters, so the manager has to clamp while
    // reading: 3 becomes 1 and -1 becomes 0.
    SettingsStore::SetFloat("MusicVolume", 3.0f);
    SettingsStore::SetFloat("SFXVolume", -1.0f);
    SettingsStore::SetFloat("VoiceVolume", 0.5f);
    AudioManager* manager = AudioManager::Create(SceneRoot());
    EXPECT_FLOAT_EQ(manager->GetMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(manager->GetSFXVolume(), 0.0f);
    EXPECT_FLOAT_EQ(manager->GetVoiceVolume(), 0.5f);
}

TEST_F(AudioManagerTest, NonFiniteVolumesReadAsTheDefaultAndANaNSetChangesNothing) {
    // The raw strings keep their inner quotes, because JSON has no number for NaN or infinity and
    // these must be stored as text.
    const char* cases[] = {R"("nan")", R"("NaN")", R"("inf")", R"("-inf")", R"("-Infinity")"};
    for (const char* stored : cases) {
        SCOPED_TRACE(stored);
        std::string json = "{\"floats\": {";
        // Comparing the key pointers picks out the first row, which gets no comma. For "nan" the
        // file reads {"floats": {"MusicVolume": "nan", "SFXVolume": "nan", "VoiceVolume": "nan"}}.
        for (const VolumeChannel& ch : kChannels)
            json += std::string(ch.key == kChannels[0].key ? "" : ", ") + "\"" + ch.key +
                    "\": " + stored;
        json += "}}";
        {
            // The inner block closes the stream, and so flushes it, before the store reads the
            // file again.
            std::ofstream file(DataDir() / "settings.json", std::ios::binary | std::ios::trunc);
            file << json;
        }
        SettingsStore::Reload();
        AudioManager* manager = AudioManager::Create(SceneRoot());
        for (const VolumeChannel& ch : kChannels) {
            EXPECT_FLOAT_EQ((manager->*ch.get)(), 1.0f) << ch.name;
            EXPECT_FLOAT_EQ(device->Volume(ChannelOf((manager->*ch.source).Get())), 1.0f)
                << ch.name;
        }
        EXPECT_TRUE(Logged("MusicVolume"));
        // Setting 0.4 first separates "unchanged" from the default 1. NaN needs its own check in a
        // setter, since it compares false with both limits of a clamp.
        for (const VolumeChannel& ch : kChannels) {
            (manager->*ch.set)(0.4f);
            (manager->*ch.set)(std::numeric_limits<float>::quiet_NaN());
            EXPECT_FLOAT_EQ((manager->*ch.get)(), 0.4f) << ch.name;
            EXPECT_FLOAT_EQ(device->Volume(ChannelOf((manager->*ch.source).Get())), 0.4f)
                << ch.name;
            EXPECT_FLOAT_EQ(SettingsStore::GetFloat(ch.key, -1), 0.4f) << ch.name;
        }
        // Without this the next pass would create its manager beside a live one, and that second
        // instance would destroy itself.
        manager->GetNode()->Destroy();
        Frames(1);
    }
}

TEST_F(AudioManagerTest, EffectsAndVoiceOverlapAndSkipAMissingClipOrChannel) {
    AudioManager* manager = AudioManager::Create(SceneRoot());
    AudioClipPtr flip = Audio::LoadClip("Audio/SFX/翻页");
    ASSERT_TRUE(flip);
    manager->PlaySFX(flip);
    manager->PlaySFX(flip);
    manager->PlayVoice(flip);
    ASSERT_EQ(device->Starts().size(), 3u);
    for (auto& start : device->Starts())
        EXPECT_TRUE(start.oneShot);
    // Two effects share the effects channel and overlap as one-shots, neither replacing the other;
    // the voice has a channel of its own.
    EXPECT_EQ(device->Starts()[0].channel, device->Starts()[1].channel);
    EXPECT_NE(device->Starts()[0].channel, device->Starts()[2].channel);

    device->ClearStarts();
    manager->PlaySFX(AudioClipPtr{});
    manager->PlayVoice(nullptr);
    manager->PlayMusic(nullptr);
    // Two ways to lack a channel: here the reference is emptied, on the next line it was set but
    // its source is destroyed. Both must be skipped without a start or a warning.
    manager->sfxSource.Reset();                  // never configured
    manager->voiceSource->GetNode()->Destroy();  // configured, then gone
    Frames(1);
    manager->PlaySFX(flip);
    manager->PlayVoice(flip);
    EXPECT_TRUE(device->Starts().empty());
    EXPECT_FALSE(LoggedAtLeast(LogLevel::Warning));
    manager->SetSFXVolume(0.5f);  // still stored without a channel
    EXPECT_FLOAT_EQ(manager->GetSFXVolume(), 0.5f);
}

// The story reaches the manager as its sound-effects collaborator, by resource path.
TEST_F(AudioManagerTest, PlaysStoryEffectsByPathAndWarnsAboutAMissingOne) {
    AudioManager* manager = AudioManager::Create(SceneRoot());
    SoundEffects* effects = Collaborator<SoundEffects>::Get();
    // Create alone registers the manager as the story's collaborator; destroying its node must
    // withdraw it again, or the story would keep a dangling pointer.
    ASSERT_EQ(effects, manager);
    effects->PlaySFX("Audio/SFX/翻页");
    ASSERT_EQ(device->Starts().size(), 1u);
    EXPECT_TRUE(device->Starts()[0].oneShot);
    // The count stays at 1, so a missing clip starts nothing, and the warning carries the path
    // that was asked for.
    effects->PlaySFX("Audio/SFX/没有这个");
    EXPECT_EQ(device->Starts().size(), 1u);
    EXPECT_TRUE(Logged("音效不存在：Audio/SFX/没有这个"));
    manager->GetNode()->Destroy();
    Frames(1);
    EXPECT_EQ(Collaborator<SoundEffects>::Get(), nullptr);
}

TEST_F(AudioManagerTest, MusicLoopsPausesOnlyWhenPlayingAndResumesOnlyWithAClip) {
    AudioManager* manager = AudioManager::Create(SceneRoot());
    AudioSource* music = manager->musicSource.Get();
    // Both calls come before any clip is set and must leave the source neither playing nor paused.
    manager->ResumeMusic();  // no clip yet
    manager->PauseMusic();   // nothing playing
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_FALSE(music->IsPaused());

    AudioClipPtr rain = Audio::LoadClip("Audio/Music/雨夜");
    manager->PlayMusic(rain);
    ASSERT_EQ(device->Starts().size(), 1u);
    EXPECT_TRUE(device->Starts()[0].loop);
    EXPECT_EQ(music->clip, rain);
    EXPECT_TRUE(music->IsPlaying());
    manager->PauseMusic();
    EXPECT_TRUE(music->IsPaused());
    manager->ResumeMusic();
    EXPECT_TRUE(music->IsPlaying());
    manager->PlayMusic(nullptr);  // keeps what plays
    EXPECT_EQ(music->clip, rain);
    EXPECT_TRUE(music->IsPlaying());

    // Only the manager's reference is dropped; the source lives on and is watched through the raw
    // pointer. It goes on playing because PauseMusic no longer has anything to act on.
    manager->musicSource.Reset();
    manager->PauseMusic();
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(AudioManagerTest, OneInstanceSurvivesSceneSwitchesAndASecondDestroysItself) {
    SceneManager::ClearRegistry();
    SceneManager::Register("A", [](Node*) {});
    // Building scene B creates a second manager while the first, made in scene A, is still alive.
    // The two frames after LoadScene leave time for the switch and for the newcomer to remove
    // itself.
    SceneManager::Register("B", [](Node* root) { AudioManager::Create(root); });
    SceneManager::LoadSceneImmediate("A");
    AudioManager* first = AudioManager::Create(SceneRoot());
    SceneManager::LoadScene("B");
    Frames(2);
    EXPECT_EQ(AudioManager::Instance(), first);
    EXPECT_EQ(Find("AudioManager"), first->GetNode());
    first->SetMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(AudioManager::Instance()->GetMusicVolume(), 0.25f);
}

}  // namespace
}  // namespace lantern
