#pragma once
// Resolving a relative path taken from content or input against a root folder, so that
// it can never name a file outside that root.
#include <filesystem>
#include <optional>
#include <string_view>

namespace lantern {

// Joins root and relativePath ("Data/events.json") when relativePath stays inside root;
// none for an unset root, an empty path, an absolute path, a ".." component, a backslash (a
// separator on other systems) or a colon (a drive prefix such as "C:" elsewhere).  The check is on
// the text alone: it touches no file.
std::optional<std::filesystem::path> ResolveInsideRoot(const std::filesystem::path& root,
                                                       std::string_view relativePath);

}  // namespace lantern
