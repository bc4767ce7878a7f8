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

// What a bounded read found: the bytes, or why there are none.
struct BoundedRead {
    std::optional<std::string> bytes;
    std::string error;  // "not a regular file (a folder)", "cannot open: <system text>", …
};

// Reads a regular file of at most `limit` bytes, and says why when it cannot: a folder,
// a pipe, a socket or a device is refused before a byte is read (a pipe would block, a
// device may never end), and so is a file larger than the limit.  Never throws.
BoundedRead ReadFileUpTo(const std::filesystem::path& path, std::size_t limit);

}  // namespace lantern
