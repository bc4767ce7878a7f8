#pragma once
// Reading a whole file into memory.
#include <filesystem>
#include <optional>
#include <string>

namespace lantern {

// The bytes of a regular file, or none when it is missing, not a regular file or cannot
// be read.  Never throws; the caller decides whether a missing file deserves a log line.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

}  // namespace lantern
