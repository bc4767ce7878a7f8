#include "engine/storage/settings_store.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/storage/file_operations.h"
#include "engine/storage/storage.h"
#include "support/temp_folder.h"

namespace lantern {
namespace {

class Settings : public ::testing::Test {
protected:
    void SetUp() override { Storage::SetDataDir(folder.Path()); }
    TempFolder folder;
};

TEST_F(Settings, ValuesSurviveARestartOnlyAfterSave) {
    EXPECT_FALSE(SettingsStore::HasKey("MusicVolume"));
    EXPECT_FLOAT_EQ(SettingsStore::GetFloat("MusicVolume", 1.0f), 1.0f);
    SettingsStore::SetFloat("MusicVolume", 0.25f);
    SettingsStore::SetString("LoadingTipState", "{\"index\":3}");
    SettingsStore::Reload();  // a restart without saving loses the change
    EXPECT_FALSE(SettingsStore::HasKey("MusicVolume"));

    SettingsStore::SetFloat("MusicVolume", 0.25f);
    SettingsStore::SetString("LoadingTipState", "{\"index\":3}");
    ASSERT_TRUE(SettingsStore::Save());
    SettingsStore::Reload();
    EXPECT_TRUE(SettingsStore::HasKey("MusicVolume"));
    EXPECT_FLOAT_EQ(SettingsStore::GetFloat("MusicVolume"), 0.25f);
    EXPECT_EQ(SettingsStore::GetString("LoadingTipState"), "{\"index\":3}");
}

TEST_F(Settings, AKeyHoldsOneKindOfValue) {
    SettingsStore::SetString("k", "text");
    SettingsStore::SetFloat("k", 2.0f);
    EXPECT_EQ(SettingsStore::GetString("k", "none"), "none");
    EXPECT_FLOAT_EQ(SettingsStore::GetFloat("k"), 2.0f);
    SettingsStore::DeleteKey("k");
    EXPECT_FALSE(SettingsStore::HasKey("k"));
}

TEST_F(Settings, ACorruptFileStartsFromDefaultsAndAFailedSaveKeepsTheOldFile) {
    folder.Put("settings.json", "{ not json");
    SettingsStore::Reload();
    EXPECT_FLOAT_EQ(SettingsStore::GetFloat("SFXVolume", 1.0f), 1.0f);

    struct FailingRename : FileOperations {
        int Rename(const char*, const char*) override {
            errno = EIO;
            return -1;
        }
    } failing;
    SettingsStore::SetFloat("SFXVolume", 0.5f);
    {
        ScopedFileOperations scoped(failing);
        EXPECT_FALSE(SettingsStore::Save());
    }
    std::ifstream in(folder.Path() / "settings.json");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "{ not json");
}

}  // namespace
}  // namespace lantern
