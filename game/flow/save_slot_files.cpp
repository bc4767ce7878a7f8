#include "game/flow/save_slot_files.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/storage/file_queries.h"
#include "engine/storage/file_read.h"
#include "engine/storage/set_aside.h"
#include "game/flow/save_record_reader.h"
#include "game/save/save_codec.h"

namespace lantern {
namespace {

// What is at one path, for a write about to replace it.
struct InPlace {
    enum class Kind { Nothing, Readable, Unreadable } kind = Kind::Nothing;
    std::string bytes;   // a readable file's bytes
    std::string reason;  // why an unreadable one does not read
};

InPlace LookAt(const std::filesystem::path& path, bool scrambled, std::string_view key) {
    InPlace found;
    if (!AnythingAt(path)) return found;
    found.kind = InPlace::Kind::Unreadable;
    BoundedRead read = ReadFileUpTo(path, LARGEST_SLOT_FILE);
    if (!read.bytes) {
        found.reason = read.error;
        return found;
    }
    const SaveRecordRead record = ReadSaveRecordText(*read.bytes, scrambled, key);
    if (!record.ok) {
        found.reason = record.error;
        return found;
    }
    found.kind = InPlace::Kind::Readable;
    found.bytes = std::move(*read.bytes);
    return found;
}

// Renames an unreadable file out of the way; false with the reason when it stays.
bool SetAsideUnreadable(const std::filesystem::path& path, const std::string& reason,
                        std::string& failure) {
    std::string error;
    const std::optional<std::filesystem::path> aside = SetAside(path, "unreadable", error);
    if (!aside) {
        failure = path.string() + " 无法读取（" + reason + "），也无法移开，不覆盖它: " + error;
        return false;
    }
    Log::Warning("存档 " + path.string() + " 无法读取（" + reason + "），已原样保留为 " +
                 aside->string());
    return true;
}

}  // namespace

std::filesystem::path SlotFilePath(const std::filesystem::path& folder, int slot) {
    return folder / ("save_" + std::to_string(slot) + ".json");
}

std::filesystem::path SlotBackupPath(const std::filesystem::path& folder, int slot) {
    return folder / ("save_" + std::to_string(slot) + ".json.bak");
}

SlotReadResult ReadSlot(const std::filesystem::path& folder, int slot, bool scrambled,
                        std::string_view key, const SaveContentRules& rules, bool reportFallback) {
    SlotReadResult result;
    const std::filesystem::path file = SlotFilePath(folder, slot);
    const std::filesystem::path backup = SlotBackupPath(folder, slot);
    const bool hasFile = AnythingAt(file);
    const bool hasBackup = AnythingAt(backup);
    result.exists = hasFile || hasBackup;
    if (hasFile) {
        SaveRecordRead read = ReadSaveRecordFile(file, scrambled, key, rules);
        if (read.ok) {
            result.ok = true;
            result.record = std::move(read.record);
            result.repairs = std::move(read.repairs);
            return result;
        }
        result.error = file.string() + ": " + read.error;
    } else {
        result.error = file.string() + ": 文件不存在";
    }
    if (!hasBackup) return result;
    SaveRecordRead read = ReadSaveRecordFile(backup, scrambled, key, rules);
    if (!read.ok) {
        // With no file of its own, the slot is its backup, and that is what does not read.
        if (!hasFile) result.error = backup.string() + ": " + read.error;
        return result;
    }
    result.ok = true;
    result.fromBackup = true;
    result.record = std::move(read.record);
    result.repairs = std::move(read.repairs);
    if (reportFallback)
        Log::Warning("存档 " + file.string() + " 无法使用（" + result.error + "），改用备份 " +
                     backup.string());
    return result;
}

WriteResult ReplaceSlot(const std::filesystem::path& folder, int slot, std::string_view fileText,
                        bool scrambled, std::string_view key) {
    if (!EnsureFolder(folder)) return {false, "cannot create folder " + folder.string()};
    const std::filesystem::path file = SlotFilePath(folder, slot);
    const std::filesystem::path backup = SlotBackupPath(folder, slot);
    std::string failure;
    const InPlace current = LookAt(file, scrambled, key);
    if (current.kind == InPlace::Kind::Unreadable) {
        if (!SetAsideUnreadable(file, current.reason, failure)) return {false, failure};
    } else if (current.kind == InPlace::Kind::Readable) {
        // The backup may be the only readable version of an older game (the slot file
        // itself replaced after a key change): it goes aside rather than being replaced.
        const InPlace previous = LookAt(backup, scrambled, key);
        bool backupFree = true;
        if (previous.kind == InPlace::Kind::Unreadable)
            backupFree = SetAsideUnreadable(backup, previous.reason, failure);
        // Without a fresh backup the old one stays, and the file is still replaced
        // atomically: the slot stays readable either way.
        if (!backupFree) {
            Log::Warning("无法保留存档备份: " + failure);
        } else if (WriteResult kept = AtomicWrite(backup, current.bytes); !kept.ok) {
            Log::Warning("无法保留存档备份: " + kept.error);
        }
    }
    return AtomicWrite(file, fileText);
}

bool DeleteSlot(const std::filesystem::path& folder, int slot) {
    // Both removals run before the results are combined; joined in one && expression, a failure on
    // the file would skip the backup.
    const bool file = RemoveFileIfPresent(SlotFilePath(folder, slot));
    const bool backup = RemoveFileIfPresent(SlotBackupPath(folder, slot));
    return file && backup;
}

}  // namespace lantern
