// The save manager on its own: slot files, their form, the scrambling, loads, summaries,
// the backup, a full disk and the mode.  The managers' side is in save_game_scene_test.
#include "game/flow/save_manager.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <cerrno>
#include <filesystem>

#include "engine/storage/file_operations.h"
#include "engine/storage/file_read.h"
#include "engine/storage/storage.h"
#include "engine/text/utf.h"
#include "game/flow/save_slot_files.h"
#include "game/save/save_codec.h"
#include "support/headless_fixture.h"
#include "support/save_records.h"
#include "support/temp_folder.h"

namespace lantern::testing {
namespace {

// Follows slot files from the bytes on disk to the record a load leaves in memory. The fixture
// makes a fresh manager with a fixed clock; tests save through it or plant files directly, then
// look at the record, the file text or the log. Writes wait until they are flushed, so FileText
// flushes before it reads. The disk tests swap in file operations that fail and check that the old
// slot outlives the failure.
class SaveManagerTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // The pending mode is static and outlives the manager, so it is reset here and again in
        // TearDown; otherwise one test's choice would reach the next.
        SaveManager::PendingNewGameMode = GameplayMode::Classic;
        saves = SaveManager::Create(SceneRoot());
        // The lambda reads `now` at each call, so save times are predictable.
        saves->clock = [this] { return now; };
    }
    void TearDown() override {
        SaveManager::PendingNewGameMode = GameplayMode::Classic;
        HeadlessTest::TearDown();
    }
    std::string FileText(int slot) {
        saves->FlushPendingWrites();
        // A file that cannot be read becomes this marker, so a comparison fails with a readable
        // text.
        return ReadWholeFile(saves->GetSaveFilePath(slot)).value_or("<missing>");
    }
    // Scrambling twice gives the original, so the same call also unscrambles. It suits files
    // written with useEncryption on; plain ones are read with FileText alone.
    std::string PlainText(int slot) { return saves->EncryptDecrypt(FileText(slot)); }
    SaveData Record(const std::string& name, const std::string& time) {
        SaveData record;
        record.saveName = name;
        record.saveTime = time;
        return record;
    }
    // Counts lines, not occurrences: the comparison adds 0 or 1 for each line, however often the
    // text appears in it.
    int Count(std::string_view text) const {
        int n = 0;
        for (const LogLine& line : Logs())
            n += line.message.find(text) != std::string::npos;
        return n;
    }
    std::string now = "2024-05-01 13:45:10";
    SaveManager* saves = nullptr;
};

TEST_F(SaveManagerTest, TheFirstAutomaticSaveCreatesTheAdventureInThePickedMode) {
    SaveManager::PendingNewGameMode = GameplayMode::Modern;
    // No record exists yet, so the save makes one. The mode was set after the manager was created,
    // which shows that it is read at this point and not at creation.
    saves->SaveToSlot(0);
    const std::string json = PlainText(0);
    SaveData back;
    std::string error;
    ASSERT_TRUE(ParseSaveData(json, back, error)) << error;
    EXPECT_EQ(back.saveName, "新冒险");
    EXPECT_EQ(back.version, 1);
    EXPECT_EQ(back.saveTime, now);
    EXPECT_EQ(back.gameplayMode, GameplayMode::Modern);
    EXPECT_NE(json.find("\"screenshotName\": null"), std::string::npos);
    EXPECT_NE(json.find("\"storyFlags\": {}"), std::string::npos);
    // UTF-8 without a byte-order mark, Chinese as itself.
    EXPECT_NE(json.rfind("{\n  \"gameplayMode\": 1,", 0), std::string::npos);
    EXPECT_NE(json.find("\"saveName\": \"新冒险\""), std::string::npos);
}

TEST_F(SaveManagerTest, ASavedRecordIsByteForByteTheExpectedFile) {
    saves->useEncryption = false;
    // A game as the game scene captures it, with 墨川 at his start (the golden file must
    // be one the checker accepts as it is).
    SaveData record = Record("灯下 \"夜\"\\行", now);
    record.gameplayMode = GameplayMode::Modern;
    record.teamMembers = {"墨川"};
    record.characterStates = {{"墨川", 40, 2}};
    LoadRecord(*saves, record, 1);
    saves->SaveToSlot(2);
    const auto expected = ReadWholeFile(LANTERN_TEST_DATA_DIR "/saves/new_modern_record.json");
    ASSERT_TRUE(expected);
    EXPECT_EQ(FileText(2), *expected);
    SaveData back;
    std::string error;
    ASSERT_TRUE(ParseSaveData(*expected, back, error)) << error;
    EXPECT_EQ(SerializeSaveData(back), *expected);
}

// The manager keeps the saves folder's path between saves, made again when the data
// folder changes.
TEST_F(SaveManagerTest, SavesFollowTheDataFolderWhenItChanges) {
    saves->SaveToSlot(0);
    TempFolder elsewhere;
    Storage::SetDataDir(elsewhere.Path());
    saves->SaveToSlot(1);
    saves->FlushPendingWrites();
    Storage::SetDataDir(DataDir());
    EXPECT_TRUE(std::filesystem::exists(SlotFilePath(elsewhere.Path() / "Saves", 1)));
    EXPECT_FALSE(std::filesystem::exists(SlotFilePath(DataDir() / "Saves", 1)));
    EXPECT_TRUE(std::filesystem::exists(SlotFilePath(DataDir() / "Saves", 0)));
}

// Saves made while the writer still has an earlier one of the slot waiting are handed
// over later (at the frame's end, or before anything reads the slots or changes the
// record): the last one always reaches the disk, and a change of the record after a save
// (a mode switch, a load, a new game) stays out of it.
TEST_F(SaveManagerTest, ABurstOfSavesEndsWithItsLastRecordOnDiskAndNothingLater) {
    saves->useEncryption = false;
    auto savedTime = [this](int slot) {
        SaveData back;
        std::string error;
        EXPECT_TRUE(ParseSaveData(FileText(slot), back, error)) << error;
        return back.saveTime.value_or("") + (back.gameplayMode == GameplayMode::Modern ? " M" : "");
    };
    for (int round = 0; round < 3; ++round) {
        for (int i = 10; i < 60; ++i) {  // the first write's fsync keeps later ones waiting
            now = "2024-05-01 13:45:" + std::to_string(i);
            saves->SaveToSlot(0);
        }
        Frames(1);
        EXPECT_EQ(savedTime(0), "2024-05-01 13:45:59");
    }
    for (int i = 10; i < 20; ++i) {
        now = "2024-05-01 14:00:" + std::to_string(i);
        saves->SaveToSlot(1);
    }
    saves->SwitchToNextMode();
    EXPECT_EQ(savedTime(1), "2024-05-01 14:00:19") << "saved before the switch";
    saves->SaveToSlot(2);
    saves->SaveToSlot(2);
    ASSERT_TRUE(saves->LoadFromSlot(0));
    EXPECT_EQ(savedTime(2), "2024-05-01 14:00:19 M") << "saved before the load";
}

TEST_F(SaveManagerTest, SlotsOutsideTheFourAreRefused) {
    struct Case {
        int slot;
        const char* message;
    };
    // Slots run from 0 to 3, so these two lie just past either end.
    for (const Case& c : {Case{4, "存档槽位 4 无效"}, Case{-1, "存档槽位 -1 无效"}}) {
        saves->SaveToSlot(c.slot);
        EXPECT_TRUE(Logged(c.message)) << c.slot;
        EXPECT_FALSE(std::filesystem::exists(saves->GetSaveFilePath(c.slot))) << c.slot;
    }
    EXPECT_EQ(saves->CurrentSaveData(), nullptr);  // refused before a record is made
    // A load reports a bad slot number as a missing save, with a different message from the one a
    // save gives.
    EXPECT_FALSE(saves->LoadFromSlot(4));
    EXPECT_TRUE(Logged("槽位 4 存档不存在"));
}

TEST_F(SaveManagerTest, ScramblingIsItsOwnInverseAndOffMeansPlainJson) {
    saves->useEncryption = false;
    saves->SaveToSlot(1);
    const std::string plain = FileText(1);
    EXPECT_EQ(plain, SerializeSaveData(*saves->CurrentSaveData()));
    // The flag takes effect at the next save. Record and clock stay the same, so both files hold
    // the same JSON and differ by the scrambling alone.
    saves->useEncryption = true;
    saves->SaveToSlot(1);
    const std::string scrambled = FileText(1);
    EXPECT_NE(scrambled, plain);
    EXPECT_EQ(saves->EncryptDecrypt(scrambled), plain);
    // Length is compared in UTF-16 units because scrambling keeps their number, while the count of
    // UTF-8 bytes may change.
    EXPECT_EQ(Utf16Length(scrambled), Utf16Length(plain));
}

TEST_F(SaveManagerTest, SurrogatesStaySurrogatesOfTheirKindWhereverTheKeyWraps) {
    // Key characters with every low bit set and none; texts whose pairs straddle the
    // key's wrap, and the code points next to the surrogate range.
    const std::string key = std::string("\x7F\x01", 2) + "abcdefghijklmno";
    ASSERT_EQ(key.size(), 17u);
    ASSERT_TRUE(IsUsableSaveKey(key));
    // Leads 0 to 18 slide the text over the whole key and past its end. At lead 16 the first half
    // of the emoji's pair meets the key's last character and the second half meets its first.
    for (size_t lead = 0; lead < key.size() + 2; ++lead) {
        // Besides the emoji, 𐀀 is U+10000, the lowest code point that needs a pair.
        const std::string text = std::string(lead, 'x') + "😀灯\uD7FF\uE000\uFFFF𐀀\n\"";
        const std::string once = EncryptDecrypt(text, key);
        EXPECT_EQ(Utf16Length(once), Utf16Length(text)) << lead;
        // These bytes are U+FFFD in UTF-8, the character conversions commonly put in place of a
        // lone surrogate.
        EXPECT_EQ(once.find("\xEF\xBF\xBD"), std::string::npos) << "a pair was broken at " << lead;
        EXPECT_EQ(EncryptDecrypt(once, key), text) << lead;
    }
    EXPECT_FALSE(IsUsableSaveKey(""));
    EXPECT_FALSE(IsUsableSaveKey("钥匙"));
}

TEST_F(SaveManagerTest, EqualTimesLoadTheLowerSlotAndTheNewestWins) {
    // Slot 3 has the highest number but the oldest time, and slots 1 and 2 tie. The tie must give
    // "first"; once both are deleted, "old" is what remains.
    WriteSlotFile(*saves, 3, Record("old", "2024-04-30 23:59:59"));
    WriteSlotFile(*saves, 2, Record("second", "2024-05-01 08:00:00"));
    WriteSlotFile(*saves, 1, Record("first", "2024-05-01 08:00:00"));
    ASSERT_TRUE(saves->LoadLatestSave());
    EXPECT_EQ(saves->CurrentSaveData()->saveName, "first");
    saves->DeleteSaveSlot(1);
    saves->DeleteSaveSlot(2);
    ASSERT_TRUE(saves->LoadLatestSave());
    EXPECT_EQ(saves->CurrentSaveData()->saveName, "old");
    saves->DeleteSaveSlot(3);
    EXPECT_FALSE(saves->HasAnySave());
    EXPECT_FALSE(saves->LoadLatestSave());
}

TEST_F(SaveManagerTest, ANonJsonSlotShowsUnreadableAndFailsToLoadNamingItsFileAndReason) {
    WriteSlotFile(*saves, 0, Record("kept", "2024-05-01 08:00:00"));
    ASSERT_TRUE(saves->LoadFromSlot(0));
    ASSERT_TRUE(AtomicWrite(saves->GetSaveFilePath(2), saves->EncryptDecrypt("{ not json")).ok);
    SaveData ignored;
    std::string parserMessage;
    ASSERT_FALSE(ParseSaveData("{ not json", ignored, parserMessage));
    for (int refresh = 0; refresh < 3; ++refresh) {  // the menu reads the slots again and again
        const auto slots = saves->GetAllSaveSlotsInfo();
        ASSERT_EQ(slots.size(), 4u);
        EXPECT_FALSE(slots[0].isEmpty);
        EXPECT_EQ(slots[0].saveName, "kept");
        EXPECT_FALSE(slots[2].isEmpty);
        EXPECT_TRUE(slots[2].isUnreadable);
        EXPECT_NE(slots[2].unreadableReason.find(parserMessage), std::string::npos);
    }
    EXPECT_EQ(Count("存档槽位 2 无法读取，文件原样保留: " + saves->GetSaveFilePath(2)), 1);
    EXPECT_TRUE(saves->HasAnySave());

    EXPECT_FALSE(saves->LoadFromSlot(2));
    EXPECT_TRUE(Logged("加载存档失败: " + saves->GetSaveFilePath(2) + ": "));
    EXPECT_TRUE(Logged(parserMessage));
    EXPECT_EQ(saves->CurrentSaveData()->saveName, "kept");  // unchanged
}

TEST_F(SaveManagerTest, AnUnreadableSlotFallsBackToItsPreviousVersionAndSaysSo) {
    saves->CreateNewSave("前一版");
    saves->SaveToSlot(1);
    saves->FlushPendingWrites();  // two saves still waiting would be written as one
    saves->CreateNewSave("这一版");
    saves->SaveToSlot(1);
    saves->FlushPendingWrites();
    // This text was never scrambled, so it does not parse as a record and the load has to turn to
    // the backup.
    ASSERT_TRUE(AtomicWrite(saves->GetSaveFilePath(1), "half a fi").ok);

    ASSERT_TRUE(saves->LoadFromSlot(1));
    EXPECT_EQ(saves->CurrentSaveData()->saveName, "前一版");
    EXPECT_TRUE(Logged("改用备份"));
    EXPECT_TRUE(Logged("save_1.json.bak"));
    // The broken file does not replace the good backup when the slot is written again.
    saves->SaveToSlot(1);
    saves->FlushPendingWrites();
    const auto backup = ReadWholeFile(saves->GetSaveFilePath(1) + ".bak");
    ASSERT_TRUE(backup);
    // Had the broken file been moved into the backup, unscrambling it would not give this name.
    EXPECT_NE(saves->EncryptDecrypt(*backup).find("前一版"), std::string::npos);
}

// Every write fails as on a full disk.
struct FullDisk : FileOperations {
    // Fails the way POSIX write does, with -1 and errno; the reason logged further down is the
    // system's text for ENOSPC.
    ssize_t Write(int, const void*, size_t) override {
        errno = ENOSPC;
        return -1;
    }
};

TEST_F(SaveManagerTest, AFullDiskKeepsTheOldSlotLogsOnceAndPlayGoesOn) {
    saves->CreateNewSave("磁盘满之前");
    saves->SaveToSlot(0);
    const std::string before = FileText(0);
    {
        FullDisk full;
        // Declared after `full` and so destroyed before it: the replacement never outlives the
        // object it refers to.
        ScopedFileOperations scoped(full);
        saves->CreateNewSave("磁盘满之后");
        for (int i = 0; i < 3; ++i) {
            saves->SaveToSlot(0);
            // Flushing in each round makes three separate failed writes; without it the waiting
            // saves would be merged, and a single log line would prove nothing.
            saves->FlushPendingWrites();
        }
    }
    // FileText flushes again, now with working file operations, and still finds the old text: a
    // failed write is dropped, not tried again by a later flush.
    EXPECT_EQ(FileText(0), before);
    EXPECT_EQ(Count("写入存档槽位 0 失败"), 1);
    EXPECT_TRUE(Logged("No space left on device"));
    // A failed write must also clear away its temporary file.
    for (const auto& entry : std::filesystem::directory_iterator(DataDir() / "Saves"))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
            << entry.path();
    // Room again: the next save goes through and says so.
    saves->SaveToSlot(0);
    // The record made while the disk was full stayed in memory, so a plain save is enough to store
    // it.
    EXPECT_NE(PlainText(0).find("磁盘满之后"), std::string::npos);
    EXPECT_TRUE(Logged("已重新写入成功"));
}

// A data folder that became read-only: no file can be created in it.
struct ReadOnlyFolder : FileOperations {
    int Open(const char* path, int flags, mode_t mode) override {
        // Opens without O_CREAT go to the real operation, so existing slots can still be read.
        if (flags & O_CREAT) {
            errno = EROFS;
            return -1;
        }
        return FileOperations::Open(path, flags, mode);
    }
    // A hard link adds a directory entry, which a read-only file system refuses too.
    int Link(const char*, const char*) override {
        errno = EROFS;
        return -1;
    }
};

TEST_F(SaveManagerTest, AReadOnlyDataFolderKeepsTheOldSlotLogsOnceAndPlayGoesOn) {
    saves->CreateNewSave("只读之前");
    saves->SaveToSlot(1);
    const std::string before = FileText(1);
    {
        ReadOnlyFolder readOnly;
        ScopedFileOperations scoped(readOnly);
        saves->CreateNewSave("只读之后");
        for (int i = 0; i < 5; ++i) {  // an autosave at every event
            saves->SaveToSlot(1);
            saves->FlushPendingWrites();
        }
        // The slot stays readable while the folder refuses writes.
        ASSERT_TRUE(saves->LoadFromSlot(1));
        // The load replaces the unsaved record in memory with the one on disk, so the older name
        // comes back.
        EXPECT_EQ(saves->CurrentSaveData()->saveName, "只读之前");
    }
    EXPECT_EQ(FileText(1), before);
    EXPECT_EQ(Count("写入存档槽位 1 失败"), 1);
    EXPECT_TRUE(Logged("Read-only file system"));
}

// A slot scrambled with another key (another build's, or a key changed in the settings)
// reads as no record: shown unreadable, refused on load with the parser's message, and
// the game in memory stays as it was.  Its good previous version is used instead and kept.
TEST_F(SaveManagerTest, ASlotWrittenWithAnotherKeyIsRefusedAndItsBackupIsUsedAndKept) {
    WriteSlotFile(*saves, 0, Record("本机", "2024-05-01 08:00:00"));
    ASSERT_TRUE(saves->LoadFromSlot(0));
    const std::string otherKey = "Another-Key-99";
    SaveData foreign = Record("别的密钥", "2024-05-02 08:00:00");
    foreign.teamMembers = {"墨川"};
    ASSERT_TRUE(AtomicWrite(saves->GetSaveFilePath(2),
                            EncodeSlotText(SerializeSaveData(foreign), true, otherKey))
                    .ok);
    EXPECT_TRUE(saves->GetAllSaveSlotsInfo()[2].isUnreadable);
    EXPECT_FALSE(saves->LoadFromSlot(2));
    EXPECT_TRUE(Logged("加载存档失败: "));
    EXPECT_EQ(saves->CurrentSaveData()->saveName, "本机");

    // With a good backup beside it, the backup is read, and a save keeps it as the backup.
    WriteSlotFile(*saves, 3, Record("备份", "2024-05-01 09:00:00"));
    ASSERT_TRUE(
        std::filesystem::copy_file(saves->GetSaveFilePath(3), saves->GetSaveFilePath(3) + ".bak"));
    ASSERT_TRUE(AtomicWrite(saves->GetSaveFilePath(3),
                            EncodeSlotText(SerializeSaveData(foreign), true, otherKey))
                    .ok);
    ASSERT_TRUE(saves->LoadFromSlot(3));
    EXPECT_EQ(saves->CurrentSaveData()->saveName, "备份");
    saves->SaveToSlot(3);
    saves->FlushPendingWrites();
    const auto backup = ReadWholeFile(saves->GetSaveFilePath(3) + ".bak");
    ASSERT_TRUE(backup);
    EXPECT_NE(saves->EncryptDecrypt(*backup).find("备份"), std::string::npos);
}

TEST_F(SaveManagerTest, TheModeSwitchesOnlyWithARecordAndIsAnnouncedEachTime) {
    std::vector<GameplayMode> announced;
    Connection c =
        saves->OnModeChanged().Subscribe([&](GameplayMode m) { announced.push_back(m); });
    // Without a record there is no mode to switch, so nothing is announced.
    saves->SwitchToNextMode();
    EXPECT_TRUE(announced.empty());
    saves->CreateNewSave("x");
    // The record starts in Classic, the pending mode from SetUp, so two switches go to Modern and
    // back. Creating the record adds no announcement of its own, or the list would be longer.
    saves->SwitchToNextMode();
    saves->SwitchToNextMode();
    EXPECT_EQ(announced, (std::vector<GameplayMode>{GameplayMode::Modern, GameplayMode::Classic}));
    EXPECT_EQ(saves->GetCurrentMode(), GameplayMode::Classic);
}

TEST_F(SaveManagerTest, StaleTemporaryFilesOfDeadWritersAreSweptAtStart) {
    const std::filesystem::path folder = DataDir() / "Saves";
    // Nothing has been saved in this test, so the folder is made by hand before a file is planted
    // in it.
    std::filesystem::create_directories(folder);
    // A process id no process has (above the kernel's limit).
    const std::filesystem::path stale = folder / ".save_0.json.tmp-99999999-0";
    ASSERT_TRUE(AtomicWrite(stale, "half").ok);
    // The manager from SetUp started before the stale file existed. It is destroyed, a frame lets
    // the removal finish, and a new manager does the sweep.
    saves->GetNode()->Destroy();
    Frames(1);
    SaveManager::Create(SceneRoot());
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(Logged("清理了 1 个未写完的临时存档文件"));
}

}  // namespace
}  // namespace lantern::testing
