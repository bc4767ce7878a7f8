#pragma once
// The persistent key-value settings store: float and text values by key, kept in
// "settings.json" in the private writable folder.  Changes live in memory until
// Save() writes the file (atomically).  A key holds one kind of value: setting a
// float under a text key replaces it.
//
// "settings.json.bak" mirrors the last settings file that read or was written (it is
// written before the file is replaced, as a copy, so damage to the file in place does not
// reach it).  A settings file that is there but does not read — cut short, not JSON, a
// folder — is renamed "settings.json.bad-<yyyyMMdd-HHmmss>", an error names it, and the
// backup's values are used and put back in its place; without a usable backup the store
// starts from defaults.  The settings hold the key of the save slots, so losing them
// would make every slot unreadable.
#include <string>
#include <string_view>

namespace lantern {

class SettingsStore {
public:
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);

    // Writes every value to disk; false when that failed, in which case the previous
    // file is untouched and the values stay in memory.  The first failure of a run is
    // logged as an error, the first success after it as information.
    static bool Save();

    // Forgets what is in memory; the next access reads the file again, as after a
    // restart.  Also happens by itself when the private folder changes.
    static void Reload();
};

}  // namespace lantern
