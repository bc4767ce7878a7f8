#pragma once
// The few POSIX file calls that writing a file safely needs, behind an interface so
// tests can make any one of them fail (a full disk, a failed rename) and check that no
// data is lost.  Each call behaves like its POSIX namesake: -1 and errno on failure.
#include <sys/types.h>

#include <cstddef>

namespace lantern {

class FileOperations {
public:
    virtual ~FileOperations() = default;
    virtual int Open(const char* path, int flags, mode_t mode);
    virtual ssize_t Write(int fd, const void* data, size_t size);
    virtual int Fsync(int fd);
    virtual int Rename(const char* from, const char* to);
    virtual int Close(int fd);
    virtual int Unlink(const char* path);
    virtual int Link(const char* existing, const char* newPath);
};

// The operations in use: the real ones unless a test has replaced them.
FileOperations& CurrentFileOperations();

// Uses the given operations (not owned) for as long as it lives.  For tests; not meant
// to be swapped while another thread is writing.
class ScopedFileOperations {
public:
    explicit ScopedFileOperations(FileOperations& operations);
    ~ScopedFileOperations();
    ScopedFileOperations(const ScopedFileOperations&) = delete;
    ScopedFileOperations& operator=(const ScopedFileOperations&) = delete;

private:
    FileOperations* previous_;
};

}  // namespace lantern
