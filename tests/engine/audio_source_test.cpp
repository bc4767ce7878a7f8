/*
 * Drives AudioSource through the fixture's silent audio device and checks what reached that
 * device: the starts it recorded and each channel's clip, loop flag and volume. A test makes a
 * source, acts on it, then looks up the channel by number, taken from a recorded start or from
 * ChannelOf. The source keeps its own settings, such as volume, so they outlast a channel, while a
 * loaded clip is playable only on the device it was loaded under.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/silent_audio_device.h"
#include "support/silent_audio_fixture.h"

namespace lantern {
namespace {

class AudioSourceTest : public testing::SilentAudioTest {
protected:
    // Each source gets a new node, and voices is set before the source has played or been asked
    // for a channel.
    AudioSource* MakeSource(int voices = 1) {
        auto* source = MakeNode("Source")->AddComponent<AudioSource>();
        source->voices = voices;
        return source;
    }
};

TEST_F(AudioSourceTest, ClipsAreCachedByPathAndMissingOnesReadAsNone) {
    AudioClipPtr click = Audio::LoadClip("Audio/SFX/ui_点击");
    ASSERT_TRUE(click);
    EXPECT_EQ(click->Name(), "Audio/SFX/ui_点击");
    EXPECT_EQ(Audio::LoadClip("Audio/SFX/ui_点击"), click);
    // The second path leads back to the clip that loaded above, yet reads as none: a path with
    // ".." is refused and not resolved.
    for (const char* path :
         {"Audio/SFX/没有这个声音", "Audio/../Audio/SFX/ui_点击", "", "/etc/passwd"})
        EXPECT_FALSE(Audio::LoadClip(path)) << path;
}

TEST_F(AudioSourceTest, OneShotsOverlapWhilePlayReplacesAndLoops) {
    AudioSource* source = MakeSource(4);
    AudioClipPtr flip = Audio::LoadClip("Audio/SFX/翻页");
    AudioClipPtr rain = Audio::LoadClip("Audio/Music/雨夜");
    source->PlayOneShot(flip);
    source->PlayOneShot(flip);
    // A null clip is ignored, so the count below stays at the two starts of flip.
    source->PlayOneShot(nullptr);
    ASSERT_EQ(device->Starts().size(), 2u);
    EXPECT_TRUE(device->Starts()[1].oneShot);

    source->Play();  // no clip: nothing
    EXPECT_EQ(device->Starts().size(), 2u);
    source->clip = rain;
    source->loop = true;
    source->Play();
    // Starts are appended in order, so the last one is the Play just made and names its channel.
    int channel = device->Starts().back().channel;
    EXPECT_EQ(device->Current(channel), "Audio/Music/雨夜");
    EXPECT_TRUE(device->Looping(channel));
    EXPECT_TRUE(source->IsPlaying());

    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(device->Current(channel), "");
}

TEST_F(AudioSourceTest, VolumeIsClampedAndReachesTheChannel) {
    AudioSource* source = MakeSource();
    // The channel is open before any volume is set, so each SetVolume below must reach a live
    // channel.
    int channel = ChannelOf(source);
    struct Case {
        float set, expected;
    };
    for (Case c : {Case{0.25f, 0.25f}, Case{1.7f, 1.0f}, Case{-0.2f, 0.0f}, Case{1.0f, 1.0f}}) {
        source->SetVolume(c.set);
        EXPECT_FLOAT_EQ(source->Volume(), c.expected) << c.set;
        EXPECT_FLOAT_EQ(device->Volume(channel), c.expected) << c.set;
    }
}

TEST_F(AudioSourceTest, VolumeSetBeforeTheChannelOpensIsAppliedWhenItDoes) {
    AudioSource* source = MakeSource();
    // No channel has been asked for yet; the source has to hold 0.3 and hand it over when
    // ChannelOf opens one.
    source->SetVolume(0.3f);
    EXPECT_FLOAT_EQ(device->Volume(ChannelOf(source)), 0.3f);
}

TEST_F(AudioSourceTest, PlayOnStartStartsTheConfiguredClip) {
    AudioSource* source = MakeSource();
    source->clip = Audio::LoadClip("Audio/Music/雨夜");
    source->loop = true;
    source->playOnStart = true;
    EXPECT_FALSE(source->IsPlaying());
    // Setting playOnStart does nothing by itself; the clip starts within the next frame.
    Frames(1);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ChannelIsGivenBackAndReopenedAfterADeviceSwitch) {
    AudioSource* source = MakeSource();
    source->SetVolume(0.5f);
    source->clip = Audio::LoadClip("Audio/Music/雨夜");
    source->Play();
    ASSERT_TRUE(source->IsPlaying());

    auto fresh = std::make_unique<SilentAudioDevice>();
    SilentAudioDevice* second = fresh.get();
    // SetDevice takes ownership, so the raw pointer is taken before the move, and the fixture's
    // pointer must then follow to the new device.
    Audio::SetDevice(std::move(fresh));
    device = second;
    EXPECT_FALSE(source->IsPlaying());  // the old device's channel is gone
    source->Play();                     // the clip is the old device's: not playable
    EXPECT_TRUE(second->Starts().empty());
    // The same path loaded again gives a clip of the new device. The 0.5 set under the old device
    // still applies, because the source kept it.
    source->clip = Audio::LoadClip("Audio/Music/雨夜");
    source->Play();
    ASSERT_EQ(second->Starts().size(), 1u);
    EXPECT_FLOAT_EQ(second->Volume(second->Starts()[0].channel), 0.5f);

    // The node's removal is complete only after a frame has run, and source must not be used after
    // that.
    source->GetNode()->Destroy();
    Frames(1);
    EXPECT_EQ(second->Current(0), "");  // closed with its source
}

}  // namespace
}  // namespace lantern
