#include "engine/storage/settings_store.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/file_operations.h"
#include "engine/storage/storage.h"
#include "support/temp_folder.h"

namespace lantern {
namespace {

class Settings : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so every test starts in its own folder and finds
    // no settings.json of another one.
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

    // The Reload above dropped both values, so they are set again before the save that should keep
    // them.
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
    // The float replaced the string under the same key. Asking for a string now gives the
    // fallback, not "2" or the old "text".
    EXPECT_EQ(SettingsStore::GetString("k", "none"), "none");
    EXPECT_FLOAT_EQ(SettingsStore::GetFloat("k"), 2.0f);
    SettingsStore::DeleteKey("k");
    EXPECT_FALSE(SettingsStore::HasKey("k"));
}

// The values are read once per data folder, but a save still finds the folder gone
// (removed while the game runs) and makes it again; a folder set anew is read anew.
TEST_F(Settings, ASaveMakesARemovedFolderAgainAndANewFolderIsReadAnew) {
    SettingsStore::SetFloat("MusicVolume", 0.25f);
    ASSERT_TRUE(SettingsStore::Save());
    std::filesystem::remove_all(folder.Path());
    EXPECT_FLOAT_EQ(SettingsStore::GetFloat("MusicVolume"), 0.25f);
    SettingsStore::SetFloat("MusicVolume", 0.5f);
    ASSERT_TRUE(SettingsStore::Save());
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.Path() / "settings.json"));

    TempFolder other;
    Storage::SetDataDir(other.Path());
    EXPECT_FALSE(SettingsStore::HasKey("MusicVolume"));
    Storage::SetDataDir(folder.Path());
    EXPECT_FLOAT_EQ(SettingsStore::GetFloat("MusicVolume"), 0.5f);
}

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The files beside settings.json whose name starts with "settings.json.bad-".
std::vector<std::filesystem::path> KeptAside(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind("settings.json.bad-", 0) == 0)
            found.push_back(entry.path());
    return found;
}

// Ways a settings file is there and does not read, each made from the good file's bytes.
struct Damage {
    const char* name;
    void (*make)(const std::filesystem::path& file, const std::string& good);
};
const Damage kDamages[] = {
    {"last byte removed",
     [](const std::filesystem::path& f, const std::string& good) {
         std::ofstream(f, std::ios::binary | std::ios::trunc) << good.substr(0, good.size() - 1);
     }},
    {"cut in half",
     [](const std::filesystem::path& f, const std::string& good) {
         std::filesystem::resize_file(f, good.size() / 2);  // in place, as a disk error would
     }},
    {"empty", [](const std::filesystem::path& f,
                 const std::string&) { std::ofstream empty(f, std::ios::trunc); }},
    {"NUL bytes",
     [](const std::filesystem::path& f, const std::string& good) {
         std::ofstream(f, std::ios::binary | std::ios::trunc) << std::string(good.size(), '\0');
     }},
    {"not JSON", [](const std::filesystem::path& f,
                    const std::string&) { std::ofstream(f, std::ios::trunc) << "{ not json"; }},
    {"an array", [](const std::filesystem::path& f,
                    const std::string&) { std::ofstream(f, std::ios::trunc) << "[]"; }},
    {"a folder",
     [](const std::filesystem::path& f, const std::string&) {
         std::filesystem::remove(f);
         std::filesystem::create_directory(f);
     }},
};

class SettingsDamage : public Settings {
protected:
    std::vector<LogLine> ReloadCapturing() {
        std::vector<LogLine> lines;
        Log::SetStandardError(false);
        {
            ScopedLogHook hook([&](const LogLine& line) { lines.push_back(line); });
            SettingsStore::Reload();
            SettingsStore::HasKey("anything");  // the first access reads the file
        }
        Log::SetStandardError(true);
        return lines;
    }
    std::filesystem::path File() const { return folder.Path() / "settings.json"; }
};

// A file that does not read is kept aside under a name of its own, an error names it, and
// the backup's values are used and put back in its place, so the next start reads them
// too.  The backup is a copy of the last good file, untouched by damage to the file.
TEST_F(SettingsDamage, ADamagedFileIsKeptAsideAndTheBackupTakesItsPlace) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        SettingsStore::Reload();
        SettingsStore::SetString("SaveEncryptionKey", "My-Own-Key-2024");
        SettingsStore::SetFloat("MusicVolume", 0.25f);
        ASSERT_TRUE(SettingsStore::Save());
        const std::string good = FileBytes(File());
        EXPECT_EQ(FileBytes(folder.Path() / "settings.json.bak"), good);
        damage.make(File(), good);

        const std::vector<LogLine> lines = ReloadCapturing();
        EXPECT_EQ(SettingsStore::GetString("SaveEncryptionKey"), "My-Own-Key-2024");
        EXPECT_FLOAT_EQ(SettingsStore::GetFloat("MusicVolume"), 0.25f);
        const std::vector<std::filesystem::path> aside = KeptAside(folder.Path());
        ASSERT_EQ(aside.size(), 1u);
        int errors = 0;
        for (const LogLine& line : lines) {
            if (line.level != LogLevel::Error) continue;
            ++errors;
            EXPECT_NE(line.message.find(File().string()), std::string::npos) << line.message;
            EXPECT_NE(line.message.find(aside[0].string()), std::string::npos) << line.message;
            EXPECT_NE(line.message.find("read the backup"), std::string::npos) << line.message;
        }
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(FileBytes(File()), good);  // back in place: a restart reads it quietly
        EXPECT_TRUE(ReloadCapturing().empty());
        EXPECT_EQ(SettingsStore::GetString("SaveEncryptionKey"), "My-Own-Key-2024");
    }
}

TEST_F(SettingsDamage, WithoutAUsableBackupTheStoreStartsFromDefaultsAndSaysSo) {
    folder.Put("settings.json", "{ not json");
    folder.Put("settings.json.bak", "{ neither");
    const std::vector<LogLine> lines = ReloadCapturing();
    EXPECT_FLOAT_EQ(SettingsStore::GetFloat("SFXVolume", 1.0f), 1.0f);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_NE(lines[0].message.find("starting from defaults"), std::string::npos);
    const std::vector<std::filesystem::path> aside = KeptAside(folder.Path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(FileBytes(aside[0]), "{ not json");
    EXPECT_FALSE(std::filesystem::exists(File()));

    // A save that fails leaves no half file; one that succeeds mirrors into the backup.
    struct FailingRename : FileOperations {
        int Rename(const char*, const char*) override {
            errno = EIO;
            return -1;
        }
    } failing;
    SettingsStore::SetFloat("SFXVolume", 0.5f);
    Log::SetStandardError(false);
    {
        ScopedLogHook quiet([](const LogLine&) {});
        ScopedFileOperations scoped(failing);
        EXPECT_FALSE(SettingsStore::Save());
    }
    Log::SetStandardError(true);
    EXPECT_FALSE(std::filesystem::exists(File()));
    ASSERT_TRUE(SettingsStore::Save());
    EXPECT_EQ(FileBytes(folder.Path() / "settings.json.bak"), FileBytes(File()));
}

// The two ways a settings write meets a disk that refuses it.
struct FullDisk : FileOperations {
    // Opening still works here, so a new file may already exist when the write is refused. The
    // check for leftovers in the folder below depends on this.
    ssize_t Write(int, const void*, size_t) override {
        errno = ENOSPC;
        return -1;
    }
};
struct ReadOnlyFolder : FileOperations {
    int Open(const char* path, int flags, mode_t mode) override {
        // Only opens that may create a file are refused; others pass through to the real
        // operation.
        if (flags & O_CREAT) {
            errno = EROFS;
            return -1;
        }
        return FileOperations::Open(path, flags, mode);
    }
};

TEST_F(Settings, ARefusedWriteIsLoggedOnceKeepsTheOldFileAndTheValuesInMemory) {
    FullDisk full;
    ReadOnlyFolder readOnly;
    struct Case {
        const char* name;
        FileOperations& operations;
        const char* reason;
    } cases[] = {{"full disk", full, "No space left on device"},
                 {"read-only folder", readOnly, "Read-only file system"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsStore::SetFloat("MusicVolume", 0.5f);
        ASSERT_TRUE(SettingsStore::Save());
        std::vector<LogLine> lines;
        Log::SetStandardError(false);
        {
            ScopedLogHook hook([&](const LogLine& line) { lines.push_back(line); });
            ScopedFileOperations scoped(c.operations);
            // A dragged slider: one save per change, every one refused.
            for (int frame = 0; frame < 30; ++frame) {
                SettingsStore::SetFloat("MusicVolume", frame / 30.0f);
                EXPECT_FALSE(SettingsStore::Save());
            }
        }
        Log::SetStandardError(true);
        int errors = 0;
        for (const LogLine& line : lines) {
            if (line.level != LogLevel::Error) continue;
            ++errors;
            EXPECT_NE(line.message.find(c.reason), std::string::npos) << line.message;
        }
        EXPECT_EQ(errors, 1);
        EXPECT_FLOAT_EQ(SettingsStore::GetFloat("MusicVolume"), 29 / 30.0f);  // play goes on
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            const std::string name = entry.path().filename().string();  // no half file
            EXPECT_TRUE(name == "settings.json" || name == "settings.json.bak") << name;
        }

        // Room again: the value goes through, and the log says so once.
        lines.clear();
        {
            ScopedLogHook hook([&](const LogLine& line) { lines.push_back(line); });
            EXPECT_TRUE(SettingsStore::Save());
            EXPECT_TRUE(SettingsStore::Save());
        }
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].message, "Settings saved again after an earlier failure");
        SettingsStore::Reload();
        EXPECT_FLOAT_EQ(SettingsStore::GetFloat("MusicVolume"), 29 / 30.0f);
    }
}

// The file a failed save leaves is the one written before: a restart reads it.
TEST_F(Settings, AfterARefusedWriteARestartReadsThePreviousFile) {
    SettingsStore::SetFloat("SFXVolume", 0.75f);
    ASSERT_TRUE(SettingsStore::Save());
    FullDisk full;
    Log::SetStandardError(false);
    {
        ScopedFileOperations scoped(full);
        SettingsStore::SetFloat("SFXVolume", 0.1f);
        EXPECT_FALSE(SettingsStore::Save());
    }
    Log::SetStandardError(true);
    // The refused 0.1 existed only in memory, so reloading drops it and 0.75 comes back from the
    // file.
    SettingsStore::Reload();
    EXPECT_FLOAT_EQ(SettingsStore::GetFloat("SFXVolume"), 0.75f);
    EXPECT_TRUE(SettingsStore::Save());  // the store recovers for the next test too
}

}  // namespace
}  // namespace lantern
