#pragma once
// FolderWatch: which files of a few folders were written since it last looked, for a
// program that reads them again while it runs (an author's live reload of the tables).
//
//   std::unique_ptr<FolderWatch> watch = FolderWatch::Open(root, {"Data", "Scenes"});
//   for (const std::string& file : watch->TakeChanges())  // once a frame
//       ...  // "Data/events.json": written and closed, or renamed into place
//
// A file counts as changed once its writer is done with it: on Linux the kernel says so
// (inotify: closed after writing, or moved in, as editors that save by renaming do);
// elsewhere, or when inotify is not to be had, the folders are scanned a few times a
// second and a file counts once its size and time of change have held still over two
// scans, so a file caught half written is not reported until it is whole.  Only files
// directly inside the watched folders count.  Never throws; a folder that cannot be
// watched is left out.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace lantern {

enum class FolderWatchKind {
    Automatic,  // the kernel's notifications where there are any, else scanning
    Scanning,   // scanning only (tests of the fallback, file systems without notifications)
};

class FolderWatch {
public:
    virtual ~FolderWatch() = default;

    // Watches `folders` (relative to `root`).  Null only when not one folder can be
    // watched.
    static std::unique_ptr<FolderWatch> Open(const std::filesystem::path& root,
                                             const std::vector<std::string>& folders,
                                             FolderWatchKind kind = FolderWatchKind::Automatic);

    // The files changed since the last call, each once, as "<folder>/<name>" with '/'
    // between, sorted.  Cheap enough to call every frame.
    virtual std::vector<std::string> TakeChanges() = 0;
    // "inotify" or "scanning", for the log.
    virtual const char* Method() const = 0;

    // How often a scanning watch looks (it does nothing in between).
    static constexpr std::chrono::milliseconds SCAN_INTERVAL{200};
};

}  // namespace lantern
