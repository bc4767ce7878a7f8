#pragma once
// One save slot on disk: its file, and the previous version of it kept beside it as a
// backup.  A write first copies the file now in place to the backup, then replaces the
// file atomically, so a crash or a full disk at any moment leaves a readable slot: the
// old file, the new one, or at worst the backup.  The backup is a copy, not a second
// name of the file, so damage to the file in place does not reach it.  A read that
// cannot use the file falls back to the backup and says so.
//
// A file that is there but does not read (cut short, scrambled with another key, a newer
// game's, a folder, a link to nowhere) may be the player's only copy of a game: it is
// never overwritten.  Before a write replaces it, it is renamed
// "save_N.json.unreadable-<yyyyMMdd-HHmmss>" (a backup that does not read, before it is
// replaced, "save_N.json.bak.unreadable-<…>"), and the log names both names and why.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/atomic_write.h"
#include "game/flow/save_content_rules.h"
#include "game/save/save_data.h"

namespace lantern {

// "save_3.json" in `folder`, and its backup "save_3.json.bak".
std::filesystem::path SlotFilePath(const std::filesystem::path& folder, int slot);
std::filesystem::path SlotBackupPath(const std::filesystem::path& folder, int slot);

struct SlotReadResult {
    bool exists = false;      // something is at the slot's path or its backup's
    bool ok = false;          // `record` holds the slot's record
    bool fromBackup = false;  // … read from the backup, the file itself being unusable
    SaveData record;
    std::vector<std::string> repairs;  // what the reader changed to bring it into range
    // Why the slot file could not be used, naming it: "<path>: <reason>".
    std::string error;
    // There is a slot, and neither its file nor its backup reads.
    bool Unreadable() const { return exists && !ok; }
};

// Reads and decodes a slot.  `reportFallback`: log a warning naming the slot file and the
// backup when the backup is used.
SlotReadResult ReadSlot(const std::filesystem::path& folder, int slot, bool scrambled,
                        std::string_view key, const SaveContentRules& rules, bool reportFallback);

// Writes a slot's file text as described above: an unreadable file in place is set
// aside, a readable one becomes the backup (an unreadable backup being set aside first).
// A file that cannot be set aside is not replaced: the write fails with the reason.
WriteResult ReplaceSlot(const std::filesystem::path& folder, int slot, std::string_view fileText,
                        bool scrambled, std::string_view key);

// Removes the slot's file and its backup; false when one of them stays.
bool DeleteSlot(const std::filesystem::path& folder, int slot);

}  // namespace lantern
