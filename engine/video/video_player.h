#pragma once
// VideoPlayer: plays one video file onto a VideoImage, with its sound through the audio
// device.  Decoding runs on a worker thread (VideoDecodeWorker); each frame the player
// takes the pictures that are due from the worker's queue on the main thread and hands
// the newest to the image, so every event below is raised on the main thread.
//
//   player->url = path;
//   player->targetImage = image;
//   auto done = player->loopPointReached.Subscribe([] { … });
//   player->Prepare();            // prepareCompleted, or errorReceived
//   player->Play();
//
// The clock of the picture is the frame clock's wall time.  It never runs ahead of the
// decoder: when the next picture is not decoded in time the video waits for it instead
// of skipping, so no picture is lost (FramesDropped counts the pictures that were due
// in the same frame as a later one and so never shown, e.g. below 30 frames a second).
// Without a window the same decoding runs and only the drawing is missing.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"

namespace lantern {

class VideoDecodeWorker;
class VideoImage;
struct VideoPicture;

class VideoPlayer : public Component {
public:
    // ---- Configuration
    std::string url;  // a file path
    Ref<VideoImage> targetImage;

    // ---- Events (main thread)
    Event<> prepareCompleted;
    Event<const std::string&> errorReceived;  // FFmpeg's reason
    Event<> loopPointReached;                 // the end of the video was played

    // Starts reading `url` on the worker; a prepared video is prepared again.
    void Prepare();
    bool IsPrepared() const { return prepared_; }
    // Plays from where it is; before the preparation is done, it plays when it is.
    void Play();
    void Pause();
    // Ends the playback and lets the file go; the picture shown stays on the image.
    void Stop();
    bool IsPlaying() const { return playing_; }
    bool IsPaused() const { return paused_; }

    // Seconds; 0 until prepared or when the file does not say.
    double Length() const { return length_; }
    // Where the playback is, in seconds.
    double Time() const { return time_; }
    // Moves the playback; at or past the end the last picture is shown.  The sound
    // stops, since the mixer plays a clip only from its start.
    void SetTime(double seconds);

    // Pictures handed to the image, and pictures that were due but never shown.
    uint64_t FramesShown() const { return framesShown_; }
    uint64_t FramesDropped() const { return framesDropped_; }

    VideoPlayer();
    ~VideoPlayer() override;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void FinishPreparation();
    void StartSound();
    void ReleaseSound();
    void ShowDuePictures();
    VideoPicture& Picture();

    std::unique_ptr<VideoDecodeWorker> worker_;
    std::shared_ptr<VideoPicture> picture_;
    AudioClipPtr sound_;
    int soundChannel_ = -1;
    uint64_t soundDevice_ = 0;
    bool soundStarted_ = false;
    bool prepared_ = false;
    bool playWhenPrepared_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool seeking_ = false;
    double length_ = 0;
    double frameDuration_ = 1.0 / 30;
    double time_ = 0;
    double shownTime_ = -1;  // time of the picture on the image
    uint64_t framesShown_ = 0;
    uint64_t framesDropped_ = 0;
};

}  // namespace lantern
