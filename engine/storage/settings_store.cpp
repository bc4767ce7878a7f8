/*
 * Keeps settings in two in-memory maps backed by one JSON file, with a single mutex held for the
 * whole of each operation. Getters, setters, DeleteKey() and Save() first go through Values(),
 * which reads the file again when its path differs from the one the maps came from. Setters and
 * DeleteKey() change memory only, so a Reload() or a change of folder before Save() drops those
 * changes.
 */
#include "engine/storage/settings_store.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>

#include "engine/core/log.h"
#include "engine/json/json_fields.h"
#include "engine/json/json_reader.h"
#include "engine/json/json_writer.h"
#include "engine/storage/atomic_write.h"
#include "engine/storage/file_read.h"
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

struct StoreState {
    std::mutex mutex;
    // Empty until the first read and again after Reload().
    std::optional<std::filesystem::path> loadedFrom;
    SettingsFile values;
    // A save failed and nothing has been written since: a full disk or a read-only folder
    // fails every save of a dragged slider, which is reported once, not once per change.
    bool saveFailing = false;
};

StoreState& State() {
    static StoreState state;
    return state;
}

// Returns the values for the current private folder, reading the file when the
// folder changed or nothing was read yet.  Call with the lock held.
SettingsFile& Values(StoreState& s) {
    std::filesystem::path file = Storage::DataDir() / kFileName;
    // An empty optional never equals a path, so the first access falls through to the read.
    if (s.loadedFrom == file) return s.values;
    // Set before reading, so a missing or malformed file counts as loaded and is not tried again
    // on each access.
    s.loadedFrom = file;
    s.values = {};
    // The flag described the previous file; clearing it lets the first failed save to this one be
    // logged.
    s.saveFailing = false;
    if (auto text = ReadWholeFile(file)) {
        JsonReader reader;
        if (!reader.ReadRecord(*text, s.values, JsonKeyMatch::Exact)) {
            Log::Warning("Settings file " + file.string() +
                         " could not be read; starting from defaults: " + reader.Error());
        }
        reader.LogWarnings(file.string());
    }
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
    // Values() has just set loadedFrom, so the optional holds a path here.
    WriteResult result = AtomicWrite(*s.loadedFrom, WriteJson(v));
    // Only changes of outcome are logged: fail, fail, succeed, succeed gives an error, nothing, an
    // information line, nothing.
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
