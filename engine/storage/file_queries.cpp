/*
 * Asks through the error_code overloads, so a failed query becomes a plain no or an empty result;
 * removal alone goes through CurrentFileOperations, where a replacement can intercept it.
 */
#include "engine/storage/file_queries.h"

#include <cerrno>

#include "engine/storage/file_operations.h"

namespace lantern {

bool FileExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::optional<std::uintmax_t> FileSize(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return std::nullopt;
    return size;
}

bool AnythingAt(const std::filesystem::path& path) {
    std::error_code error;
    // symlink_status looks at the link itself, so a dangling one still counts.
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

bool RemoveFileIfPresent(const std::filesystem::path& path) {
    if (CurrentFileOperations().Unlink(path.c_str()) == 0) return true;
    return errno == ENOENT;
}

bool EnsureFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) return true;
    std::filesystem::create_directories(folder, error);
    // Asked again because create_directories also returns false when the folder already exists,
    // for instance made meanwhile by another process.
    return std::filesystem::is_directory(folder, error);
}

}  // namespace lantern
