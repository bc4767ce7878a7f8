#pragma once
// Reading a whole file into memory.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace lantern {

// Spare capacity a read leaves behind the bytes; at least what the JSON reader needs to
// parse them in place (checked in json_reader.cpp).
inline constexpr std::size_t READ_SPARE_CAPACITY = 64;

// The bytes of a regular file, or none when it is missing, not a regular file or cannot
// be read.  Never throws; the caller decides whether a missing file deserves a log line.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

}  // namespace lantern
