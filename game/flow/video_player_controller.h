#pragma once
// VideoPlayerController: plays one video file on the video player template, with an
// optional skip button, the game music paused and the persistent UI (the settings gear)
// hidden meanwhile.  It ends frozen on the last
// picture so that its caller can keep it on screen while switching away, and destroys
// itself only after a failure or a hand-over to the system movie player.  When the
// built-in player reports an error, or is not ready within 5 seconds, the file goes to
// the system movie player instead (an error waits for that player; a time-out does not).
//   Node* video = Templates::Instantiate(VIDEO_PLAYER_TEMPLATE, canvas);
//   co_await controller->PlayAsync(path, /*allowSkip=*/true);
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/signal.h"
#include "engine/platform/system_movie_player.h"
#include "game/story/video_playback.h"

namespace lantern {

class Button;
class VideoImage;
class VideoPlayer;

class VideoPlayerController : public Component, public VideoPlayback {
public:
    static constexpr double PREPARE_TIMEOUT_SECONDS = 5.0;
    static constexpr double SYSTEM_PLAYER_START_SECONDS = 5.0;

    // ---- Configuration (the template sets these)
    Ref<VideoPlayer> videoPlayer;
    Ref<VideoImage> surface;
    Ref<Node> skipButton;

    // Completes with true when the video ended, was skipped or the system player is
    // done, with false when it failed or the controller was destroyed first.
    Async<bool> PlayAsync(const std::string& filePath, bool allowSkip) override;
    void OnSkipClicked();
    void DestroyVideo();

    // ---- State, for the caller and tests
    bool canSkip = false;
    bool isFrozen = false;
    bool usingSystemPlayer = false;
    bool isPlaying = false;
    bool systemPlayerStarted = false;
    std::string currentVideoPath;

protected:
    void OnDestroy() override;

private:
    Routine PlayRoutine(Async<bool> done);
    Routine SystemPlayerRoutine();
    void OnVideoError(const std::string& message);
    void OnVideoFinished();
    void FreezeOnLastFrame();
    void FreezePrepared();
    void Subscribe();
    void Unsubscribe();
    void CompletePlayTask(bool result);
    void HidePersistentUI();
    void RestorePersistentUI();
    static void PauseMusic();
    static void ResumeMusic();

    std::optional<Async<bool>> playTask;
    std::optional<Async<bool>> outer_;  // what PlayAsync returned
    Connection errorConnection_;
    Connection endConnection_;
    Connection prepareConnection_;
    Connection freezeConnection_;  // a freeze asked for before the preparation ended
    bool prepared_ = false;
    bool freezeAsked_ = false;
    SystemMoviePlayer systemPlayer_;
    Ref<Node> hiddenPersistentUI_;  // hidden by this video, shown again when it goes
};

}  // namespace lantern
