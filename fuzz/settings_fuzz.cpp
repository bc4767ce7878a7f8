// The settings file and its backup as found at start (the input cut at its first zero
// byte: the file, then the backup, when there is one), and what a save writes back: the
// values read, from the file or from the backup that replaced it, are the values read
// again after the save.
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/storage/settings_store.h"
#include "fuzz/fuzz_support.h"
#include "game/save/save_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lantern;
    fuzz::Sandbox& sandbox = fuzz::Sandbox::Get();
    // Each input meets only its own files: nothing a damaged file left aside before.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(sandbox.DataDir(), ignored))
        std::filesystem::remove_all(entry.path(), ignored);
    const std::vector<std::string> files = fuzz::SplitInput(data, size, 2);
    sandbox.PutData("settings.json", files[0]);
    if (!files[1].empty()) sandbox.PutData("settings.json.bak", files[1]);
    SettingsStore::Reload();
    const char* keys[] = {"MusicVolume", "SFXVolume", "LoadingTipState", "SaveEncryptionKey"};
    float floats[4];
    std::string texts[4];
    bool present[4];
    for (int i = 0; i < 4; ++i) {
        floats[i] = SettingsStore::GetFloat(keys[i], -1);
        texts[i] = SettingsStore::GetString(keys[i], "-");
        present[i] = SettingsStore::HasKey(keys[i]);
    }
    (void)ConfiguredSaveKey();
    fuzz::Check(SettingsStore::Save(), "the settings can be saved");
    SettingsStore::Reload();
    for (int i = 0; i < 4; ++i) {
        fuzz::Check(SettingsStore::GetFloat(keys[i], -1) == floats[i], "a number survives");
        fuzz::Check(SettingsStore::GetString(keys[i], "-") == texts[i], "a text survives");
        fuzz::Check(SettingsStore::HasKey(keys[i]) == present[i], "a key survives");
    }
    return 0;
}
