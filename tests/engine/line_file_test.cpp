/*
 * Checks on a real temporary folder that file creation never hands two writers the same file, and
 * that a failed creation is reported rather than left open. A taken name gets a counter before its
 * extension, so three requests for one stem end in .log, _2.log and _3.log. Failure shows as an
 * empty path together with an error text.
 */
#include "engine/storage/line_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/temp_folder.h"

namespace lantern {
namespace {

// A file that cannot be opened reads as an empty string.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Two programs started in the same second once appended to one log, their lines mixed.
TEST(LineFile, EachWriterGetsANewFileOfItsOwnUnderTheSameStem) {
    TempFolder folder;
    LineFile first, second, third;
    std::string error;
    const auto a = first.CreateNew(folder.Path() / "Logs", "2026-05-01_10-00-00", ".log", error);
    const auto b = second.CreateNew(folder.Path() / "Logs", "2026-05-01_10-00-00", ".log", error);
    const auto c = third.CreateNew(folder.Path() / "Logs", "2026-05-01_10-00-00", ".log", error);
    EXPECT_EQ(a, folder.Path() / "Logs/2026-05-01_10-00-00.log");
    EXPECT_EQ(b, folder.Path() / "Logs/2026-05-01_10-00-00_2.log");
    EXPECT_EQ(c, folder.Path() / "Logs/2026-05-01_10-00-00_3.log");
    first.WriteLine("one");
    second.WriteLine("two");
    // Both writers are still open here, so a written line must already have reached the file.
    EXPECT_EQ(Read(a), "one\n");
    EXPECT_EQ(Read(b), "two\n");
}

TEST(LineFile, AFolderThatCannotBeMadeIsNamedInTheError) {
    TempFolder folder;
    // A plain file occupies the folder's name, so the folder cannot be created.
    folder.Put("Logs", "a file where the folder should be");
    LineFile file;
    std::string error;
    EXPECT_TRUE(file.CreateNew(folder.Path() / "Logs", "x", ".log", error).empty());
    EXPECT_FALSE(file.IsOpen());
    EXPECT_NE(error.find("Logs"), std::string::npos) << error;
}

}  // namespace
}  // namespace lantern
