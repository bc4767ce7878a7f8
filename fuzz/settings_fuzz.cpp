// The settings file as found at start, and what a save of it writes back: the values
// read are the values read again after the save.
#include <cstdint>
#include <string>

#include "engine/storage/settings_store.h"
#include "fuzz/fuzz_support.h"
#include "game/save/save_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lantern;
    fuzz::Sandbox::Get().PutData("settings.json", fuzz::PaddedText(data, size));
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
