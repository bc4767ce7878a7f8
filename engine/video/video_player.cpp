/*
 * Plays a video by moving a clock, time_, and showing the worker's pictures as they fall due, with
 * the sound on an audio channel of its own. Prepare starts a worker; Update polls it, finishes the
 * preparation once it is ready, and from then on advances the clock, shows pictures and reports
 * errors or the end through events. A Play before that point is remembered and carried out by
 * FinishPreparation. Handlers may stop or restart the player, so worker_ can change across an
 * Invoke.
 */
#include "engine/video/video_player.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/video_image.h"
#include "engine/video/video_decode_worker.h"

namespace lantern {

VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer() {
    ReleaseSound();
}

void VideoPlayer::OnDestroy() {
    ReleaseSound();
    worker_.reset();
}

// playWhenPrepared_ is left alone, so a Play already waiting applies to the new worker. A
// shownTime_ of -1 means no picture has been shown yet.
void VideoPlayer::Prepare() {
    ReleaseSound();
    worker_ = std::make_unique<VideoDecodeWorker>(url);
    prepared_ = false;
    playing_ = paused_ = seeking_ = false;
    length_ = 0;
    time_ = 0;
    shownTime_ = -1;
}

void VideoPlayer::Play() {
    if (!worker_) Prepare();
    if (!prepared_) {
        playWhenPrepared_ = true;
        return;
    }
    if (playing_) return;
    playing_ = true;
    paused_ = false;
    StartSound();
}

void VideoPlayer::Pause() {
    playWhenPrepared_ = false;
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
    // The channel stays open so that StartSound can resume it instead of playing from the start.
    if (soundStarted_) Audio::Device().Pause(soundChannel_);
}

void VideoPlayer::Stop() {
    playWhenPrepared_ = false;
    playing_ = paused_ = seeking_ = false;
    ReleaseSound();
    worker_.reset();
    prepared_ = false;
    time_ = 0;
}

void VideoPlayer::SetTime(double seconds) {
    if (!worker_ || !prepared_) return;
    seconds = std::max(0.0, seconds);
    // With a length of 5, a request for 7 becomes 5; an unknown length, 0, sets no upper limit.
    if (length_ > 0) seconds = std::min(seconds, length_);
    worker_->Seek(seconds);
    time_ = seconds;
    seeking_ = true;
    if (soundStarted_) {
        Audio::Device().Stop(soundChannel_);
        soundStarted_ = false;
    }
    sound_.reset();  // the rest of the sound cannot be found again
}

void VideoPlayer::Update() {
    if (!worker_) return;
    // Preparing or playing, the worker's progress is only seen by asking every frame.
    if (Runtime* runtime = Runtime::Current()) runtime->RequestNextFrame();
    if (!prepared_) {
        switch (worker_->GetState()) {
            case VideoDecodeWorker::State::Preparing:
                return;
            case VideoDecodeWorker::State::Failed: {
                const std::string reason = worker_->Error();
                worker_.reset();
                playWhenPrepared_ = false;
                errorReceived.Invoke(reason);
                return;
            }
            case VideoDecodeWorker::State::Ready:
                FinishPreparation();
                if (!worker_) return;  // a handler stopped or prepared anew
                break;
        }
    }
    if (playing_) time_ += Time::UnscaledDeltaTime();
    ShowDuePictures();

    // Asking only once the worker is exhausted lets the pictures decoded before a failure show
    // first.
    const std::string decodeError = worker_->Exhausted() ? worker_->Error() : std::string();
    if (!decodeError.empty()) {
        playing_ = false;
        worker_.reset();
        ReleaseSound();
        errorReceived.Invoke(decodeError);
        return;
    }
    // The last picture keeps its full duration: at 25 frames a second, one stamped 4.96 ends the
    // video at 5.00.
    if (playing_ && !seeking_ && worker_->Exhausted() && time_ >= shownTime_ + frameDuration_) {
        playing_ = false;
        paused_ = false;
        loopPointReached.Invoke();
    }
}

void VideoPlayer::FinishPreparation() {
    const VideoDecodeWorker::Info info = worker_->GetInfo();
    // Set before the handlers run, so a Play called from prepareCompleted starts at once instead
    // of waiting.
    prepared_ = true;
    length_ = info.length;
    frameDuration_ = info.frameRate > 0 ? 1.0 / info.frameRate : 1.0 / 30;
    if (std::optional<std::string> wav = worker_->TakeAudio())
        sound_ = Audio::Device().DecodeWav(url, *wav);
    ShowDuePictures();  // the first picture shows as soon as the video is ready
    prepareCompleted.Invoke();
    if (worker_ && playWhenPrepared_) {
        playWhenPrepared_ = false;
        Play();
    }
}

// Takes the due pictures and keeps the last: with time_ at 0.10 and pictures at 0.04, 0.08 and
// 0.12, the first two are taken, 0.08 is shown and one counts as dropped.
void VideoPlayer::ShowDuePictures() {
    int taken = 0;
    for (;;) {
        std::optional<double> next = worker_->NextFrameTime();
        // After a seek the first picture is the one asked for, whatever its stamp says.
        if (!next || (!seeking_ && *next > time_ + 1e-6)) break;
        std::unique_ptr<VideoFrame> frame = worker_->PopFrame();
        if (!frame) break;
        VideoPicture& picture = Picture();
        std::swap(picture.frame, *frame);
        ++picture.serial;
        shownTime_ = picture.frame.time;
        worker_->Recycle(std::move(frame));
        ++taken;
        if (seeking_) {
            seeking_ = false;
            // The clock may move forward to the picture's stamp but not back: after a seek to
            // 2.00, a stamp of 1.98 leaves time_ at 2.00.
            time_ = std::max(time_, shownTime_);
            break;
        }
    }
    if (taken > 0) {
        ++framesShown_;
        framesDropped_ += static_cast<uint64_t>(taken - 1);
        if (VideoImage* image = targetImage.Get()) image->picture = picture_;
    }
    // Never run ahead of the decoder: wait on the picture shown until the next one is in.
    if (playing_ && !seeking_ && !worker_->NextFrameTime() && !worker_->Exhausted() &&
        shownTime_ >= 0)
        time_ = std::min(time_, shownTime_ + frameDuration_);
}

VideoPicture& VideoPlayer::Picture() {
    if (!picture_) picture_ = std::make_shared<VideoPicture>();
    return *picture_;
}

void VideoPlayer::StartSound() {
    if (!sound_) return;
    AudioDevice& device = Audio::Device();
    // A channel number counts only for the device that opened it, so a changed serial calls for a
    // new channel.
    if (soundChannel_ < 0 || soundDevice_ != device.Serial()) {
        soundChannel_ = device.OpenChannel(1);
        soundDevice_ = device.Serial();
    }
    if (soundStarted_ && device.IsPaused(soundChannel_)) {
        device.Resume(soundChannel_);
    } else {
        device.Play(soundChannel_, *sound_, false);
        soundStarted_ = true;
    }
}

void VideoPlayer::ReleaseSound() {
    // The channel is closed before its clip is dropped, and the -1 set below makes a second call
    // skip the close.
    if (soundChannel_ >= 0 && Audio::Device().Serial() == soundDevice_)
        Audio::Device().CloseChannel(soundChannel_);
    soundChannel_ = -1;
    soundStarted_ = false;
    sound_.reset();
}

}  // namespace lantern
