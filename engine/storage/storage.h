#pragma once
// The game's two folders: the private writable data folder (saves, settings, logs,
// copied videos) and the read-only packaged content folder, plus the asynchronous read
// of a packaged file.  Process-wide; the folder getters are safe from any thread.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace lantern {

class Storage {
public:
    // Overrides the data folder (--data-dir DIR; every test uses its own).
    static void SetDataDir(std::filesystem::path dir);
    // The data folder, created when missing.  Without an override it is SDL's preference
    // path for Lantern, or $HOME/.local/share/lantern when SDL has none.
    static std::filesystem::path DataDir();
    // The same folder as a path only, touching no disk: for work that creates the folder
    // itself later on another thread (the save writer), so a frame pays no system call.
    static std::filesystem::path DataDirPath();
    // How many times the data folder was set: a path made from it stays good while this
    // stays the same (the save manager keeps its saves folder's path so).
    static uint64_t DataDirChanges();

    // <data folder>/name, created when missing (a failure is logged; the path is still
    // returned, and writing into it then fails with its own message).
    static std::filesystem::path DataSubfolder(std::string_view name);
    // A regular file is there (never throws).
    static bool IsFile(const std::filesystem::path& path);
    static void SetContentRoot(std::filesystem::path root);
    static std::filesystem::path ContentRoot();

    // Reads <content root>/relativePath on a worker thread and hands the bytes, or none
    // when the file is missing, unreadable or the path leaves the content root, to done
    // on the main thread (through MainThreadQueue, so at a later frame's update).
    static void ReadPackagedAsync(std::string_view relativePath,
                                  std::function<void(std::optional<std::string>)> done);

    // The size in bytes of <content root>/relativePath; none when it is no regular file
    // there or the path leaves the content root.  One stat on the calling thread.
    static std::optional<std::uintmax_t> PackagedFileSize(std::string_view relativePath);

    // Blocks until every read started so far has queued its completion.  For tests and
    // for shutting down.
    static void WaitForPendingReads();
};

}  // namespace lantern
