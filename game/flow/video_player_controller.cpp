#include "game/flow/video_player_controller.h"

#include <chrono>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/storage/storage.h"
#include "engine/video/video_player.h"
#include "game/core/background_music.h"
#include "game/core/collaborator.h"
#include "game/core/persistent_ui.h"

namespace lantern {

Async<bool> VideoPlayerController::PlayAsync(const std::string& filePath, bool allowSkip) {
    Async<bool> done;
    if (filePath.empty() || !Storage::IsFile(filePath)) {
        Log::Error("视频文件不存在: " + filePath);
        DestroyVideo();
        done.Complete(false);
        return done;
    }
    currentVideoPath = filePath;
    isFrozen = false;
    freezeAsked_ = false;
    freezeConnection_.Disconnect();
    usingSystemPlayer = false;
    isPlaying = true;
    canSkip = allowSkip;
    systemPlayerStarted = false;
    if (Node* skip = skipButton.Get()) skip->SetActive(allowSkip);
    PauseMusic();
    HidePersistentUI();

    VideoPlayer* player = videoPlayer.Get();
    playTask = Async<bool>();
    prepared_ = false;
    if (!player) {
        OnVideoError("没有视频播放组件");
    } else {
        player->url = filePath;
        player->targetImage = surface;
        Subscribe();
        prepareConnection_ = player->prepareCompleted.Subscribe([this] { prepared_ = true; });
        player->Prepare();
    }
    outer_ = done;
    StartRoutine(PlayRoutine(done));
    return done;
}

Routine VideoPlayerController::PlayRoutine(Async<bool> done) {
    // The preparation races a timer of real time: the file is read on another thread,
    // which the frame clock (fixed steps in scripted runs) says nothing about.  A player
    // error during the preparation has handed the video to the system player already;
    // then that player is waited for.
    const auto started = std::chrono::steady_clock::now();
    const auto limit = std::chrono::duration<double>(PREPARE_TIMEOUT_SECONDS);
    // A skip or a destruction during the preparation ends the wait as well.
    co_await Until([this, started, limit] {
        return prepared_ || usingSystemPlayer || playTask->Done() ||
               std::chrono::steady_clock::now() - started >= limit;
    });
    prepareConnection_.Disconnect();
    if (!prepared_ && !usingSystemPlayer && !playTask->Done()) {
        Log::Error("视频准备超时，尝试降级");
        Unsubscribe();
        if (VideoPlayer* player = videoPlayer.Get()) player->Stop();
        OnVideoError("Preparation timeout");
        done.Complete(false);  // at once: the system player goes on by itself
        co_return;
    }
    if (!usingSystemPlayer && !playTask->Done()) {
        if (VideoPlayer* player = videoPlayer.Get()) player->Play();
    }
    Async<bool> task = *playTask;
    const bool result = co_await task;
    Unsubscribe();
    ResumeMusic();
    if (usingSystemPlayer) {
        DestroyVideo();
    } else {
        FreezeOnLastFrame();
    }
    isPlaying = false;
    done.Complete(result);
}

void VideoPlayerController::OnVideoFinished() {
    if (!isPlaying || !playTask || playTask->Done()) return;
    FreezeOnLastFrame();
    CompletePlayTask(true);
}

void VideoPlayerController::OnSkipClicked() {
    if (!canSkip || !isPlaying) return;
    if (!playTask || playTask->Done()) return;
    if (!usingSystemPlayer) FreezeOnLastFrame();
    CompletePlayTask(true);
}

// Asked for at the skip and again when the playback task ends: the first ask decides.
// A skip before the file was read leaves nothing on the screen yet, so the last picture
// is shown once the preparation is done (the caller keeps it over the scene switch).
void VideoPlayerController::FreezeOnLastFrame() {
    if (freezeAsked_) return;
    freezeAsked_ = true;
    VideoPlayer* player = videoPlayer.Get();
    if (player && !player->IsPrepared() && !usingSystemPlayer) {
        freezeConnection_ = player->prepareCompleted.Subscribe([this] { FreezePrepared(); });
        return;
    }
    FreezePrepared();
}

void VideoPlayerController::FreezePrepared() {
    freezeConnection_.Disconnect();
    VideoPlayer* player = videoPlayer.Get();
    if (player && player->Length() > 0) {
        player->SetTime(player->Length());
        player->Pause();
        isFrozen = true;
    } else {
        Log::Warning("无法冻结最后一帧：视频长度未知，直接停止");
        if (player) player->Stop();
    }
}

void VideoPlayerController::OnVideoError(const std::string& message) {
    Log::Error("VideoPlayer 错误: " + message);
    if (!isPlaying || !playTask || playTask->Done() || usingSystemPlayer) return;
    Unsubscribe();
    if (VideoPlayer* player = videoPlayer.Get()) player->Stop();
    if (Node* skip = skipButton.Get()) skip->SetActive(false);
    usingSystemPlayer = true;
    StartRoutine(SystemPlayerRoutine());
}

Routine VideoPlayerController::SystemPlayerRoutine() {
    co_await NextFrame();
    systemPlayerStarted = false;
    const SystemMoviePlayer::StartResult start = systemPlayer_.Start(currentVideoPath);
    if (!start.ok) {
        Log::Error("系统播放器启动异常: " + start.error);
        CompletePlayTask(false);
        DestroyVideo();
        co_return;
    }
    // On a phone the game goes to the background when the movie player comes up; here
    // the player is a process of its own, and its running counts the same.
    const double started = Time::UnscaledNow();
    co_await Until([this, started] {
        if (systemPlayer_.Running() || systemPlayer_.Finished()) systemPlayerStarted = true;
        return systemPlayerStarted || Time::UnscaledNow() - started >= SYSTEM_PLAYER_START_SECONDS;
    });
    if (!systemPlayerStarted) {
        Log::Error("系统播放器未能在5秒内启动，视为失败");
        CompletePlayTask(false);
        DestroyVideo();
        co_return;
    }
    // The game has the focus again once the player has closed.
    co_await Until([this] { return systemPlayer_.Finished(); });
    // A player that could not open or decode the file ends at once with a failure
    // status: the video was not shown, whatever the wait looked like.
    if (!systemPlayer_.Failure().empty()) {
        Log::Error("系统播放器播放失败: " + systemPlayer_.Failure());
        CompletePlayTask(false);
        DestroyVideo();
        co_return;
    }
    CompletePlayTask(true);
}

// The video covers the screen, its frozen last picture too; the controls every scene
// shows over everything (the settings gear) would stand in it and open a panel over a
// playing video, so they step aside until the video is gone.
void VideoPlayerController::HidePersistentUI() {
    PersistentUI* ui = PersistentUI::Instance();
    if (!ui || !ui->GetNode()->ActiveSelf()) return;
    ui->GetNode()->SetActive(false);
    hiddenPersistentUI_ = ui->GetNode();
}

void VideoPlayerController::RestorePersistentUI() {
    if (Node* ui = hiddenPersistentUI_.Get()) ui->SetActive(true);
    hiddenPersistentUI_.Reset();
}

void VideoPlayerController::DestroyVideo() {
    GetNode()->Destroy();
}

void VideoPlayerController::OnDestroy() {
    Unsubscribe();
    prepareConnection_.Disconnect();
    freezeConnection_.Disconnect();
    if (isPlaying && playTask && !playTask->Done()) CompletePlayTask(false);
    // The routine that would have answered the caller ends with this object.
    if (outer_ && !outer_->Done()) outer_->Complete(false);
    ResumeMusic();
    RestorePersistentUI();
}

void VideoPlayerController::Subscribe() {
    VideoPlayer* player = videoPlayer.Get();
    if (!player) return;
    errorConnection_ = player->errorReceived.Subscribe(
        [this](const std::string& message) { OnVideoError(message); });
    endConnection_ = player->loopPointReached.Subscribe([this] { OnVideoFinished(); });
}

void VideoPlayerController::Unsubscribe() {
    errorConnection_.Disconnect();
    endConnection_.Disconnect();
}

void VideoPlayerController::CompletePlayTask(bool result) {
    if (playTask && !playTask->Done()) playTask->Complete(result);
}

void VideoPlayerController::PauseMusic() {
    if (auto* music = Collaborator<BackgroundMusic>::Get()) music->PauseMusic();
}

void VideoPlayerController::ResumeMusic() {
    if (auto* music = Collaborator<BackgroundMusic>::Get()) music->ResumeMusic();
}

}  // namespace lantern
