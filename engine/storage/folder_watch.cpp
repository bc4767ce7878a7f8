/*
 * Reports which files directly inside a set of folders were written since the last call, as sorted
 * "folder/name" strings without repeats. FolderWatch::Open drops folders that do not exist, then
 * picks kernel events on Linux or, when those were not wanted or could not be set up, repeated
 * scans. Both are polled through TakeChanges and start no thread. A scan reports a change only
 * after seeing it twice, so it answers later than inotify does.
 */
#include "engine/storage/folder_watch.h"

#include <algorithm>
#include <map>
#include <set>
#include <system_error>

#ifdef __linux__
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace lantern {
namespace {

std::vector<std::string> Sorted(std::set<std::string> files) {
    return {files.begin(), files.end()};
}

// Size and time of change of every regular file directly inside the folders.
class ScanningWatch : public FolderWatch {
public:
    ScanningWatch(std::filesystem::path root, std::vector<std::string> folders)
        : root_(std::move(root)), folders_(std::move(folders)) {
        // The baseline: files already present are not reported until they change.
        known_ = Scan();
        lastScan_ = std::chrono::steady_clock::now();
    }

    std::vector<std::string> TakeChanges() override {
        const auto now = std::chrono::steady_clock::now();
        // Calls that come sooner cost no disk access and leave the state as it was.
        if (now - lastScan_ < SCAN_INTERVAL) return {};
        lastScan_ = now;
        const std::map<std::string, Identity> seen = Scan();
        std::set<std::string> changed;
        for (const auto& [file, identity] : seen) {
            const auto known = known_.find(file);
            if (known != known_.end() && known->second == identity) {
                // Back to the reported state before it settled, so there is nothing to tell.
                pending_.erase(file);
                continue;
            }
            // Changed since the last report: wait until it holds still for one scan.
            const auto pending = pending_.find(file);
            // Known at 10 bytes, a file scanned at 20, 30 and 30 becomes pending, is noted afresh,
            // and is reported on the third scan. A new file takes the same path, so a half-written
            // one is not handed out while it still grows between scans.
            if (pending != pending_.end() && pending->second == identity) {
                changed.insert(file);
                known_[file] = identity;
                pending_.erase(pending);
            } else {
                pending_[file] = identity;
            }
        }
        // A deleted file is forgotten without a report; should it come back, it counts as new even
        // with its old size and time.
        for (auto it = known_.begin(); it != known_.end();)
            it = seen.contains(it->first) ? std::next(it) : known_.erase(it);
        return Sorted(std::move(changed));
    }
    const char* Method() const override { return "scanning"; }

private:
    struct Identity {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type modified;
        // Both must match, so an edit that keeps the size still shows by its time.
        bool operator==(const Identity&) const = default;
    };

    std::map<std::string, Identity> Scan() const {
        std::map<std::string, Identity> files;
        for (const std::string& folder : folders_) {
            std::error_code ec;
            for (std::filesystem::directory_iterator it(root_ / folder, ec), end; !ec && it != end;
                 it.increment(ec)) {
                std::error_code entryError;
                if (!it->is_regular_file(entryError)) continue;
                Identity identity{it->file_size(entryError), it->last_write_time(entryError)};
                if (entryError) continue;
                files[folder + "/" + it->path().filename().string()] = identity;
            }
        }
        return files;
    }

    std::filesystem::path root_;
    std::vector<std::string> folders_;
    std::map<std::string, Identity> known_, pending_;
    std::chrono::steady_clock::time_point lastScan_;
};

#ifdef __linux__
// The kernel's word: a file closed after writing, or moved into a folder.
class InotifyWatch : public FolderWatch {
public:
    static std::unique_ptr<InotifyWatch> Open(const std::filesystem::path& root,
                                              const std::vector<std::string>& folders) {
        const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd < 0) return nullptr;
        // From here the object owns the descriptor, so returning null below closes it too.
        auto watch = std::unique_ptr<InotifyWatch>(new InotifyWatch(fd));
        for (const std::string& folder : folders) {
            const int wd = inotify_add_watch(fd, (root / folder).c_str(),
                                             IN_CLOSE_WRITE | IN_MOVED_TO | IN_ONLYDIR);
            // Events carry this number and not a path, so it is the key back to the folder's name.
            if (wd >= 0) watch->folders_[wd] = folder;
        }
        // Null makes FolderWatch::Open fall back to scanning.
        if (watch->folders_.empty()) return nullptr;
        return watch;
    }
    ~InotifyWatch() override { ::close(fd_); }

    std::vector<std::string> TakeChanges() override {
        std::set<std::string> changed;
        alignas(inotify_event) char buffer[16 * 1024];
        for (;;) {
            const ssize_t length = ::read(fd_, buffer, sizeof buffer);
            // The descriptor is non-blocking, so an empty queue ends the loop instead of stalling
            // the caller.
            if (length <= 0) break;  // EAGAIN: nothing more for now
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // Records vary in length: a 16-byte header, then len bytes of padded name, so a
                // len of 16 puts the next record 32 bytes on. Stepping before the checks keeps a
                // skipped record from being read forever.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                const auto folder = folders_.find(event->wd);
                // An event about the watched folder itself has no name, and subfolders moved in
                // are not files.
                if (folder == folders_.end() || event->len == 0 || (event->mask & IN_ISDIR))
                    continue;
                changed.insert(folder->second + "/" + event->name);
            }
        }
        return Sorted(std::move(changed));
    }
    const char* Method() const override { return "inotify"; }

private:
    explicit InotifyWatch(int fd) : fd_(fd) {}

    int fd_;
    std::map<int, std::string> folders_;
};
#endif

}  // namespace

std::unique_ptr<FolderWatch> FolderWatch::Open(const std::filesystem::path& root,
                                               const std::vector<std::string>& folders,
                                               FolderWatchKind kind) {
    std::vector<std::string> present;
    for (const std::string& folder : folders) {
        std::error_code ec;
        // Checked only here: a folder created later is not watched until a new watch is opened.
        if (std::filesystem::is_directory(root / folder, ec)) present.push_back(folder);
    }
    if (present.empty()) return nullptr;
#ifdef __linux__
    if (kind == FolderWatchKind::Automatic) {
        if (auto watch = InotifyWatch::Open(root, present)) return watch;
    }
#else
    (void)kind;
#endif
    return std::make_unique<ScanningWatch>(root, std::move(present));
}

}  // namespace lantern
