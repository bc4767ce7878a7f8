#include "game/flow/save_slot_files.h"

#include "engine/core/log.h"
#include "engine/storage/file_queries.h"
#include "engine/storage/file_read.h"
#include "game/save/save_codec.h"

namespace lantern {
namespace {

// Reads one file into `record`; the failure's message otherwise.
bool ReadFile(const std::filesystem::path& path, bool scrambled, std::string_view key,
              SaveData& record, std::string& error) {
    std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes) {
        error = "无法读取文件 " + path.string();
        return false;
    }
    return ParseSaveData(DecodeSlotText(*bytes, scrambled, key), record, error);
}

}  // namespace

std::filesystem::path SlotFilePath(const std::filesystem::path& folder, int slot) {
    return folder / ("save_" + std::to_string(slot) + ".json");
}

std::filesystem::path SlotBackupPath(const std::filesystem::path& folder, int slot) {
    return folder / ("save_" + std::to_string(slot) + ".json.bak");
}

SlotReadResult ReadSlot(const std::filesystem::path& folder, int slot, bool scrambled,
                        std::string_view key, bool reportFallback) {
    SlotReadResult result;
    const std::filesystem::path file = SlotFilePath(folder, slot);
    const std::filesystem::path backup = SlotBackupPath(folder, slot);
    const bool hasFile = FileExists(file);
    const bool hasBackup = FileExists(backup);
    result.exists = hasFile || hasBackup;
    if (hasFile && ReadFile(file, scrambled, key, result.record, result.error)) {
        result.ok = true;
        return result;
    }
    if (!hasFile) result.error = "文件不存在 " + file.string();
    std::string backupError;
    if (hasBackup && ReadFile(backup, scrambled, key, result.record, backupError)) {
        result.ok = true;
        result.fromBackup = true;
        if (reportFallback)
            Log::Warning("存档 " + file.string() + " 无法使用（" + result.error + "），改用备份 " +
                         backup.string());
    }
    return result;
}

WriteResult WriteSlot(const std::filesystem::path& folder, int slot, std::string_view fileText,
                      bool keepPrevious) {
    if (!EnsureFolder(folder)) return {false, "cannot create folder " + folder.string()};
    const std::filesystem::path file = SlotFilePath(folder, slot);
    if (keepPrevious) {
        WriteResult kept = KeepPreviousVersion(file, SlotBackupPath(folder, slot));
        // Without a fresh backup the old one stays, and the file is still replaced
        // atomically: the slot stays readable either way.
        if (!kept.ok) Log::Warning("无法保留存档备份: " + kept.error);
    }
    return AtomicWrite(file, fileText);
}

bool DeleteSlot(const std::filesystem::path& folder, int slot) {
    const bool file = RemoveFileIfPresent(SlotFilePath(folder, slot));
    const bool backup = RemoveFileIfPresent(SlotBackupPath(folder, slot));
    return file && backup;
}

}  // namespace lantern
