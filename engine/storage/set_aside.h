#pragma once
// Moving a file that must not be overwritten out of the way.  A settings file or a save
// slot that cannot be read may still hold the player's only copy of something (read
// with another key, a newer game's format, a disk error a tool can mend); before the game
// writes a fresh one in its place, the old one is renamed beside it, never deleted.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lantern {

// Renames whatever is at `path` (a file, a folder, a link) to
// "<name>.<label>-<yyyyMMdd-HHmmss>" in the same folder, local time, with "-2", "-3" …
// added when that name is taken.  The new path, or none with the reason in `error`.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& path,
                                              std::string_view label, std::string& error);

}  // namespace lantern
