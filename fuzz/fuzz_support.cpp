/*
 * Turns the fuzzer's bytes into text and serves them to the game's readers as files. The first
 * Sandbox::Get call makes a temporary folder, points Storage at its content and data halves, and
 * swaps in file operations whose flush does nothing. PutContent and PutData then overwrite one
 * file each, so a later input replaces what an earlier one wrote at the same path. Failed checks
 * abort the process.
 */
#include "fuzz/fuzz_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "engine/core/log.h"
#include "engine/json/json_reader.h"
#include "engine/resources/resources.h"
#include "engine/storage/file_operations.h"
#include "engine/storage/storage.h"

namespace lantern::fuzz {
namespace {

// A sandbox in memory is thrown away at exit: flushing it to a disk would only cost time.
class NoFlushOperations : public FileOperations {
public:
    // Returning 0 reports a successful flush, so a caller that tests the result carries on.
    int Fsync(int) override { return 0; }
};

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    Check(fd >= 0, "the sandbox takes a file");
    size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked, so the loop resumes from done; zero or an error
        // stops the run instead of looping for ever.
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        Check(wrote > 0, "the sandbox takes the file's bytes");
        done += static_cast<size_t>(wrote);
    }
    ::close(fd);
}

}  // namespace

std::string PaddedText(const uint8_t* data, size_t size) {
    std::string text;
    text.reserve(size + JSON_READ_PADDING);
    text.assign(reinterpret_cast<const char*>(data), size);
    return text;
}

std::vector<std::string> SplitInput(const uint8_t* data, size_t size, size_t parts) {
    std::vector<std::string> pieces(parts);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    size_t at = 0;
    for (size_t i = 0; i < parts && at <= text.size(); ++i) {
        // The last piece looks for no zero: with two parts, the bytes a 0 b 0 c give "a" and then
        // "b 0 c".
        const size_t end = i + 1 == parts ? std::string_view::npos : text.find('\0', at);
        if (end == std::string_view::npos) {
            pieces[i].reserve(text.size() - at + JSON_READ_PADDING);
            pieces[i].assign(text.substr(at));
            break;
        }
        pieces[i].reserve(end - at + JSON_READ_PADDING);
        pieces[i].assign(text.substr(at, end - at));
        at = end + 1;
    }
    return pieces;
}

void Check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

Sandbox& Sandbox::Get() {
    static Sandbox sandbox;
    return sandbox;
}

Sandbox::Sandbox() {
    std::error_code error;
    std::filesystem::path base = "/dev/shm";
    if (!std::filesystem::is_directory(base, error)) base = std::filesystem::temp_directory_path();
    std::string pattern = (base / "lantern-fuzz-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
    Check(::mkdtemp(pattern.data()) != nullptr, "a sandbox folder can be made");
    root_ = pattern;
    content_ = root_ / "content";
    data_ = root_ / "data";
    std::filesystem::create_directories(content_ / "Data");
    std::filesystem::create_directories(data_);
    Log::SetStandardError(false);
    // Both are static so that the override outlasts this constructor; operations is made first and
    // therefore destroyed after the scope that refers to it.
    static NoFlushOperations operations;
    static ScopedFileOperations scoped(operations);
    Storage::SetContentRoot(content_);
    Storage::SetDataDir(data_);
    Resources::ClearCache();
}

Sandbox::~Sandbox() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void Sandbox::PutContent(std::string_view relative, std::string_view bytes) {
    WriteFile(content_ / relative, bytes);
}

void Sandbox::PutData(std::string_view relative, std::string_view bytes) {
    WriteFile(data_ / relative, bytes);
}

}  // namespace lantern::fuzz
