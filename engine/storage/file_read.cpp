#include "engine/storage/file_read.h"

#include <cstdio>
#include <memory>
#include <system_error>

#include "engine/core/memory_advice.h"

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
        bytes.reserve(static_cast<size_t>(size) + READ_SPARE_CAPACITY);
        AdviseHugePages(bytes.data(), bytes.capacity());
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

}  // namespace lantern
