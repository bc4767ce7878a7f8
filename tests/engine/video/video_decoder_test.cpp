// The FFmpeg decoder and the player on the generated clips of tests/data/video
// (scripts/make-videos): colours.mp4 is 12 frames at 30 a second, three each of red,
// green, blue and white; with_sound.mp4 is one grey second with a tone.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/audio/silent_audio_device.h"
#include "engine/core/node.h"
#include "engine/storage/file_read.h"
#include "engine/ui/video_image.h"
#include "engine/video/video_audio_track.h"
#include "engine/video/video_decoder.h"
#include "engine/video/video_player.h"
#include "support/silent_audio_fixture.h"

namespace lantern::testing {
namespace {

const std::filesystem::path CLIPS = std::filesystem::path(LANTERN_TEST_DATA_DIR) / "video";
constexpr int COLOURS_FRAMES = 12;

struct Rgb {
    int r, g, b;
};
// Reads the pixel at row height/2, column width/2, taking rows as packed without padding and four
// bytes to a pixel. For a 64×36 frame that is (18 * 64 + 32) * 4 = byte 4736. The frame must hold
// a picture, as the index is not checked.
Rgb CentreOf(const VideoFrame& frame) {
    const std::size_t at =
        (static_cast<std::size_t>(frame.height / 2) * frame.width + frame.width / 2) * 4;
    return {frame.rgba[at], frame.rgba[at + 1], frame.rgba[at + 2]};
}
void ExpectColour(const VideoFrame& frame, Rgb want) {
    const Rgb got = CentreOf(frame);
    // H.264 and the YUV round trip move a flat colour by a few steps.
    EXPECT_NEAR(got.r, want.r, 12);
    EXPECT_NEAR(got.g, want.g, 12);
    EXPECT_NEAR(got.b, want.b, 12);
}

TEST(VideoDecoder, DecodesEveryFrameInOrderAndTheLastFrameIsWhite) {
    VideoDecoder decoder;
    std::string error;
    ASSERT_TRUE(decoder.Open(CLIPS / "colours.mp4", error)) << error;
    EXPECT_EQ(decoder.Width(), 64);
    EXPECT_EQ(decoder.Height(), 36);
    EXPECT_NEAR(decoder.FrameRate(), 30, 0.01);
    // Twelve frames at 30 a second last 0.4 s. The last one starts at 11/30, about 0.367 s,
    // because the first is shown at time 0.
    EXPECT_NEAR(decoder.Length(), 0.4, 0.02);
    VideoFrame frame;
    std::vector<Rgb> colours;
    double lastTime = -1;
    // The loop ends on End and on Error alike, so the empty error string checked below is what
    // tells a finished clip from a failed one.
    while (decoder.Next(frame, error) == VideoDecoder::Result::Frame) {
        EXPECT_GT(frame.time, lastTime);
        lastTime = frame.time;
        colours.push_back(CentreOf(frame));
        if (colours.size() == 1) ExpectColour(frame, {255, 0, 0});
    }
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_EQ(static_cast<int>(colours.size()), COLOURS_FRAMES);
    // The Next call that reported the end must have left the frame alone: it still holds the
    // twelfth picture.
    ExpectColour(frame, {255, 255, 255});
    EXPECT_NEAR(lastTime, 11.0 / 30, 0.005);
}

TEST(VideoDecoder, SeekingToOrPastTheEndGivesTheLastFrame) {
    // 0.4 is the clip's own length, already later than the last frame's start at about 0.367, and
    // 5.0 is far outside it. Both must land on the white frame, with nothing after it. A new
    // decoder for each target keeps one seek from affecting the next.
    for (double target : {0.4, 5.0}) {
        VideoDecoder decoder;
        std::string error;
        ASSERT_TRUE(decoder.Open(CLIPS / "colours.mp4", error)) << error;
        ASSERT_TRUE(decoder.SeekTo(target, error)) << error;
        VideoFrame frame;
        ASSERT_EQ(decoder.Next(frame, error), VideoDecoder::Result::Frame) << target << error;
        ExpectColour(frame, {255, 255, 255});
        EXPECT_EQ(decoder.Next(frame, error), VideoDecoder::Result::End);
    }
    VideoDecoder decoder;
    std::string error;
    ASSERT_TRUE(decoder.Open(CLIPS / "colours.mp4", error));
    // 0.2 * 30 = 6, and with three frames to a colour, 0 to 2 are red, 3 to 5 green and 6 to 8
    // blue. A seek that is off by one frame backwards would show green.
    ASSERT_TRUE(decoder.SeekTo(0.2, error));  // frame 6: the first blue one
    VideoFrame frame;
    ASSERT_EQ(decoder.Next(frame, error), VideoDecoder::Result::Frame);
    ExpectColour(frame, {0, 0, 255});
}

// The parameter names the kind of damage, and the test body builds the file's bytes from it.
class DamagedVideo : public ::testing::TestWithParam<const char*> {};

// Each damaged file ends in a message: it cannot be opened, or decoding stops with an
// error or an early end.  None may crash or hang.
TEST_P(DamagedVideo, ReportsAnErrorInsteadOfCrashing) {
    TempFolder folder;
    const std::string good = *ReadWholeFile(CLIPS / "colours.mp4");
    std::string bytes;
    const std::string kind = GetParam();
    if (kind == "garbage") {
        // A fixed formula instead of random bytes, so a failure can be repeated. As 7919 is odd,
        // the low byte runs through all 256 values before it repeats: 0, 239, 222 and so on.
        for (int i = 0; i < 4096; ++i)
            bytes.push_back(static_cast<char>((i * 7919) & 0xFF));
    } else if (kind == "truncated") {
        bytes = good.substr(0, good.size() / 2);
    } else if (kind == "scrambled picture data") {
        bytes = good;
        // The first third of the file stays as it was, and from there on every third byte is
        // changed. XOR with a non-zero value guarantees that each byte touched really differs.
        for (std::size_t i = bytes.size() / 3; i < bytes.size(); i += 3)
            bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
    } else if (kind == "empty") {
        bytes.clear();
    }
    const std::filesystem::path file = folder.Path() / "bad.mp4";
    // The stream is a temporary, destroyed at the end of this statement, so the bytes are flushed
    // and the file closed before the decoder opens it.
    std::ofstream(file, std::ios::binary) << bytes;

    VideoDecoder decoder;
    std::string error;
    // Refusing the file is a valid outcome as long as a message comes with it. There is then
    // nothing to decode, and the sound track is not tried.
    if (!decoder.Open(file, error)) {
        EXPECT_FALSE(error.empty());
        return;
    }
    VideoFrame frame;
    int frames = 0;
    VideoDecoder::Result r;
    // The intact clip has 12 frames, so a hundred is far more than a damaged copy should give. The
    // cap turns a decoder that never stops into a failed check instead of a test that hangs.
    while ((r = decoder.Next(frame, error)) == VideoDecoder::Result::Frame && frames < 100)
        ++frames;
    EXPECT_LT(frames, 100);
    // An early End is accepted without a message; only Error has to explain itself.
    if (r == VideoDecoder::Result::Error) {
        EXPECT_FALSE(error.empty());
    }
    std::string soundError;
    DecodeAudioTrackAsWav(file, soundError);  // must not crash either
}
// These names must match the strings compared in the test. An unknown one would take no branch and
// quietly test an empty file.
INSTANTIATE_TEST_SUITE_P(Files, DamagedVideo,
                         ::testing::Values("garbage", "truncated", "scrambled picture data",
                                           "empty"));

TEST(VideoAudioTrack, TheSoundTrackBecomesAWavOfItsLength) {
    std::string error;
    auto wav = DecodeAudioTrackAsWav(CLIPS / "with_sound.mp4", error);
    ASSERT_TRUE(wav) << error;
    EXPECT_EQ(wav->compare(0, 4, "RIFF"), 0);
    // Leaves out the 44-byte WAV header and counts 44100 sample frames a second at 4 bytes each,
    // so one second is 176400 bytes of sound.
    const double seconds = (wav->size() - 44) / (44100.0 * 4);
    EXPECT_NEAR(seconds, 1.0, 0.05);
    EXPECT_FALSE(DecodeAudioTrackAsWav(CLIPS / "colours.mp4", error)) << "a silent clip";
}

// ---- The player, headless: the decoding is real, only the drawing is missing.

class VideoPlayerTest : public SilentAudioTest {
protected:
    // Subscribes before the caller can call Prepare or Play, so no event is missed. A second call
    // in the same test points image at the new player's image, while the counters and the error
    // list go on collecting from both players.
    VideoPlayer* MakePlayer(const std::filesystem::path& file) {
        Node* node = MakeNode("Video");
        image = node->AddComponent<VideoImage>();
        auto* player = node->AddComponent<VideoPlayer>();
        player->url = file.string();
        player->targetImage = image;
        connections.push_back(player->prepareCompleted.Subscribe([this] { ++prepared; }));
        connections.push_back(player->loopPointReached.Subscribe([this] { ++ended; }));
        connections.push_back(
            player->errorReceived.Subscribe([this](const std::string& e) { errors.push_back(e); }));
        return player;
    }
    // Frames until `done` holds, giving the decoding thread real time between them.
    bool FramesUntil(const std::function<bool()>& done, int limit = 2000) {
        // Each round sleeps at least a millisecond, so the default limit allows two seconds or
        // more of real time. The condition is evaluated once more after the loop and must
        // therefore be repeatable without side effects.
        for (int i = 0; i < limit && !done(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    VideoImage* image = nullptr;
    int prepared = 0, ended = 0;
    std::vector<std::string> errors;
    std::vector<Connection> connections;
};

TEST_F(VideoPlayerTest, PlaysEveryFrameToTheEndWithoutDroppingOne) {
    VideoPlayer* player = MakePlayer(CLIPS / "colours.mp4");
    player->Play();  // before the preparation: it starts once ready
    ASSERT_TRUE(FramesUntil([&] { return ended > 0; }));
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(player->FramesShown(), static_cast<uint64_t>(COLOURS_FRAMES));
    EXPECT_EQ(player->FramesDropped(), 0u);
    EXPECT_FALSE(player->IsPlaying());
    ASSERT_TRUE(image->picture);
    ExpectColour(image->picture->frame, {255, 255, 255});
    // Runs on past the end to show that a finished player does not raise the event again.
    Frames(30);
    EXPECT_EQ(ended, 1) << "the end is reported once";
}

TEST_F(VideoPlayerTest, PausedItHoldsItsPictureAndSeekingToTheEndShowsTheLast) {
    VideoPlayer* player = MakePlayer(CLIPS / "colours.mp4");
    player->Prepare();
    ASSERT_TRUE(FramesUntil([&] { return player->IsPrepared(); }));
    ExpectColour(image->picture->frame, {255, 0, 0});  // the first picture shows at once
    player->Play();
    Frames(1);
    player->Pause();
    // The serial tells one picture from the next without comparing pixels: unchanged after thirty
    // frames means that nothing new was shown, and a change after the seek means that the new
    // picture has arrived.
    const uint64_t serial = image->picture->serial;
    Frames(30);
    EXPECT_EQ(image->picture->serial, serial);
    player->SetTime(player->Length());
    ASSERT_TRUE(FramesUntil([&] { return image->picture->serial != serial; }));
    ExpectColour(image->picture->frame, {255, 255, 255});
    Frames(30);
    EXPECT_EQ(ended, 0) << "a paused video does not end";
}

TEST_F(VideoPlayerTest, ADamagedOrMissingFileRaisesTheErrorEvent) {
    TempFolder folder;
    std::ofstream(folder.Path() / "bad.mp4") << "not a video at all";
    for (const auto& file : {folder.Path() / "bad.mp4", folder.Path() / "missing.mp4"}) {
        // Only the errors are cleared between the two files. The prepared counter runs over both,
        // so the single check at the end covers them together.
        errors.clear();
        VideoPlayer* player = MakePlayer(file);
        player->Play();
        ASSERT_TRUE(FramesUntil([&] { return !errors.empty(); })) << file;
        EXPECT_FALSE(player->IsPrepared());
        EXPECT_FALSE(player->IsPlaying());
    }
    EXPECT_EQ(prepared, 0);
}

TEST_F(VideoPlayerTest, ItsSoundPlaysOnItsOwnChannelAndPausesWithIt) {
    VideoPlayer* player = MakePlayer(CLIPS / "with_sound.mp4");
    player->Play();
    ASSERT_TRUE(FramesUntil([&] { return player->IsPlaying(); }));
    // Fatal on purpose, since back() on an empty list below would be undefined.
    ASSERT_EQ(device->Starts().size(), 1u);
    const int channel = device->Starts().back().channel;
    EXPECT_FALSE(device->Starts().back().loop);
    player->Pause();
    EXPECT_TRUE(device->IsPaused(channel));
    player->Play();
    EXPECT_FALSE(device->IsPaused(channel));
    // Starts are recorded for the whole test, so a second entry here would mean that resuming had
    // begun the sound again from its beginning.
    EXPECT_EQ(device->Starts().size(), 1u) << "resumed, not started again";
}

}  // namespace
}  // namespace lantern::testing
