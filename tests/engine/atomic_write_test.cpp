/*
 * Checks that AtomicWrite either puts the whole new content in place or leaves the folder as it
 * was, with no temporary file behind and the reason in WriteResult. The failures come from
 * FileOperations subclasses that replace single system calls; a ScopedFileOperations puts one in
 * force for the span of a block, and the rest still reaches the real disk. Each test works in its
 * own TempFolder and judges the outcome by reading the target back and, where leftovers matter,
 * listing the folder.
 */
#include "engine/storage/atomic_write.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/file_operations.h"
#include "engine/storage/file_read.h"
#include "support/temp_folder.h"

namespace lantern {
namespace {

// Lists one level only and in no set order, so the callers compare it with folders that should
// hold a single entry.
std::vector<std::string> FileNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// Fails one chosen step with a chosen errno; every other step is real.
class FailingOperations : public FileOperations {
public:
    enum class Step { Write, Fsync, Rename, Close };
    FailingOperations(Step step, int error) : step_(step), error_(error) {}

    // Passes on at most 4 bytes a call, so the writer has to carry on after short writes: "new
    // contents" (12 bytes) needs three calls. With Step::Write the first call stores "new " and
    // the second fails.
    ssize_t Write(int fd, const void* data, size_t size) override {
        // Let a first part through, so a half-written temporary file really exists.
        if (step_ == Step::Write && written_++ > 0) return Fail();
        return FileOperations::Write(fd, data, size < 4 ? size : 4);
    }
    int Fsync(int fd) override { return step_ == Step::Fsync ? Fail() : FileOperations::Fsync(fd); }
    int Rename(const char* from, const char* to) override {
        return step_ == Step::Rename ? Fail() : FileOperations::Rename(from, to);
    }
    // The descriptor is really closed before the failure is reported, so the simulated error leaks
    // none.
    int Close(int fd) override {
        int result = FileOperations::Close(fd);
        return step_ == Step::Close ? Fail() : result;
    }

private:
    // Reports as the system calls do, -1 with the reason in errno, which is where the expected
    // error text comes from.
    int Fail() const {
        errno = error_;
        return -1;
    }
    Step step_;
    int error_;
    int written_ = 0;
};

TEST(AtomicWrite, NormalWriteReplacesTheContentAndLeavesNoTemporaryFile) {
    TempFolder folder;
    const auto target = folder.Path() / "save_0.json";
    // Longer than the new text (28 bytes against 12 in UTF-8), so writing over the old file
    // without cutting it would leave a tail to be seen.
    folder.Put("save_0.json", "old contents that are longer");

    const WriteResult result = AtomicWrite(target, "新的存档");

    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(result.error.empty());
    EXPECT_EQ(ReadWholeFile(target), "新的存档");
    EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"save_0.json"});
}

TEST(AtomicWrite, CreatesAMissingFileAndWritesEmptyContent) {
    TempFolder folder;
    EXPECT_TRUE(AtomicWrite(folder.Path() / "a.json", "x").ok);
    // Empty content is a valid write: it must replace the "x", not be skipped as nothing to do.
    EXPECT_TRUE(AtomicWrite(folder.Path() / "a.json", "").ok);
    EXPECT_EQ(ReadWholeFile(folder.Path() / "a.json"), "");
}

TEST(AtomicWrite, FailureAtAnyStepKeepsTheOldFileAndReportsTheReason) {
    using Step = FailingOperations::Step;
    struct Case {
        const char* name;
        Step step;
        int error;
        const char* expectedText;
    };
    const Case cases[] = {
        {"full disk", Step::Write, ENOSPC, "No space left on device"},
        {"flush fails", Step::Fsync, EIO, "Input/output error"},
        {"close fails", Step::Close, EIO, "Input/output error"},
        {"rename fails", Step::Rename, EACCES, "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto target = folder.Path() / "settings.json";
        folder.Put("settings.json", "old");
        FailingOperations failing(c.step, c.error);
        WriteResult result;
        {
            // The block ends the replacement before the checks below and before `failing` goes out
            // of scope.
            ScopedFileOperations scoped(failing);
            result = AtomicWrite(target, "new contents");
        }
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find(c.expectedText), std::string::npos) << result.error;
        // The message must name the target file as well as the system's reason, so that a reader
        // of it knows which save or setting was lost.
        EXPECT_NE(result.error.find("settings.json"), std::string::npos) << result.error;
        EXPECT_EQ(ReadWholeFile(target), "old");
        // The target as sole entry shows that the temporary file was removed after the failed
        // step.
        EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"settings.json"});
    }
}

// Some file systems refuse to flush a folder.  By then the new file is complete and in
// place, so reporting a failure would make the caller believe the data was lost.
TEST(AtomicWrite, FolderFlushFailureIsOnlyAWarning) {
    class FolderFlushFails : public FileOperations {
    public:
        int Fsync(int fd) override {
            // The first flush is that of the file and must succeed; the second is the folder's,
            // after the rename. Another flush added before it would shift this count.
            if (++calls_ == 2) {
                errno = EINVAL;
                return -1;
            }
            return FileOperations::Fsync(fd);
        }

    private:
        int calls_ = 0;
    } operations;
    TempFolder folder;
    std::vector<LogLine> lines;
    // The warning is expected, so it is kept off the test output; the hook below still receives
    // it.
    Log::SetStandardError(false);
    WriteResult result;
    {
        ScopedLogHook hook([&](const LogLine& line) { lines.push_back(line); });
        ScopedFileOperations scoped(operations);
        result = AtomicWrite(folder.Path() / "a.json", "new");
    }
    Log::SetStandardError(true);
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(ReadWholeFile(folder.Path() / "a.json"), "new");
    // Exactly one line: the ignored failure must leave a trace, and nothing else may be logged.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
}

TEST(AtomicWrite, MissingFolderIsReportedNotCreated) {
    TempFolder folder;
    const auto target = folder.Path() / "Saves" / "save_1.json";

    const WriteResult result = AtomicWrite(target, "data");

    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("No such file or directory"), std::string::npos) << result.error;
    // A writer that created parent folders on its way would leave Saves behind even if it failed
    // later.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "Saves"));
}

TEST(AtomicWrite, TargetThatIsAFolderIsReportedAndKept) {
    TempFolder folder;
    std::filesystem::create_directory(folder.Path() / "Logs");
    // A file inside shows that the folder was neither emptied nor replaced.
    folder.Put("Logs/keep.txt", "k");

    const WriteResult result = AtomicWrite(folder.Path() / "Logs", "data");

    EXPECT_FALSE(result.ok);
    EXPECT_EQ(ReadWholeFile(folder.Path() / "Logs/keep.txt"), "k");
    EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"Logs"});
}

}  // namespace
}  // namespace lantern
