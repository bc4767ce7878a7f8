/*
 * Runs SdlMixerDevice against real SDL audio drivers that need no sound card. Most tests use the
 * "dummy" driver and ask the device how many voices sound on a channel; the last uses the "disk"
 * driver, which writes the mixed output to a file, and measures the samples. Each test calls Open
 * first, since Load and the channel calls go through the device it creates. Clips come from the
 * shipped content by way of Resources, or straight from a path.
 */
#include "engine/audio/sdl_mixer_device.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "engine/resources/resources.h"
#include "engine/storage/storage.h"
#include "support/temp_folder.h"

namespace lantern {
namespace {

// Opens SDL_mixer on the given SDL audio driver, for the life of the test.
class SdlMixerTest : public ::testing::Test {
protected:
    void Open(const char* driver) {
        // SDL reads the variable when audio is initialised, so it has to be set before the device
        // opens.
        setenv("SDL_AUDIODRIVER", driver, 1);
        Storage::SetContentRoot(LANTERN_CONTENT_DIR);
        device = SdlMixerDevice::Open();
        ASSERT_TRUE(device) << "no " << driver << " audio driver";
        ASSERT_STREQ(SDL_GetCurrentAudioDriver(), driver);
    }
    // Gives null both when no sound is found under the path and when the device refuses the file,
    // so callers assert on the clip before using it.
    AudioClipPtr Load(const char* path) {
        auto file = Resources::FindSound(path);
        return file ? device->Decode(path, *file) : nullptr;
    }
    // Waits (in real time: the mixer runs on its own thread) until the channel is quiet.
    bool WaitUntilQuiet(int channel, std::chrono::milliseconds limit) {
        // The limit makes a voice that does not end fail the test instead of hanging it.
        auto end = std::chrono::steady_clock::now() + limit;
        while (device->SoundingVoices(channel) > 0) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    std::unique_ptr<SdlMixerDevice> device;
};

TEST_F(SdlMixerTest, EveryShippedSoundDecodes) {
    Open("dummy");
    int count = 0;
    for (auto& entry : std::filesystem::recursive_directory_iterator(
             std::filesystem::path(LANTERN_CONTENT_DIR) / "Audio")) {
        if (!entry.is_regular_file()) continue;
        auto file = entry.path();
        AudioClipPtr clip = device->Decode(file.filename().string(), file);
        ASSERT_TRUE(clip) << file;
        // Decode also returns a clip for a file that is no sound, so it is Prepare that proves the
        // data can be played.
        EXPECT_TRUE(device->Prepare(*clip)) << file;
        ++count;
    }
    // Without a floor an empty Audio folder would pass, as the loop would check nothing.
    EXPECT_GE(count, 4);
}

// Sounds are decoded when first played: a file that is not a sound still names a clip,
// which cannot be prepared and plays as silence.
TEST_F(SdlMixerTest, BrokenSoundIsFoundButNeverDecoded) {
    Open("dummy");
    TempFolder folder;
    const std::filesystem::path file = folder.Path() / "broken.ogg";
    std::ofstream(file) << "not a sound";
    AudioClipPtr clip = device->Decode("broken", file);
    ASSERT_TRUE(clip);
    EXPECT_FALSE(device->Prepare(*clip));
    const int channel = device->OpenChannel(1);
    device->PlayOneShot(channel, *clip);  // nothing to play, and nothing breaks
    device->CloseChannel(channel);
    // Unlike a broken file, a missing one gives no clip at all.
    EXPECT_FALSE(device->Decode("missing", folder.Path() / "missing.ogg"));
}

TEST_F(SdlMixerTest, OneShotsOverlapAndMusicLoopsPausesAndResumes) {
    Open("dummy");
    AudioClipPtr search = Load("Audio/SFX/搜索");
    AudioClipPtr rain = Load("Audio/Music/雨夜");
    ASSERT_TRUE(search && rain);
    // The argument is the number of voices, that is, how many sounds the channel can play at once.
    int effects = device->OpenChannel(3);
    int music = device->OpenChannel(1);

    for (int i = 0; i < 4; ++i)
        device->PlayOneShot(effects, *search);
    EXPECT_EQ(device->SoundingVoices(effects), 3);  // the fourth took the oldest voice

    device->Play(music, *rain, true);
    EXPECT_EQ(device->SoundingVoices(music), 1);
    device->Pause(music);
    // A paused voice does not count as sounding; IsPaused is what tells it from a stopped one.
    EXPECT_EQ(device->SoundingVoices(music), 0);
    EXPECT_TRUE(device->IsPaused(music));
    device->Resume(music);
    EXPECT_EQ(device->SoundingVoices(music), 1);
    device->Stop(effects);
    EXPECT_EQ(device->SoundingVoices(effects), 0);
    EXPECT_EQ(device->SoundingVoices(music), 1);  // channels are independent

    // A closed channel's voices serve the next channel.
    device->CloseChannel(effects);
    int again = device->OpenChannel(2);
    device->PlayOneShot(again, *search);
    EXPECT_EQ(device->SoundingVoices(again), 1);
}

TEST_F(SdlMixerTest, PlayedClickReachesTheOutputAndAMutedOneDoesNot) {
    TempFolder folder;
    struct Case {
        float volume;
        bool audible;
    };
    for (Case c : {Case{1.0f, true}, Case{0.0f, false}}) {
        // The volume is part of the name (out1.000000.raw, out0.000000.raw), so the muted run
        // can't read the loud run's samples.
        const auto out = folder.Path() / ("out" + std::to_string(c.volume) + ".raw");
        // Like the driver name, these are read while the device opens, so they come before Open.
        setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "1", 1);  // mix as fast as it can
        Open("disk");
        AudioClipPtr click = Load("Audio/SFX/ui_点击");
        ASSERT_TRUE(click);
        int channel = device->OpenChannel(1);
        device->SetVolume(channel, c.volume);
        device->PlayOneShot(channel, *click);
        // The click is mixed on another thread; closing the device earlier could cut it out of the
        // file.
        ASSERT_TRUE(WaitUntilQuiet(channel, std::chrono::seconds(5)));
        // The file must be complete before it is read below, and the next case opens a device of
        // its own.
        device.reset();  // closes the output file

        std::ifstream in(out, std::ios::binary);
        std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
        ASSERT_FALSE(bytes.empty());
        int loud = 0;
        // Takes the output as 16-bit samples, two bytes each; an odd last byte is left out.
        // Copying with memcpy avoids reading an int16_t from an unaligned address.
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            int16_t sample;
            std::memcpy(&sample, &bytes[i], 2);
            // 200 is about 0.6 % of the 16-bit range, so faint noise does not count as sound.
            if (sample > 200 || sample < -200) ++loud;
        }
        EXPECT_EQ(loud > 100, c.audible)
            << "volume " << c.volume << ": " << loud << " loud samples";
    }
    // setenv outlasts the test, so the process is put back on the dummy driver.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace lantern
