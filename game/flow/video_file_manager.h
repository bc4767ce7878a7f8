#pragma once
// VideoFileManager: copies the packaged videos (content "Videos/") once into the
// writable folder "Videos" of the data folder, where the player reads them: the
// priority videos first (the opening video), then the rest, one after another.
// MinimalReady turns true when the priority ones are handled, AllReady when all are.
// A copy that already exists is not made again while its size is the packaged file's;
// one of another size is damaged and copied again.  A failed copy stays missing until
// the next launch tries again.
//   if (auto* videos = VideoFileManager::Instance(); videos && videos->MinimalReady) …
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/single_instance.h"
#include "game/core/collaborator.h"
#include "game/story/story_collaborators.h"

namespace lantern {

class VideoFileManager : public SingleInstance<VideoFileManager>, public VideoFiles {
public:
    static constexpr const char* VIDEO_FOLDER = "Videos";
    static constexpr const char* OPENING_VIDEO = "GameStart.mp4";

    // ---- Configuration (read when the copying starts, at the first frame)
    std::vector<std::string> videoFileNames;      // every video, the priority ones too
    std::vector<std::string> priorityVideoNames;  // copied first

    // ---- State
    std::filesystem::path persistentVideoDir;
    bool MinimalReady = false;
    bool AllReady = false;

    // The process-wide manager with the game's videos configured, made under `parent`
    // when there is none yet.
    static VideoFileManager* Create(Node* parent);

    // The writable path of a video (whether or not it is there yet); none, with an
    // error logged, while no manager exists.
    static std::optional<std::string> VideoPathOf(std::string_view fileName);
    // The manager exists and the video's copy is in place.
    static bool IsVideoReady(std::string_view fileName);

    // ---- VideoFiles, for the story's animation events and rewards
    std::string GetVideoPath(std::string_view fileName) const override;
    bool VideoFileExists(const std::string& fullPath) const override;

protected:
    void AwakeInstance() override;
    void Start() override;
    void OnDestroyInstance() override { videoFiles_.Withdraw(); }

private:
    Routine CopySequence();
    Routine CopyIfNeeded(std::string fileName);

    Collaborator<VideoFiles>::Registration videoFiles_;
};

}  // namespace lantern
