#include "game/flow/video_file_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/storage/atomic_write.h"
#include "engine/storage/file_queries.h"
#include "engine/storage/storage.h"
#include "engine/text/format.h"

namespace lantern {

VideoFileManager* VideoFileManager::Create(Node* parent) {
    if (VideoFileManager* existing = Instance()) return existing;
    // The parent is used only when no manager exists yet, and must not be null then. The name
    // lists are filled after the component is added, which is in time because CopySequence is what
    // reads them.
    auto* manager = parent->AddChild("VideoFileManager")->AddComponent<VideoFileManager>();
    manager->priorityVideoNames = {OPENING_VIDEO};
    // The story's videos (an animation event's id, or a reward's video name, with
    // ".mp4") join this list as the chapters name them.
    manager->videoFileNames = {OPENING_VIDEO};
    return manager;
}

void VideoFileManager::AwakeInstance() {
    MakePersistent();
    persistentVideoDir = Storage::DataSubfolder(VIDEO_FOLDER);
    videoFiles_ = Collaborator<VideoFiles>::Register(this);
}

void VideoFileManager::Start() {
    StartRoutine(CopySequence());
}

Routine VideoFileManager::CopySequence() {
    // Loops over a copy, because the public list could change while the routine is suspended and
    // invalidate the iteration.
    for (const std::string& name : std::vector<std::string>(priorityVideoNames))
        co_await CopyIfNeeded(name);
    // Set even if a copy failed, so nobody waits forever; whoever needs the file must check for
    // it.
    MinimalReady = true;
    Log::Info("必要视频复制完成，游戏可开始");

    std::vector<std::string> rest;
    for (const std::string& name : videoFileNames) {
        // Leaves out priority names and repeats: with A as priority, the list A, B, B gives just
        // B. The list set by Create leaves nothing, so AllReady follows at once.
        const bool priority = std::find(priorityVideoNames.begin(), priorityVideoNames.end(),
                                        name) != priorityVideoNames.end();
        if (!priority && std::find(rest.begin(), rest.end(), name) == rest.end())
            rest.push_back(name);
    }
    for (const std::string& name : rest)
        co_await CopyIfNeeded(name);
    AllReady = true;
    Log::Info("所有视频复制完成");
}

Routine VideoFileManager::CopyIfNeeded(std::string fileName) {
    const std::filesystem::path dest = persistentVideoDir / fileName;
    const std::string packaged = std::string(VIDEO_FOLDER) + "/" + fileName;
    if (Storage::IsFile(dest)) {
        // Copied at an earlier launch.  A copy of another size than the packaged file
        // is damaged (a disk that filled up, a hand that edited it) and would be played,
        // or fail to play, at every launch: it is copied again.  Contents are not compared.
        const std::optional<std::uintmax_t> expected = Storage::PackagedFileSize(packaged);
        const std::optional<std::uintmax_t> found = FileSize(dest);
        if (!expected || found == expected) co_return;
        Log::Warning(FormatText("视频副本已损坏（{0} 字节，安装包里 {1} 字节），重新复制: {2}",
                                found.value_or(0), *expected, fileName));
    }

    Async<std::optional<std::string>> request;
    Storage::ReadPackagedAsync(packaged, [request](std::optional<std::string> bytes) mutable {
        request.Complete(std::move(bytes));
    });
    std::optional<std::string> bytes = co_await request;
    if (!bytes) {
        Log::Error("复制视频失败: " + fileName + " - 安装包里没有这个文件，或无法读取");
        co_return;
    }
    // Written whole or not at all, so a crash never leaves half a video that would
    // count as copied at the next launch.
    const WriteResult written = AtomicWrite(dest, *bytes);
    if (!written.ok) {
        Log::Error("复制视频失败: " + fileName + " - " + written.error);
        co_return;
    }
    Log::Info("视频已复制: " + fileName);
}

std::optional<std::string> VideoFileManager::VideoPathOf(std::string_view fileName) {
    VideoFileManager* manager = Instance();
    if (!manager) {
        Log::Error("VideoFileManager 未初始化！");
        return std::nullopt;
    }
    return manager->GetVideoPath(fileName);
}

bool VideoFileManager::IsVideoReady(std::string_view fileName) {
    VideoFileManager* manager = Instance();
    // Looks at the disk, so one video can be ready while others are still being copied.
    return manager && Storage::IsFile(manager->persistentVideoDir / std::string(fileName));
}

std::string VideoFileManager::GetVideoPath(std::string_view fileName) const {
    return (persistentVideoDir / std::string(fileName)).string();
}

bool VideoFileManager::VideoFileExists(const std::string& fullPath) const {
    return !fullPath.empty() && Storage::IsFile(fullPath);
}

}  // namespace lantern
