#pragma once
// One save slot on disk: its file, and the previous version of it kept beside it as a
// backup.  A write first keeps the file now in place as the backup, then replaces the
// file atomically, so a crash or a full disk at any moment leaves a readable slot: the
// old file, the new one, or at worst the backup.  A read that cannot use the file falls
// back to the backup and says so.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/storage/atomic_write.h"
#include "game/save/save_data.h"

namespace lantern {

// "save_3.json" in `folder`, and its backup "save_3.json.bak".
std::filesystem::path SlotFilePath(const std::filesystem::path& folder, int slot);
std::filesystem::path SlotBackupPath(const std::filesystem::path& folder, int slot);

struct SlotReadResult {
    bool exists = false;      // there is a slot file (or, failing it, a backup)
    bool ok = false;          // `record` holds the slot's record
    bool fromBackup = false;  // … read from the backup, the file itself being unusable
    SaveData record;
    std::string error;  // why the file could not be used (the parser's message …)
};

// Reads and decodes a slot.  `reportFallback`: log a warning naming the slot file and the
// backup when the backup is used.
SlotReadResult ReadSlot(const std::filesystem::path& folder, int slot, bool scrambled,
                        std::string_view key, bool reportFallback);

// Writes a slot's file text.  `keepPrevious`: the file in place becomes the backup first
// (leave it false when that file is known to be unusable, so the backup survives).
WriteResult WriteSlot(const std::filesystem::path& folder, int slot, std::string_view fileText,
                      bool keepPrevious);

// Removes the slot's file and its backup; false when one of them stays.
bool DeleteSlot(const std::filesystem::path& folder, int slot);

}  // namespace lantern
