/*
 * Checks how storage keeps relative paths inside a root, when it creates the data folder, and how
 * packaged files are read in the background. A read finishes away from the caller, and its
 * completion then waits in MainThreadQueue until RunPending runs it on the main thread. The tests
 * therefore wait for the reads first and run the queue second.
 */
#include "engine/storage/storage.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/core/main_thread_queue.h"
#include "engine/storage/safe_path.h"
#include "support/temp_folder.h"

namespace lantern {
namespace {

TEST(SafePath, ResolvesOnlyPathsThatStayInsideTheRoot) {
    // Nothing is created at this root, so the answers have to come from the text of the path
    // alone.
    const std::filesystem::path root = "/content";
    struct Case {
        const char* relative;
        const char* expected;  // null: refused
    };
    // Paths that fold back to the root itself, such as "Data/..", are refused along with those
    // that leave it. Backslashes and drive letters are refused too, even where the platform would
    // take them as ordinary characters of a name.
    const Case cases[] = {
        {"Data/events.json", "/content/Data/events.json"},
        {"Arts/Events/雨夜.png", "/content/Arts/Events/雨夜.png"},
        {"./Data//events.json", "/content/Data/events.json"},
        {"a..b/c...", "/content/a..b/c..."},  // dots inside a name are just a name
        {"", nullptr},
        {".", nullptr},
        {"..", nullptr},
        {"../etc/passwd", nullptr},
        {"Data/../../etc/passwd", nullptr},
        {"Data/..", nullptr},
        {"/etc/passwd", nullptr},
        {"..\\..\\etc\\passwd", nullptr},
        {"Data\\events.json", nullptr},
        {"C:/Windows/win.ini", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relative);
        const auto resolved = ResolveInsideRoot(root, c.relative);
        if (c.expected == nullptr) {
            // gtest evaluates the streamed part only when the check fails, that is, when there is
            // a value to dereference.
            EXPECT_FALSE(resolved.has_value()) << *resolved;
        } else {
            ASSERT_TRUE(resolved.has_value());
            EXPECT_EQ(*resolved, std::filesystem::path(c.expected));
        }
    }
    EXPECT_FALSE(ResolveInsideRoot({}, "Data/events.json").has_value());
    // The explicit length keeps the zero byte in the view; a plain literal would end at "a", which
    // is an acceptable name.
    EXPECT_FALSE(ResolveInsideRoot(root, std::string_view("a\0b", 3)).has_value());
}

TEST(Storage, DataDirIsTheOverrideAndIsCreatedOnFirstUse) {
    TempFolder folder;
    const auto dataDir = folder.Path() / "数据" / "lantern";
    // Setting the folder creates nothing; the first DataDir() call makes both missing levels.
    Storage::SetDataDir(dataDir);
    EXPECT_FALSE(std::filesystem::exists(dataDir));
    EXPECT_EQ(Storage::DataDir(), dataDir);
    EXPECT_TRUE(std::filesystem::is_directory(dataDir));
}

class StoragePackagedRead : public ::testing::Test {
protected:
    void SetUp() override {
        MainThreadQueue::Clear();
        previousRoot = Storage::ContentRoot();
        Storage::SetContentRoot(content.Path() / "content");
        content.Put("content/Videos/开场.mp4", "video bytes");
        // Lies one level above the content root, so "../secret.txt" names a file that really
        // exists and only the path check keeps it out.
        content.Put("secret.txt", "outside the root");
    }
    void TearDown() override {
        // Reads still under way could queue a completion after the Clear, so they are waited for
        // first.
        Storage::WaitForPendingReads();
        MainThreadQueue::Clear();
        Storage::SetContentRoot(previousRoot);
    }

    // Starts a read and returns what reached the main thread.
    std::optional<std::string> Read(std::string_view path) {
        bool called = false;
        std::optional<std::string> got;
        const auto mainThread = std::this_thread::get_id();
        Storage::ReadPackagedAsync(path, [&](std::optional<std::string> bytes) {
            called = true;
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            got = std::move(bytes);
        });
        Storage::WaitForPendingReads();
        // The read is over by now, yet its callback must not have run before the queue does.
        EXPECT_FALSE(called) << "completed outside the main-thread queue";
        MainThreadQueue::RunPending();
        EXPECT_TRUE(called);
        return got;
    }

    TempFolder content;
    std::filesystem::path previousRoot;
};

TEST_F(StoragePackagedRead, CompletesOnTheMainThreadWithTheBytes) {
    EXPECT_EQ(Read("Videos/开场.mp4"), "video bytes");
}

TEST_F(StoragePackagedRead, MissingFilesFoldersAndEscapesReadAsNone) {
    // "Videos" exists but is a folder. In each case the callback must still be called, with no
    // bytes, since Read checks for that.
    for (const char* path :
         {"Videos/missing.mp4", "Videos", "../secret.txt", "/etc/hostname", "..\\secret.txt", ""}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Read(path), std::nullopt);
    }
}

TEST_F(StoragePackagedRead, ManyReadsCompleteInRequestOrder) {
    std::vector<int> order;
    for (int i = 0; i < 20; ++i) {
        Storage::ReadPackagedAsync("Videos/开场.mp4",
                                   [&order, i](std::optional<std::string> bytes) {
                                       // A read without bytes adds nothing, so the size check
                                       // below also catches failed reads.
                                       if (bytes) order.push_back(i);
                                   });
    }
    Storage::WaitForPendingReads();
    MainThreadQueue::RunPending();
    ASSERT_EQ(order.size(), 20u);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(order[i], i);
}

}  // namespace
}  // namespace lantern
