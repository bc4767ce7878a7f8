/*
 * Forwards file calls to the system and lets one process-wide atomic pointer choose the object
 * that receives them. The pointer starts at the plain system version. A ScopedFileOperations swaps
 * in another object and puts the earlier one back when destroyed.
 */
#include "engine/storage/file_operations.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

namespace lantern {
namespace {

FileOperations& RealOperations() {
    static FileOperations real;
    return real;
}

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
int FileOperations::Rename(const char* from, const char* to) {
    return std::rename(from, to);
}
int FileOperations::Close(int fd) {
    return ::close(fd);
}
int FileOperations::Unlink(const char* path) {
    return ::unlink(path);
}
int FileOperations::Link(const char* existing, const char* newPath) {
    return ::link(existing, newPath);
}

FileOperations& CurrentFileOperations() {
    return *Current().load();
}

ScopedFileOperations::ScopedFileOperations(FileOperations& operations)
    : previous_(Current().exchange(&operations)) {}

// Puts back what the constructor found, so nested scopes must end in reverse order: with A and
// then B installed, ending B brings A back.
ScopedFileOperations::~ScopedFileOperations() {
    Current().store(previous_);
}

}  // namespace lantern
