#pragma once
// The few questions and changes about files the game asks besides reading and writing
// them (save slots: is there one, delete it, make its folder).  Never throw.
#include <cstdint>
#include <filesystem>
#include <optional>

namespace lantern {

// A regular file exists at path.
bool FileExists(const std::filesystem::path& path);
// The size in bytes of the regular file at path; none when there is none.
std::optional<std::uintmax_t> FileSize(const std::filesystem::path& path);
// Anything is at path: a file, a folder, a pipe, a link (even one that leads nowhere).
bool AnythingAt(const std::filesystem::path& path);
// Removes the file when it exists; false only when it exists and could not be removed.
bool RemoveFileIfPresent(const std::filesystem::path& path);
// Creates the folder and its parents when missing; false when it cannot be made.
bool EnsureFolder(const std::filesystem::path& folder);

}  // namespace lantern
