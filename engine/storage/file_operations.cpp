/*
 * Passes each call straight to the system and keeps the object in use in one atomic pointer, read
 * by CurrentFileOperations. ScopedFileOperations swaps that pointer and later restores what it
 * found, so nested scopes must end in reverse order.
 */
#include "engine/storage/file_operations.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

#include "engine/storage/web_persistence.h"

namespace lantern {
namespace {

FileOperations& RealOperations() {
    static FileOperations real;
    return real;
}

// A static inside the function is built on first use, so this works even when called while another
// file's globals are being initialised.
std::atomic<FileOperations*>& Current() {
    static std::atomic<FileOperations*> current{&RealOperations()};
    return current;
}

}  // namespace

int FileOperations::Open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}
ssize_t FileOperations::Write(int fd, const void* data, size_t size) {
    return ::write(fd, data, size);
}
int FileOperations::Fsync(int fd) {
    return ::fsync(fd);
}
// A rename commits a written file and an unlink removes one: the changes the web
// build's copy of the data folder must follow.
int FileOperations::Rename(const char* from, const char* to) {
    const int result = std::rename(from, to);
    // Asked for on success only, so nothing runs after a failed call that could overwrite the
    // errno its caller reads.
    if (result == 0) RequestPersistence();
    return result;
}
int FileOperations::Close(int fd) {
    return ::close(fd);
}
int FileOperations::Unlink(const char* path) {
    const int result = ::unlink(path);
    if (result == 0) RequestPersistence();
    return result;
}
int FileOperations::Link(const char* existing, const char* newPath) {
    return ::link(existing, newPath);
}

FileOperations& CurrentFileOperations() {
    return *Current().load();
}

ScopedFileOperations::ScopedFileOperations(FileOperations& operations)
    : previous_(Current().exchange(&operations)) {}

ScopedFileOperations::~ScopedFileOperations() {
    Current().store(previous_);
}

}  // namespace lantern
