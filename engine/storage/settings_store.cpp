#include "engine/storage/settings_store.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>

#include "engine/core/log.h"
#include "engine/json/json_fields.h"
#include "engine/json/json_reader.h"
#include "engine/json/json_writer.h"
#include "engine/storage/atomic_write.h"
#include "engine/storage/file_queries.h"
#include "engine/storage/file_read.h"
#include "engine/storage/set_aside.h"
#include "engine/storage/storage.h"

namespace lantern {

// std::less<> lets find() take a string_view without building a std::string. The setters keep a
// key in at most one of the maps.
struct SettingsFile {
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, std::string, std::less<>> texts;
};

template <>
struct JsonFields<SettingsFile> {
    static constexpr auto fields = std::tuple{
        Field("floats", &SettingsFile::floats),
        Field("texts", &SettingsFile::texts),
    };
};

namespace {

constexpr const char* kFileName = "settings.json";
constexpr const char* kBackupSuffix = ".bak";
// A settings file holds a few volumes and short texts; anything this large is not one.
constexpr std::size_t kLargestFile = 4u << 20;

struct StoreState {
    std::mutex mutex;
    std::optional<std::filesystem::path> loadedFrom;
    uint64_t loadedAt = 0;  // Storage::DataDirChanges() when loadedFrom was found
    SettingsFile values;
    // The bytes known to be in the backup, when known: a save skips rewriting it then.
    std::optional<std::string> backedUp;
    // A save failed and nothing has been written since: a full disk or a read-only folder
    // fails every save of a dragged slider, which is reported once, not once per change.
    bool saveFailing = false;
    bool backupFailing = false;
};

StoreState& State() {
    static StoreState state;
    return state;
}

std::filesystem::path BackupOf(const std::filesystem::path& file) {
    return file.string() + kBackupSuffix;
}

// Reads one settings file; false with the reason when it is not a settings file.
bool ReadSettingsFile(const std::filesystem::path& file, SettingsFile& values, std::string& text,
                      std::string& reason) {
    BoundedRead read = ReadFileUpTo(file, kLargestFile);
    if (!read.bytes) {
        reason = read.error;
        return false;
    }
    JsonReader reader;
    SettingsFile parsed;
    if (!reader.ReadRecord(*read.bytes, parsed, JsonKeyMatch::Exact)) {
        reason = reader.Error();
        return false;
    }
    reader.LogWarnings(file.string());
    values = std::move(parsed);
    text = std::move(*read.bytes);
    return true;
}

// The backup mirrors the last file that read or was written: the settings hold the save
// key, and a file damaged in place (a disk error, a hand edit cut short) must not cost the
// player the key that reads their slots.  Returns what failed, if anything.
std::optional<std::string> MirrorIntoBackup(StoreState& s, const std::filesystem::path& file,
                                            const std::string& text) {
    if (s.backedUp == text) return std::nullopt;
    const WriteResult result = AtomicWrite(BackupOf(file), text);
    if (!result.ok) return result.error;
    s.backedUp = text;
    s.backupFailing = false;
    return std::nullopt;
}

void ReportBackupFailure(StoreState& s, const std::optional<std::string>& failure) {
    if (!failure || s.backupFailing) return;
    s.backupFailing = true;
    Log::Warning("Settings backup could not be written: " + *failure);
}

// A settings file that cannot be read is kept aside under a name of its own, and the
// backup, when it reads, takes its place.
void RecoverFromBackup(StoreState& s, const std::filesystem::path& file, const std::string& why) {
    std::string asideError;
    const std::optional<std::filesystem::path> aside = SetAside(file, "bad", asideError);
    const std::string message =
        "Settings file " + file.string() + " could not be read (" + why + "); " +
        (aside ? "kept it as " + aside->string() : "left it in place (" + asideError + ")");
    const std::filesystem::path backup = BackupOf(file);
    std::string text, backupWhy;
    if (!ReadSettingsFile(backup, s.values, text, backupWhy)) {
        s.values = {};
        Log::Error(message + "; the backup " + backup.string() + " is not usable either (" +
                   backupWhy + "): starting from defaults");
        return;
    }
    s.backedUp = text;
    Log::Error(message + "; read the backup " + backup.string() + " instead");
    // The next start reads the same values even if nothing is saved before it.
    if (aside) {
        if (WriteResult restored = AtomicWrite(file, text); !restored.ok)
            Log::Warning("Settings file could not be restored from its backup: " + restored.error);
    }
}

// Returns the values for the current private folder, reading the file when the
// folder changed or nothing was read yet.  Call with the lock held.  The reading
// settings are asked for many times a frame, so an unchanged folder costs no system
// call (Storage::DataDir makes the folder, a stat each time: on the web a call to
// another thread).
SettingsFile& Values(StoreState& s) {
    const uint64_t changes = Storage::DataDirChanges();
    if (s.loadedFrom && s.loadedAt == changes) return s.values;
    std::filesystem::path file = Storage::DataDir() / kFileName;
    s.loadedAt = changes;
    if (s.loadedFrom == file) return s.values;
    s.loadedFrom = file;
    s.values = {};
    s.backedUp.reset();
    s.saveFailing = false;
    s.backupFailing = false;
    if (!AnythingAt(file)) return s.values;  // a first launch
    std::string text, why;
    if (ReadSettingsFile(file, s.values, text, why)) {
        std::string backupText, ignored;
        SettingsFile ignoredValues;
        if (ReadSettingsFile(BackupOf(file), ignoredValues, backupText, ignored))
            s.backedUp = std::move(backupText);
        ReportBackupFailure(s, MirrorIntoBackup(s, file, text));
        return s.values;
    }
    RecoverFromBackup(s, file, why);
    return s.values;
}

}  // namespace

void SettingsStore::SetFloat(std::string_view key, float value) {
    StoreState& s = State();
    std::lock_guard lock(s.mutex);
    SettingsFile& v = Values(s);
    // Erased through an iterator because std::map::erase accepts no string_view for a std::string
    // key before C++23.
    if (auto it = v.texts.find(key); it != v.texts.end()) v.texts.erase(it);
    v.floats.insert_or_assign(std::string(key), value);
}

float SettingsStore::GetFloat(std::string_view key, float fallback) {
    StoreState& s = State();
    std::lock_guard lock(s.mutex);
    SettingsFile& v = Values(s);
    auto it = v.floats.find(key);
    // A key held as text gives the fallback too; nothing is converted.
    return it == v.floats.end() ? fallback : it->second;
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    StoreState& s = State();
    std::lock_guard lock(s.mutex);
    SettingsFile& v = Values(s);
    if (auto it = v.floats.find(key); it != v.floats.end()) v.floats.erase(it);
    v.texts.insert_or_assign(std::string(key), std::string(value));
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) {
    StoreState& s = State();
    std::lock_guard lock(s.mutex);
    SettingsFile& v = Values(s);
    auto it = v.texts.find(key);
    // Returns a copy, which stays valid once the lock is released and another thread changes the
    // map.
    return it == v.texts.end() ? std::string(fallback) : it->second;
}

bool SettingsStore::HasKey(std::string_view key) {
    StoreState& s = State();
    std::lock_guard lock(s.mutex);
    SettingsFile& v = Values(s);
    return v.floats.find(key) != v.floats.end() || v.texts.find(key) != v.texts.end();
}

void SettingsStore::DeleteKey(std::string_view key) {
    StoreState& s = State();
    std::lock_guard lock(s.mutex);
    SettingsFile& v = Values(s);
    if (auto it = v.floats.find(key); it != v.floats.end()) v.floats.erase(it);
    if (auto it = v.texts.find(key); it != v.texts.end()) v.texts.erase(it);
}

bool SettingsStore::Save() {
    StoreState& s = State();
    std::lock_guard lock(s.mutex);
    SettingsFile& v = Values(s);
    // The folder may have been removed since it was read: it is made again first.
    Storage::DataDir();
    const std::string text = WriteJson(v);
    // The backup first: a crash between the two writes leaves two readable files.
    const std::optional<std::string> backupFailure = MirrorIntoBackup(s, *s.loadedFrom, text);
    WriteResult result = AtomicWrite(*s.loadedFrom, text);
    // A disk that refuses both writes is reported once, by the save's own error.
    if (result.ok) ReportBackupFailure(s, backupFailure);
    if (!result.ok && !s.saveFailing) Log::Error("Settings could not be saved: " + result.error);
    if (result.ok && s.saveFailing) Log::Info("Settings saved again after an earlier failure");
    s.saveFailing = !result.ok;
    return result.ok;
}

void SettingsStore::Reload() {
    StoreState& s = State();
    std::lock_guard lock(s.mutex);
    // The old values stay until the next access replaces them. A Save() straight after this reads
    // the file first, so it does not write the forgotten values.
    s.loadedFrom.reset();
}

}  // namespace lantern
