/*
 * Writes files into a temporary folder and checks which paths, relative to that folder, a watch
 * over some of its subfolders reports. The parameterized cases run once with the automatic kind of
 * watch and once with the scanning kind, so both must behave alike. Each case changes files, then
 * either polls until a report comes or listens long enough to be sure that none does. Taking
 * changes also uses them up, so the order of writes and polls matters.
 */
#include "engine/storage/folder_watch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/temp_folder.h"

namespace lantern {
namespace {

// Polls the watch until it reports something or two seconds of wall time pass: the
// kernel's notes and a scanning watch's second look both come a little later.
std::vector<std::string> ChangesWithin(FolderWatch& watch) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < until) {
        std::vector<std::string> changes = watch.TakeChanges();
        if (!changes.empty()) return changes;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return {};
}

// Nothing more comes for a while (a scanning watch needs two looks to report).
bool StaysQuiet(FolderWatch& watch) {
    // Each pause outlasts the scan interval by 20 ms, so each call can be a fresh look: one to
    // notice a change, one to report it and one to spare.
    for (int i = 0; i < 3; ++i) {
        std::this_thread::sleep_for(FolderWatch::SCAN_INTERVAL + std::chrono::milliseconds(20));
        if (!watch.TakeChanges().empty()) return false;
    }
    return true;
}

class FolderWatchTest : public ::testing::TestWithParam<FolderWatchKind> {
protected:
    // The files are written before the watch opens, so they count as already known. Missing is
    // never created: a listed folder that does not exist must not stop the others from being
    // watched.
    void SetUp() override {
        folder_.Put("Data/events.json", "{}");
        folder_.Put("Scenes/GameScene.json", "{}");
        folder_.Put("Arts/a.svg", "<svg/>");
        watch_ = FolderWatch::Open(folder_.Path(), {"Data", "Scenes", "Missing"}, GetParam());
        ASSERT_NE(watch_, nullptr);
    }
    // Declared before the watch, so the watch is destroyed first, while its folder still exists.
    TempFolder folder_;
    std::unique_ptr<FolderWatch> watch_;
};

TEST_P(FolderWatchTest, ReportsAFileWrittenInPlaceOnce) {
    EXPECT_TRUE(StaysQuiet(*watch_)) << "files present at the start are not changes";
    folder_.Put("Data/events.json", "{\"第一章\": []}");
    EXPECT_EQ(ChangesWithin(*watch_), std::vector<std::string>{"Data/events.json"});
    EXPECT_TRUE(StaysQuiet(*watch_));
}

TEST_P(FolderWatchTest, ReportsAFileRenamedIntoPlaceAndNewFiles) {
    // Written outside the watched folders, so the rename is the only step a watch can see and the
    // temporary name must not be reported.
    folder_.Put("saved.tmp", "[1, 2, 3]");
    std::filesystem::rename(folder_.Path() / "saved.tmp", folder_.Path() / "Scenes/GameScene.json");
    EXPECT_EQ(ChangesWithin(*watch_), std::vector<std::string>{"Scenes/GameScene.json"});
    folder_.Put("Data/Tools.json", "[]");
    EXPECT_EQ(ChangesWithin(*watch_), std::vector<std::string>{"Data/Tools.json"});
}

TEST_P(FolderWatchTest, LeavesOtherFoldersAlone) {
    folder_.Put("Arts/a.svg", "<svg></svg>");
    // Data is watched but the folders inside it are not.
    folder_.Put("Data/Sub/deep.json", "{}");
    EXPECT_TRUE(StaysQuiet(*watch_));
}

INSTANTIATE_TEST_SUITE_P(Kinds, FolderWatchTest,
                         ::testing::Values(FolderWatchKind::Automatic, FolderWatchKind::Scanning),
                         [](const auto& info) {
                             return info.param == FolderWatchKind::Automatic ? "Automatic"
                                                                             : "Scanning";
                         });

TEST(FolderWatch, NeedsOneFolderToWatch) {
    TempFolder folder;
    EXPECT_EQ(FolderWatch::Open(folder.Path(), {"Data"}), nullptr);
}

TEST(FolderWatch, ScanningWaitsUntilAFileHoldsStill) {
    TempFolder folder;
    folder.Put("Data/events.json", "{}");
    auto watch = FolderWatch::Open(folder.Path(), {"Data"}, FolderWatchKind::Scanning);
    ASSERT_NE(watch, nullptr);
    EXPECT_STREQ(watch->Method(), "scanning");
    // Grows on every look: a writer still at work is never reported.
    for (int i = 0; i < 4; ++i) {
        // The file is 12, 13, 14 and then 15 bytes long, so each look finds a new size even if the
        // file times are too coarse to differ.
        folder.Put("Data/events.json", std::string(10 + i, ' ') + "{}");
        std::this_thread::sleep_for(FolderWatch::SCAN_INTERVAL + std::chrono::milliseconds(20));
        EXPECT_TRUE(watch->TakeChanges().empty()) << "look " << i;
    }
    // The writing has stopped, so two looks now agree and the change held back so far comes out.
    EXPECT_EQ(ChangesWithin(*watch), std::vector<std::string>{"Data/events.json"});
}

}  // namespace
}  // namespace lantern
