#include "engine/storage/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

namespace lantern {

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         &std::fclose);
    if (!file) return std::nullopt;
    // One sized read: tables run to tens of megabytes, and reading them through a
    // stream iterator costs more than parsing them.
    std::string bytes;
    const auto size = std::filesystem::file_size(path, error);
    if (!error) {
        // Spare capacity behind the text lets the JSON reader parse it where it lies.
        // Not backed by huge pages: measured on the story's tables, they saved a few
        // milliseconds at the median and made the slowest loads tens slower, when the
        // system is slow to find free 2 MB pages.
        bytes.reserve(static_cast<size_t>(size) + READ_SPARE_CAPACITY);
        bytes.resize(static_cast<size_t>(size));
    }
    size_t got = std::fread(bytes.data(), 1, bytes.size(), file.get());
    if (std::ferror(file.get())) return std::nullopt;
    bytes.resize(got);
    // The file may have grown since its size was read; the rest comes in chunks.
    char chunk[65536];
    while (size_t more = std::fread(chunk, 1, sizeof chunk, file.get()))
        bytes.append(chunk, more);
    if (std::ferror(file.get())) return std::nullopt;
    return bytes;
}

namespace {

std::string SystemText(int error) {
    return std::generic_category().message(error);
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a file";
}

}  // namespace

BoundedRead ReadFileUpTo(const std::filesystem::path& path, std::size_t limit) {
    BoundedRead result;
    // What is there is looked at before it is opened: a socket cannot be opened at all,
    // and a pipe opened without O_NONBLOCK waits for a writer that may never come.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        result.error = "cannot open: " + SystemText(errno);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.error = std::string("not a regular file (") + KindOf(info.st_mode) + ")";
        return result;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        result.error = "cannot open: " + SystemText(errno);
        return result;
    }
    // Looked at again: the name may have changed hands in between.
    if (::fstat(fd, &info) != 0) {
        result.error = "cannot read: " + SystemText(errno);
        ::close(fd);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.error = std::string("not a regular file (") + KindOf(info.st_mode) + ")";
        ::close(fd);
        return result;
    }
    const auto tooLarge = [&] {
        result.error = "larger than " + std::to_string(limit) + " bytes";
        ::close(fd);
        return result;
    };
    if (static_cast<std::uintmax_t>(info.st_size) > limit) return tooLarge();
    std::string bytes;
    bytes.reserve(static_cast<size_t>(info.st_size) + READ_SPARE_CAPACITY);
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            result.error = "cannot read: " + SystemText(errno);
            ::close(fd);
            return result;
        }
        if (got == 0) break;
        // The file may grow while it is read.
        if (bytes.size() + static_cast<size_t>(got) > limit) return tooLarge();
        bytes.append(chunk, static_cast<size_t>(got));
    }
    ::close(fd);
    result.bytes = std::move(bytes);
    return result;
}

}  // namespace lantern
