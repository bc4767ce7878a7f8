// The video player template and its controller, headless, on the generated clips: skip
// and no skip, the music paused around a video, destruction during playback, and the
// two ways of falling back to the system movie player; the settings gear out of the way
// while a video is on screen.
#include "game/flow/video_player_controller.h"

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/platform/system_movie_player.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/video_image.h"
#include "engine/video/video_player.h"
#include "game/core/persistent_ui.h"
#include "game/services/audio_manager.h"
#include "game/templates/flow_templates.h"
#include "support/silent_audio_fixture.h"

namespace lantern::testing {
namespace {

// Starts videos through the template's controller and follows each one to the bool that PlayAsync
// delivers: true for a video skipped or played out, false for one destroyed or failed. Music is
// already playing when a test begins, so both its pause and its return can be observed. Frames are
// mixed with short real sleeps, because file reading and outside processes do not advance with the
// frame clock. The system movie player has no commands by default, and tests that need one put in
// small shell programs.
const std::filesystem::path CLIPS = std::filesystem::path(LANTERN_TEST_DATA_DIR) / "video";

// The video and controller pointers dangle once the node is destroyed, which several tests bring
// about; those look the node up by path with Find afterwards.
class VideoPlayerControllerTest : public SilentAudioTest {
protected:
    void SetUp() override {
        SilentAudioTest::SetUp();
        // The template has to be registered before Instantiate below can build the video node from
        // it.
        RegisterFlowTemplates();
        // With no commands, a fallback cannot open a real movie player on the machine running the
        // tests. The five-second test relies on this empty list too.
        SystemMoviePlayer::SetCommands({});
        audio = AudioManager::Create(SceneRoot());
        audio->musicSource->clip = Audio::LoadClip("Audio/Music/雨夜");
        // Looping keeps the track from running out in the slower tests.
        audio->musicSource->loop = true;
        audio->musicSource->Play();
        canvas = ui::CreateCanvas(SceneRoot(), "MainCanvas");
        video = Templates::Instantiate(VIDEO_PLAYER_TEMPLATE, canvas);
        controller = video->GetComponent<VideoPlayerController>();
    }
    void TearDown() override {
        // The commands are static and outlive the fixture, so the defaults are put back for
        // whatever runs next in the process.
        SystemMoviePlayer::SetCommands(SystemMoviePlayer::DefaultCommands());
        SilentAudioTest::TearDown();
    }
    // Returns whether the condition came true within the limit. Each pass sleeps at least a
    // millisecond, so the default 2000 passes give real work at least 2 seconds.
    bool FramesUntil(const std::function<bool()>& done, int limit = 2000) {
        for (int i = 0; i < limit && !done(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked once more, so a condition met on the very last frame still counts.
        return done();
    }
    VideoPlayer* Player() const { return video->GetComponent<VideoPlayer>(); }
    bool MusicPaused() const { return audio->musicSource->IsPaused(); }
    // The file exists, so it gets past the missing-file check and fails later, inside the player.
    std::string Damaged() {
        const auto file = DataDir() / "damaged.mp4";
        std::ofstream(file) << "this is no video";
        return file.string();
    }

    AudioManager* audio = nullptr;
    Node* canvas = nullptr;
    Node* video = nullptr;
    VideoPlayerController* controller = nullptr;
};

TEST_F(VideoPlayerControllerTest, SkippingFreezesOnTheLastFrameAndCompletesAtOnce) {
    Async<bool> done = controller->PlayAsync((CLIPS / "colours.mp4").string(), true);
    // The pause is in place when PlayAsync returns, before any frame has run.
    EXPECT_TRUE(MusicPaused());
    ASSERT_TRUE(FramesUntil([&] { return Player()->IsPlaying(); }));
    ASSERT_TRUE(Click("MainCanvas/VideoPlayer/SkipButton"));
    Frames(1);
    ASSERT_TRUE(done.Done());
    EXPECT_TRUE(*done.Result());
    EXPECT_TRUE(controller->isFrozen);
    EXPECT_FALSE(controller->isPlaying);
    EXPECT_FALSE(MusicPaused());
    // The picture left on screen is the video's last one (white), for the caller to keep.
    VideoImage* surface = video->GetComponentInChildren<VideoImage>();
    ASSERT_TRUE(FramesUntil([&] {
        const auto& f = surface->picture->frame;
        // Reads the third colour byte, blue, of the middle pixel, four bytes to a pixel and row
        // after row. For a 64 by 36 picture that is (18 * 64 + 32) * 4 + 2 = 4738. The threshold
        // stays below 255 because a compressed clip need not give back pure white.
        return f.rgba[(f.height / 2 * f.width + f.width / 2) * 4 + 2] > 240;
    }));
    EXPECT_FALSE(video->IsDestroyPending()) << "the caller destroys it";
}

TEST_F(VideoPlayerControllerTest, ThePersistentUIStepsAsideUntilTheVideoIsGone) {
    Node* overlay = ui::CreateCanvas(SceneRoot(), "PersistentUI");
    overlay->AddComponent<PersistentUI>();
    Async<bool> done = controller->PlayAsync((CLIPS / "colours.mp4").string(), true);
    EXPECT_FALSE(overlay->ActiveSelf());
    ASSERT_TRUE(FramesUntil([&] { return Player()->IsPlaying(); }));
    ASSERT_TRUE(Click("MainCanvas/VideoPlayer/SkipButton"));
    Frames(1);
    ASSERT_TRUE(done.Done());
    // The frozen last picture still covers the screen.
    EXPECT_FALSE(overlay->ActiveSelf());
    controller->DestroyVideo();
    Frames(1);
    EXPECT_TRUE(overlay->ActiveSelf());

    // One hidden by someone else stays hidden after a video.
    overlay->SetActive(false);
    Node* second = Templates::Instantiate(VIDEO_PLAYER_TEMPLATE, canvas);
    Async<bool> again = second->GetComponent<VideoPlayerController>()->PlayAsync(
        (CLIPS / "colours.mp4").string(), true);
    // Destroyed through its node, not through DestroyVideo, and right after the start. The overlay
    // was inactive before this video, so the end of the video must not switch it on.
    second->Destroy();
    Frames(1);
    EXPECT_FALSE(overlay->ActiveSelf());
}

TEST_F(VideoPlayerControllerTest, SkippingBeforeThePreparationEndsCompletesAtOnce) {
    Player()->SetEnabled(false);  // held in its preparation
    Async<bool> done = controller->PlayAsync((CLIPS / "colours.mp4").string(), true);
    Frames(1);
    ASSERT_TRUE(Click("MainCanvas/VideoPlayer/SkipButton"));
    Frames(1);
    ASSERT_TRUE(done.Done());
    EXPECT_TRUE(*done.Result());
    // A skip during preparation counts as a finished video, not as an error that calls for the
    // system player.
    EXPECT_FALSE(controller->usingSystemPlayer);
    EXPECT_FALSE(MusicPaused());
    // Once the file is read, the last picture (white) covers the screen all the same.
    Player()->SetEnabled(true);
    VideoImage* surface = video->GetComponentInChildren<VideoImage>();
    ASSERT_TRUE(FramesUntil([&] {
        // There is no picture until the first one has been decoded, so this guards the access
        // below.
        if (!surface->picture) return false;
        const auto& f = surface->picture->frame;
        return f.rgba[(f.height / 2 * f.width + f.width / 2) * 4 + 2] > 240;
    }));
    EXPECT_TRUE(controller->isFrozen);
    EXPECT_FALSE(Player()->IsPlaying());
    EXPECT_FALSE(Logged("无法冻结最后一帧"));
}

TEST_F(VideoPlayerControllerTest, AStoryVideoHidesTheSkipButtonAndPlaysToItsEnd) {
    Async<bool> done = controller->PlayAsync((CLIPS / "colours.mp4").string(), false);
    EXPECT_FALSE(Find("MainCanvas/VideoPlayer/SkipButton")->ActiveSelf());
    ASSERT_TRUE(FramesUntil([&] { return Player()->IsPlaying(); }));
    // The hidden button cannot be clicked, so the handler is called directly to show that it
    // refuses by itself.
    controller->OnSkipClicked();
    Frames(1);
    EXPECT_FALSE(done.Done()) << "no skipping a story video";
    ASSERT_TRUE(FramesUntil([&] { return done.Done(); }));
    EXPECT_TRUE(*done.Result());
    EXPECT_TRUE(controller->isFrozen);
    // All 12 of the clip's pictures were shown; a playback cut short would count fewer.
    EXPECT_EQ(Player()->FramesShown(), 12u);
    EXPECT_FALSE(MusicPaused());
}

TEST_F(VideoPlayerControllerTest, DestroyingItDuringPlaybackCompletesWithFalse) {
    Async<bool> done = controller->PlayAsync((CLIPS / "colours.mp4").string(), true);
    ASSERT_TRUE(FramesUntil([&] { return Player()->IsPlaying(); }));
    // The caller still holds the pending result, so destruction has to complete it; otherwise
    // whoever awaits it would wait forever.
    controller->DestroyVideo();
    Frames(2);
    ASSERT_TRUE(done.Done());
    EXPECT_FALSE(*done.Result());
    EXPECT_FALSE(MusicPaused());
}

TEST_F(VideoPlayerControllerTest, AMissingFileDestroysThePlayerAndCompletes) {
    Async<bool> done = controller->PlayAsync((DataDir() / "none.mp4").string(), true);
    // Completion comes within the call itself: no frame has run yet.
    EXPECT_TRUE(done.Done());
    EXPECT_TRUE(Logged("视频文件不存在: "));
    EXPECT_TRUE(video->IsDestroyPending());
    EXPECT_FALSE(MusicPaused());
}

TEST_F(VideoPlayerControllerTest, APlayerErrorWaitsForTheSystemPlayer) {
    // Stands for a player that runs 0.3 seconds and exits with success, which makes the result
    // true.
    SystemMoviePlayer::SetCommands({{"sleep", "0.3"}});
    Async<bool> done = controller->PlayAsync(Damaged(), true);
    ASSERT_TRUE(FramesUntil([&] { return controller->usingSystemPlayer; }));
    EXPECT_TRUE(Logged("VideoPlayer 错误: "));
    EXPECT_FALSE(Find("MainCanvas/VideoPlayer/SkipButton")->ActiveSelf());
    // Choosing the fallback and having a process running are two separate flags; the second may
    // follow some frames later.
    EXPECT_TRUE(FramesUntil([&] { return controller->systemPlayerStarted; }));
    EXPECT_FALSE(done.Done()) << "waiting for the system player";
    EXPECT_TRUE(MusicPaused());
    ASSERT_TRUE(FramesUntil([&] { return done.Done(); }));
    EXPECT_TRUE(*done.Result());
    EXPECT_FALSE(MusicPaused());
    Frames(1);
    EXPECT_FALSE(Find("MainCanvas/VideoPlayer")) << "it ends itself after the system player";
}

TEST_F(VideoPlayerControllerTest, ASystemPlayerThatExitsWithAFailureIsAFailedPlayback) {
    // As a movie player does when it cannot read the file either.
    SystemMoviePlayer::SetCommands({{"sh", "-c", "sleep 0.1; exit 1", "{file}"}});
    Async<bool> done = controller->PlayAsync(Damaged(), true);
    ASSERT_TRUE(FramesUntil([&] { return controller->systemPlayerStarted; }));
    ASSERT_TRUE(FramesUntil([&] { return done.Done(); }));
    EXPECT_FALSE(*done.Result());
    EXPECT_TRUE(Logged("系统播放器播放失败: exit status 1"));
    EXPECT_FALSE(MusicPaused());
    Frames(1);
    EXPECT_FALSE(Find("MainCanvas/VideoPlayer"));
}

TEST_F(VideoPlayerControllerTest, WithoutASystemPlayerTheFallbackFailsAfterFiveSeconds) {
    Async<bool> done = controller->PlayAsync(Damaged(), true);
    ASSERT_TRUE(FramesUntil([&] { return controller->usingSystemPlayer; }));
    // 4.5 seconds stay short of the five-second limit and the further second passes it, so the two
    // checks enclose the moment of giving up.
    RunSeconds(4.5);
    EXPECT_FALSE(done.Done());
    RunSeconds(1);
    ASSERT_TRUE(done.Done());
    EXPECT_FALSE(*done.Result());
    EXPECT_TRUE(Logged("系统播放器未能在5秒内启动，视为失败"));
    EXPECT_FALSE(Find("MainCanvas/VideoPlayer"));
    EXPECT_FALSE(MusicPaused());
}

TEST_F(VideoPlayerControllerTest, APreparationTimeOutCompletesAtOnceWithoutWaiting) {
    SystemMoviePlayer::SetCommands({{"sleep", "0.5"}});
    // A player that never gets to work never finishes preparing.
    Player()->SetEnabled(false);
    const auto started = std::chrono::steady_clock::now();
    Async<bool> done = controller->PlayAsync((CLIPS / "colours.mp4").string(), true);
    // The preparation timer takes five real seconds, more than the 2 that the default limit
    // guarantees; 8000 passes last at least 8.
    ASSERT_TRUE(FramesUntil([&] { return done.Done(); }, 8000));
    // A timer of real time, whatever the frame clock says.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(4990));
    EXPECT_TRUE(Logged("视频准备超时，尝试降级"));
    EXPECT_TRUE(Logged("VideoPlayer 错误: Preparation timeout"));
    EXPECT_TRUE(controller->usingSystemPlayer);
    // The system player goes on alone; the caller may take the controller away at once.
    EXPECT_FALSE(video->IsDestroyPending());
    // Unlike after a player error, the controller has not ended itself here, so removing it falls
    // to the caller.
    controller->DestroyVideo();
    Frames(1);
    EXPECT_FALSE(Find("MainCanvas/VideoPlayer"));
    EXPECT_FALSE(MusicPaused());
}

}  // namespace
}  // namespace lantern::testing
