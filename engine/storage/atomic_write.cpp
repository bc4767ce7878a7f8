#include "engine/storage/atomic_write.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

#include "engine/core/log.h"
#include "engine/storage/file_operations.h"

namespace lantern {
namespace {

std::string ErrorText(int error) {
    return std::generic_category().message(error);
}

WriteResult Failure(std::string_view step, const std::filesystem::path& path, int error) {
    return {false, std::string(step) + " " + path.string() + ": " + ErrorText(error)};
}

// Unique among processes (pid) and among threads of this one (counter), so two writers
// of the same target never share a temporary file.  Hidden, so a folder listing of saves
// does not show it.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    std::string name = "." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) +
                       "-" + std::to_string(counter.fetch_add(1));
    return target.parent_path() / name;
}

// write() may take fewer bytes than asked, or be interrupted by a signal.
int WriteAll(FileOperations& ops, int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ops.Write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (written == 0) return EIO;  // no progress and no reason: give up, do not spin
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return 0;
}

// Writes and flushes the temporary file; returns 0 or the errno of the failed step,
// with that step's name in step.  On failure the temporary file is already removed.
int WriteTemporary(FileOperations& ops, const std::filesystem::path& temporary,
                   std::string_view bytes, const char*& step) {
    step = "cannot create temporary file";
    int fd = ops.Open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    step = "cannot write";
    int error = WriteAll(ops, fd, bytes);
    if (error == 0) {
        step = "cannot flush";
        if (ops.Fsync(fd) != 0) error = errno;
    }
    // A failed close can be the first report of a failed write (network file systems).
    if (ops.Close(fd) != 0 && error == 0) {
        step = "cannot close";
        error = errno;
    }
    if (error != 0) ops.Unlink(temporary.c_str());
    return error;
}

}  // namespace

WriteResult AtomicWrite(const std::filesystem::path& target, std::string_view bytes) {
    FileOperations& ops = CurrentFileOperations();
    if (target.filename().empty()) return {false, "no file name in " + target.string()};
    const std::filesystem::path temporary = TemporaryPathFor(target);

    const char* step = "";
    if (int error = WriteTemporary(ops, temporary, bytes, step); error != 0) {
        return Failure(step, target, error);
    }
    if (ops.Rename(temporary.c_str(), target.c_str()) != 0) {
        int error = errno;
        ops.Unlink(temporary.c_str());
        return Failure("cannot rename temporary file over", target, error);
    }

    // The new contents are in place and readable; flushing the folder only makes the
    // rename durable across a power cut.  Some file systems refuse to flush a folder, so
    // a failure here is worth a warning but is not a failed write.
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    int dirFd = ops.Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (dirFd < 0 || ops.Fsync(dirFd) != 0) {
        const int error = errno;
        Log::Warning("Could not flush folder " + folder.string() + ": " + ErrorText(error));
    }
    if (dirFd >= 0) ops.Close(dirFd);
    return {true, {}};
}

}  // namespace lantern

namespace lantern {
namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";

// The writer's process id in a temporary name, or 0 when the name is not one of ours.
pid_t WriterOf(const std::string& name) {
    if (name.empty() || name[0] != '.') return 0;
    const size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string::npos) return 0;
    const size_t start = mark + kTemporaryMark.size();
    const size_t end = name.find('-', start);
    if (end == std::string::npos || end == start) return 0;
    pid_t pid = 0;
    for (size_t i = start; i < end; ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
        pid = pid * 10 + (name[i] - '0');
    }
    return pid;
}

bool IsRunning(pid_t pid) {
    return pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM;
}

}  // namespace

int SweepStaleTemporaryFiles(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error), end;
    int removed = 0;
    for (; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        const pid_t writer = WriterOf(name);
        if (writer <= 0 || IsRunning(writer)) continue;
        if (CurrentFileOperations().Unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
}

}  // namespace lantern
