/*
 * Exercises the settings store against a real temporary folder: values live in memory until Save
 * writes them to settings.json, and Reload plays the part of a restart by going back to what that
 * file holds. Disks that refuse to cooperate are played by FileOperations subclasses, installed
 * for the length of a block by ScopedFileOperations. The store is reached through static calls and
 * not through an object of the fixture, so a test that makes saves fail also brings the store back
 * to a good save where it goes on using it.
 */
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

TEST_F(Settings, ACorruptFileStartsFromDefaultsAndAFailedSaveKeepsTheOldFile) {
    // The file is written behind the store's back. Reload has to cope with text that does not
    // parse and leave the key absent, so the fallback 1.0 comes out.
    folder.Put("settings.json", "{ not json");
    SettingsStore::Reload();
    EXPECT_FLOAT_EQ(SettingsStore::GetFloat("SFXVolume", 1.0f), 1.0f);

    // Only the rename fails; the other operations are inherited and really run. errno is set
    // because a failing system call reports its reason that way.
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
        // A good save opens each pass: it puts a settings.json in place and ends any earlier
        // failure, so the error count starts afresh.
        ASSERT_TRUE(SettingsStore::Save());
        std::vector<LogLine> lines;
        Log::SetStandardError(false);
        {
            ScopedLogHook hook([&](const LogLine& line) { lines.push_back(line); });
            ScopedFileOperations scoped(c.operations);
            // A dragged slider: one save per change, every one refused.
            for (int frame = 0; frame < 30; ++frame) {
                // The value differs from frame to frame, so each save has something new to write:
                // 0/30, 1/30 and so on up to 29/30.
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
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            EXPECT_EQ(entry.path().filename().string(), "settings.json");  // no half file

        // Room again: the value goes through, and the log says so once.
        lines.clear();
        {
            ScopedLogHook hook([&](const LogLine& line) { lines.push_back(line); });
            EXPECT_TRUE(SettingsStore::Save());
            // The second save shows that the recovery message is not repeated. As exactly one line
            // of any level is expected, an ordinary successful save must log nothing.
            EXPECT_TRUE(SettingsStore::Save());
        }
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].message, "Settings saved again after an earlier failure");
        // Reading the file again proves that 29/30 reached the disk and was not merely still in
        // memory.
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
