// Slot files that are there but do not read, kind by kind: each shows as unreadable (not
// as a new slot), is named in the log with the reason, refuses to load, and is set aside
// untouched by the next write into its slot, which then goes through.  A damaged backup
// is set aside the same way before it would be replaced.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>

#include "engine/storage/atomic_write.h"
#include "engine/storage/file_operations.h"
#include "engine/storage/file_read.h"
#include "game/flow/save_manager.h"
#include "game/flow/save_record_reader.h"
#include "game/flow/save_slot_files.h"
#include "game/save/save_codec.h"
#include "support/headless_fixture.h"
#include "support/save_records.h"

namespace lantern::testing {
namespace {

namespace fs = std::filesystem;

// The game whose slot is damaged, as the game wrote it.
SaveData FirstGame() {
    // The save name matters later: the backup test recognises this game by it.
    SaveData record;
    record.saveName = "第一局";
    record.saveTime = "2024-05-01 13:45:10";
    record.teamMembers = {"墨川"};
    record.characterStates = {{"墨川", 33, 2}};
    return record;
}

// Uses the default key, so texts such as "[]" or "42" unscramble properly and are refused for what
// they contain, not for how they were encoded.
std::string Scrambled(std::string_view json) {
    return EncodeSlotText(json, true, DEFAULT_SAVE_KEY);
}

// ASSERT leaves only this helper: a failed write marks the test as failed, but the caller carries
// on.
void Put(const fs::path& file, std::string_view bytes) {
    ASSERT_TRUE(AtomicWrite(file, bytes).ok) << file;
}

// A record of another version, as a newer game would write it.
std::string WithVersion(const std::string& version) {
    // Edits the serialized text, so it depends on the serializer writing exactly `"version": 1,`.
    // The version is passed as text so that a number too large for 32 signed bits, 2147483648, can
    // be written too.
    std::string json = SerializeSaveData(FirstGame());
    const std::string was = "\"version\": 1,";
    json.replace(json.find(was), was.size(), "\"version\": " + version + ",");
    return Scrambled(json);
}

struct DamageKind {
    const char* name;
    // Makes the damage at `file`, whose good bytes are `good`.
    std::function<void(const fs::path& file, const std::string& good)> make;
    const char* reason;  // a part of the reason every such file gives
    // Besides skipping the kind for root, this keeps the test from reading the damaged file's
    // bytes itself and has the permissions put back at the end.
    bool needsNonRoot = false;
};

const std::vector<DamageKind>& Kinds() {
    static const std::vector<DamageKind> kinds = {
        {"cut in half",
         [](const fs::path& f, const std::string& good) { fs::resize_file(f, good.size() / 2); },
         ""},
        {"last byte removed",
         [](const fs::path& f, const std::string& good) {
             Put(f, good.substr(0, good.size() - 1));
         },
         "不是存档记录"},
        {"first byte removed",
         [](const fs::path& f, const std::string& good) { Put(f, good.substr(1)); },
         "不是存档记录"},
        {"scrambled with another key",
         [](const fs::path& f, const std::string&) {
             // The record is complete and readable under its own key; the key is all that is
             // wrong.
             Put(f, EncodeSlotText(SerializeSaveData(FirstGame()), true, "Another-Key-99"));
         },
         "不是存档记录"},
        {"not scrambled",
         [](const fs::path& f, const std::string&) { Put(f, SerializeSaveData(FirstGame())); },
         "不是存档记录"},
        {"all NUL bytes",
         [](const fs::path& f, const std::string& good) { Put(f, std::string(good.size(), '\0')); },
         "不是存档记录"},
        {"NUL bytes inside",
         [](const fs::path& f, const std::string& good) {
             // Inserts 16 bytes after the first 40 and drops none, so the file still holds every
             // good byte.
             Put(f, good.substr(0, 40) + std::string(16, '\0') + good.substr(40));
         },
         "不是存档记录"},
        {"empty", [](const fs::path& f, const std::string&) { Put(f, ""); }, "文件是空的"},
        {"spaces only", [](const fs::path& f, const std::string&) { Put(f, std::string(64, ' ')); },
         "不是存档记录"},
        {"not UTF-8", [](const fs::path& f, const std::string&) { Put(f, "\xFF\xFE\xFD{}"); },
         "UTF-8"},
        {"a byte-order mark before it",
         [](const fs::path& f, const std::string& good) { Put(f, "\xEF\xBB\xBF" + good); },
         "不是存档记录"},
        {"an array", [](const fs::path& f, const std::string&) { Put(f, Scrambled("[]")); },
         "不是存档记录"},
        {"null", [](const fs::path& f, const std::string&) { Put(f, Scrambled("null")); },
         "不是存档记录"},
        {"a number", [](const fs::path& f, const std::string&) { Put(f, Scrambled("42")); },
         "不是存档记录"},
        {"a string", [](const fs::path& f, const std::string&) { Put(f, Scrambled("\"save\"")); },
         "不是存档记录"},
        {"text after the record",
         [](const fs::path& f, const std::string&) {
             // The record itself is whole. A reader that stopped at its closing brace would accept
             // the file.
             Put(f, Scrambled(SerializeSaveData(FirstGame()) + " 多余"));
         },
         "不是存档记录"},
        {"nested beyond the parser's depth",
         [](const fs::path& f, const std::string&) {
             // The 5000 brackets are balanced, so this is well-formed JSON and depth is the only
             // ground for refusing it.
             Put(f, Scrambled("{\"a\":" + std::string(5000, '[') + std::string(5000, ']') + "}"));
         },
         "不是存档记录"},
        {"a newer version", [](const fs::path& f, const std::string&) { Put(f, WithVersion("2")); },
         "存档版本是 2，比这个游戏能读的版本 1 新"},
        {"version 2^31",
         [](const fs::path& f, const std::string&) { Put(f, WithVersion("2147483648")); },
         "存档版本是 2147483648"},
        {"larger than a slot can be",
         [](const fs::path& f, const std::string& good) {
             // Growing the file keeps the good bytes at its start and fills the rest with zeros.
             // Adding the good size to the limit puts the file over it.
             fs::resize_file(f, LARGEST_SLOT_FILE + good.size());
         },
         "larger than"},
        {"a folder",
         [](const fs::path& f, const std::string&) {
             // The entry inside makes the folder non-empty, so it could not simply be removed as
             // an empty one; it has to be moved as a whole.
             fs::remove(f);
             fs::create_directory(f);
             fs::create_directory(f / "inside");
         },
         "not a regular file (a folder)"},
        {"a link to itself",
         [](const fs::path& f, const std::string&) {
             // The target is the link's own name, looked up in the same folder, so following it
             // never ends and the system gives up with this error.
             fs::remove(f);
             fs::create_symlink(f.filename(), f);
         },
         "Too many levels of symbolic links"},
        {"a link to nowhere",
         [](const fs::path& f, const std::string&) {
             // The link exists although its target does not. A check that follows links would take
             // the slot for an empty one.
             fs::remove(f);
             fs::create_symlink("no-such-save.json", f);
         },
         "No such file or directory"},
        {"a link to a folder",
         [](const fs::path& f, const std::string&) {
             // The reason speaks of the folder the link leads to, but what must be set aside is
             // the link, not the save folder it points at.
             fs::remove(f);
             fs::create_symlink(f.parent_path(), f);
         },
         "not a regular file (a folder)"},
        {"a link to a device",
         [](const fs::path& f, const std::string&) {
             // Reading /dev/zero never reaches an end, so waiting for the end of the file would
             // not work here.
             fs::remove(f);
             fs::create_symlink("/dev/zero", f);
         },
         "not a regular file (a device)"},
        {"a named pipe",
         [](const fs::path& f, const std::string&) {
             fs::remove(f);
             // An ordinary open of a pipe for reading waits until someone opens it for writing,
             // and nobody does here. The reader has to get by without waiting.
             ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0);
         },
         "not a regular file (a pipe)"},
        {"a socket",
         [](const fs::path& f, const std::string&) {
             fs::remove(f);
             const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
             ASSERT_GE(s, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             // sun_path is a fixed array. Strictly less leaves room for the terminating zero that
             // strcpy adds.
             ASSERT_LT(f.string().size(), sizeof address.sun_path);
             std::strcpy(address.sun_path, f.c_str());
             // Binding is what creates the entry in the folder, and it stays there after the
             // descriptor is closed.
             ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
             ::close(s);
         },
         "not a regular file (a socket)"},
        {"no permission to read",
         [](const fs::path& f, const std::string&) { ASSERT_EQ(::chmod(f.c_str(), 0), 0); },
         "Permission denied", true},
    };
    return kinds;
}

// What is at a path, without following a link.
fs::file_type TypeAt(const fs::path& path) {
    return fs::symlink_status(path).type();
}

// The names in `folder` that start with `prefix`.
std::vector<fs::path> Starting(const fs::path& folder, const std::string& prefix) {
    // The order of a directory listing is unspecified, so callers first check that there is
    // exactly one match before taking element 0.
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    return found;
}

class DamagedSlot : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        saves = SaveManager::Create(SceneRoot());
        folder = DataDir() / "Saves";
    }
    SaveManager* saves = nullptr;
    fs::path folder;
};

TEST_F(DamagedSlot, EveryKindShowsUnreadableIsNamedAndIsSetAsideByTheNextWrite) {
    // Guards the loop below, which would pass without testing anything if the list were empty.
    ASSERT_GE(Kinds().size(), 23u);
    for (const DamageKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        if (kind.needsNonRoot && ::geteuid() == 0) continue;  // root reads every file
        // Clears away what the previous kind left, including its set-aside file, so that the count
        // of one below belongs to this kind.
        fs::remove_all(folder);
        WriteSlotFile(*saves, 0, FirstGame());
        const fs::path file = saves->GetSaveFilePath(0);
        const std::string good = ReadWholeFile(file).value_or("");
        kind.make(file, good);
        // Type and bytes are noted after the damage and before the manager looks at the file, to
        // compare with what is set aside. Bytes are read only from a regular file the test can
        // open; the other kinds are compared by type alone.
        const fs::file_type type = TypeAt(file);
        const std::optional<std::string> bytes =
            type == fs::file_type::regular && !kind.needsNonRoot ? ReadWholeFile(file)
                                                                 : std::nullopt;
        // All kinds use the same slot and path, so the search for the slot's message starts here
        // and cannot be satisfied by a line from an earlier kind.
        const size_t logged = Logs().size();

        const auto slots = saves->GetAllSaveSlotsInfo();
        EXPECT_FALSE(slots[0].isEmpty);
        EXPECT_TRUE(slots[0].isUnreadable);
        const std::string& reason = slots[0].unreadableReason;
        EXPECT_EQ(reason.rfind(file.string() + ": ", 0), 0u) << reason;
        // The 2 stands for the ": " after the path; anything longer means that some reason follows
        // it.
        EXPECT_GT(reason.size(), file.string().size() + 2) << "a reason is given";
        EXPECT_NE(reason.find(kind.reason), std::string::npos) << reason;
        EXPECT_TRUE(saves->HasAnySave()) << "an unreadable slot is no first launch";
        EXPECT_FALSE(saves->LoadLatestSave());
        EXPECT_FALSE(saves->LoadFromSlot(0));
        bool named = false;
        for (size_t i = logged; i < Logs().size(); ++i)
            named = named || Logs()[i].message.find("存档槽位 0 无法读取，文件原样保留: " +
                                                    reason) != std::string::npos;
        EXPECT_TRUE(named);
        EXPECT_TRUE(Logged("加载存档失败: " + reason));

        // A new game's first autosave: the damaged file goes aside as it is.
        saves->ClearCurrentSaveData();
        saves->SaveToSlot(0);
        saves->FlushPendingWrites();
        const std::vector<fs::path> aside = Starting(folder, "save_0.json.unreadable-");
        ASSERT_EQ(aside.size(), 1u);
        // TypeAt does not follow links, so a link must have been moved as a link and not replaced
        // by a copy of its target.
        EXPECT_EQ(TypeAt(aside[0]), type);
        if (bytes) {
            EXPECT_EQ(ReadWholeFile(aside[0]), bytes);
        }
        EXPECT_TRUE(Logged("已原样保留为 " + aside[0].string()));
        ASSERT_TRUE(saves->LoadFromSlot(0));
        EXPECT_EQ(saves->CurrentSaveData()->saveName, SaveManager::AUTOSAVE_NAME);
        if (kind.needsNonRoot) ::chmod(aside[0].c_str(), 0644);
    }
}

// The slot file cut short after a key change leaves the first game only in the backup:
// the backup is set aside before a new game's saves would replace it.
TEST_F(DamagedSlot, AnUnreadableBackupIsSetAsideBeforeItIsReplaced) {
    const std::string playerKey = "Player-Own-Key7";
    saves->encryptionKey = playerKey;
    WriteSlotFile(*saves, 0, FirstGame());
    saves->CreateNewSave("第一局 之后");
    saves->SaveToSlot(0);  // the first game becomes the backup
    saves->FlushPendingWrites();
    ASSERT_TRUE(fs::exists(SlotBackupPath(folder, 0)));

    // Neither file is changed here. Both hold whole records that the manager can no longer decode,
    // because its key is now a different one.
    saves->encryptionKey = std::string(DEFAULT_SAVE_KEY);  // the key is lost
    EXPECT_TRUE(saves->GetAllSaveSlotsInfo()[0].isUnreadable);
    saves->ClearCurrentSaveData();
    // One save meets the unreadable slot file; repeated saves also give the backup its turn to be
    // replaced. Exactly one file of each sort afterwards shows that the later rounds set nothing
    // more aside.
    for (int autosave = 0; autosave < 3; ++autosave) {
        saves->SaveToSlot(0);
        saves->FlushPendingWrites();
    }
    const std::vector<fs::path> file = Starting(folder, "save_0.json.unreadable-");
    const std::vector<fs::path> backup = Starting(folder, "save_0.json.bak.unreadable-");
    ASSERT_EQ(file.size(), 1u);
    ASSERT_EQ(backup.size(), 1u);
    // Under the player's key both still hold their games.
    for (const auto& [path, name] : {std::pair{file[0], std::string("第一局 之后")},
                                     std::pair{backup[0], std::string("第一局")}}) {
        // Decoding with the player's key shows that the contents came through the move, and the
        // two names show which game each file holds: the later one in the slot, the first in the
        // backup.
        const std::string json = DecodeSlotText(ReadWholeFile(path).value_or(""), true, playerKey);
        SaveData record;
        std::string error;
        ASSERT_TRUE(ParseSaveData(json, record, error)) << path << error;
        EXPECT_EQ(record.saveName, name);
    }
}

// A file that cannot be moved aside is not overwritten: the write fails and says why.
TEST_F(DamagedSlot, AFileThatCannotBeSetAsideIsNotReplaced) {
    const fs::path file = saves->GetSaveFilePath(1);
    Put(file, "乱码");
    // Only Rename is replaced, and it fails the way the system call does, with -1 and errno set.
    // The other operations stay those of the base class.
    struct NoRename : FileOperations {
        int Rename(const char*, const char*) override {
            errno = EACCES;
            return -1;
        }
    } noRename;
    {
        // The flush stays inside this scope so that the queued write meets the failing rename.
        // `noRename` is declared outside and therefore outlives the object that refers to it.
        ScopedFileOperations scoped(noRename);
        saves->SaveToSlot(1);
        saves->FlushPendingWrites();
    }
    EXPECT_EQ(ReadWholeFile(file), "乱码");
    EXPECT_TRUE(Logged("写入存档槽位 1 失败"));
    // This message shows that the write stopped because the old file could not be moved, which the
    // general failure message before it does not tell.
    EXPECT_TRUE(Logged("也无法移开，不覆盖它"));
}

}  // namespace
}  // namespace lantern::testing
