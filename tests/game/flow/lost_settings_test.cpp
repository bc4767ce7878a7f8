// A settings file damaged in place must not cost the player the key that reads their
// slots.  The reproduction: a key of one's own, a game saved, the last byte of
// settings.json removed, a restart.  With the backup the key and the game are there;
// with the backup lost too, the game shows as unreadable and outlives a new game.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/storage/settings_store.h"
#include "game/flow/save_manager.h"
#include "game/flow/save_record_reader.h"
#include "game/save/save_codec.h"
#include "support/headless_fixture.h"

namespace lantern::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* PLAYER_KEY = "Player-Own-Key7";

class LostSettings : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        SettingsStore::Reload();
        SettingsStore::SetString(SAVE_KEY_SETTING, PLAYER_KEY);
        ASSERT_TRUE(SettingsStore::Save());
        saves = SaveManager::Create(SceneRoot());
        ASSERT_EQ(saves->encryptionKey, PLAYER_KEY);
        saves->CreateNewSave("第一局");
        for (int autosave = 0; autosave < 2; ++autosave) {  // the second keeps a backup
            saves->SaveToSlot(0);
            saves->FlushPendingWrites();
        }
    }
    void TearDown() override {
        SettingsStore::Reload();
        HeadlessTest::TearDown();
    }
    // Removes the last byte of settings.json and starts again, as a relaunch would.
    void CutSettingsAndRestart(bool loseTheBackup) {
        saves->GetNode()->Destroy();
        Frames(1);
        const fs::path settings = DataDir() / "settings.json";
        fs::resize_file(settings, fs::file_size(settings) - 1);
        if (loseTheBackup) fs::remove(DataDir() / "settings.json.bak");
        SettingsStore::Reload();
        saves = SaveManager::Create(SceneRoot());
    }
    std::vector<fs::path> Starting(const std::string& prefix) const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(DataDir() / "Saves"))
            if (entry.path().filename().string().rfind(prefix, 0) == 0)
                found.push_back(entry.path());
        return found;
    }
    SaveManager* saves = nullptr;
};

TEST_F(LostSettings, TheBackupKeepsThePlayersKeyAndTheFirstGameReads) {
    CutSettingsAndRestart(false);
    EXPECT_EQ(saves->encryptionKey, PLAYER_KEY);
    EXPECT_TRUE(Logged("settings.json could not be read"));
    EXPECT_TRUE(Logged("settings.json.bad-"));
    const auto slots = saves->GetAllSaveSlotsInfo();
    EXPECT_FALSE(slots[0].isUnreadable);
    EXPECT_EQ(slots[0].saveName, "第一局");
    ASSERT_TRUE(saves->LoadLatestSave());
    EXPECT_EQ(saves->CurrentSaveData()->saveName, "第一局");
}

TEST_F(LostSettings, WithTheKeyLostTooTheFirstGameShowsUnreadableAndOutlivesANewGame) {
    CutSettingsAndRestart(true);
    EXPECT_EQ(saves->encryptionKey, DEFAULT_SAVE_KEY);
    EXPECT_TRUE(Logged("starting from defaults"));
    const auto slots = saves->GetAllSaveSlotsInfo();
    EXPECT_TRUE(slots[0].isUnreadable);
    EXPECT_TRUE(saves->HasAnySave()) << "no first launch";
    EXPECT_TRUE(Logged("存档槽位 0 无法读取，文件原样保留: " + saves->GetSaveFilePath(0)));

    // A new game, and continuing it: slot 0 is written again and again.
    saves->ClearCurrentSaveData();
    for (int autosave = 0; autosave < 3; ++autosave) {
        saves->SaveToSlot(0);
        saves->FlushPendingWrites();
    }
    const std::vector<fs::path> file = Starting("save_0.json.unreadable-");
    const std::vector<fs::path> backup = Starting("save_0.json.bak.unreadable-");
    ASSERT_EQ(file.size(), 1u);
    ASSERT_EQ(backup.size(), 1u);
    // Both still hold the first game under the player's key.
    for (const fs::path& kept : {file[0], backup[0]}) {
        const SaveRecordRead read = ReadSaveRecordFile(kept, true, PLAYER_KEY);
        ASSERT_TRUE(read.ok) << kept << ": " << read.error;
        EXPECT_EQ(read.record.saveName, "第一局");
    }
}

}  // namespace
}  // namespace lantern::testing
