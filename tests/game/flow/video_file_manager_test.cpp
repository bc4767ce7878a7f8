// Copying the packaged videos into the writable folder: priority first, never twice.
#include "game/flow/video_file_manager.h"

#include <fstream>

#include "engine/storage/file_read.h"
#include "engine/storage/storage.h"
#include "engine/text/format.h"
#include "support/headless_fixture.h"

namespace lantern::testing {
namespace {

// Runs a VideoFileManager against a temporary content folder of small packaged files and checks
// which copies appear under DataDir(). A test hands Make the full list and the priority list, then
// alternates finished reads with single frames until one of the manager's ready flags goes up.
// Each packaged file holds a short text naming itself, so a copy can be checked by its size as
// well as by its bytes.
class VideoFileManagerTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        std::filesystem::create_directories(content.Path() / "Videos");
        for (const char* name : {"a.mp4", "b.mp4", "c.mp4"})
            Package(name, std::string("packaged ") + name);
        Storage::SetContentRoot(content.Path());
    }
    void TearDown() override {
        // A test may end with a copy still under way, as the one without priority videos can after
        // its single frame, so pending reads finish before the base fixture is taken down.
        Storage::WaitForPendingReads();
        HeadlessTest::TearDown();
    }
    void Package(const std::string& name, const std::string& bytes) {
        std::ofstream(content.Path() / "Videos" / name, std::ios::binary) << bytes;
    }
    VideoFileManager* Make(std::vector<std::string> all, std::vector<std::string> priority) {
        auto* manager = MakeNode("Videos")->AddComponent<VideoFileManager>();
        // The lists are filled in after AddComponent but before any frame runs; a manager that
        // read them while being added would miss them.
        manager->videoFileNames = std::move(all);
        manager->priorityVideoNames = std::move(priority);
        return manager;
    }
    bool Copied(const std::string& name) const {
        return Storage::IsFile(DataDir() / "Videos" / name);
    }
    // Frames until the flag is up, letting the reading thread finish between them.
    void FramesUntil(const bool& flag) {
        // The flag is taken by reference to the manager's own field, so each pass sees its current
        // value; a copy would never change. The cap of 200 frames turns a stuck copy into a
        // failure instead of a hang.
        for (int i = 0; i < 200 && !flag; ++i) {
            Storage::WaitForPendingReads();
            Frames(1);
        }
        // A failed ASSERT leaves this helper only; the calling test goes on to its own checks.
        ASSERT_TRUE(flag);
    }
    TempFolder content;
};

TEST_F(VideoFileManagerTest, ThePriorityVideosAreCopiedBeforeAnyOther) {
    // a.mp4 is listed twice and b.mp4 stands in both lists, so the run must also finish with
    // repeated names.
    VideoFileManager* manager = Make({"a.mp4", "b.mp4", "c.mp4", "a.mp4"}, {"b.mp4"});
    EXPECT_FALSE(manager->MinimalReady);
    FramesUntil(manager->MinimalReady);
    EXPECT_TRUE(Copied("b.mp4"));
    // The loop stops on the frame that raised MinimalReady, so the other videos must still be
    // absent here.
    EXPECT_FALSE(Copied("a.mp4"));
    EXPECT_FALSE(Copied("c.mp4"));
    EXPECT_FALSE(manager->AllReady);
    EXPECT_TRUE(Logged("必要视频复制完成，游戏可开始"));
    FramesUntil(manager->AllReady);
    EXPECT_EQ(*ReadWholeFile(DataDir() / "Videos" / "a.mp4"), "packaged a.mp4");
    EXPECT_TRUE(Copied("c.mp4"));
    EXPECT_TRUE(Logged("视频已复制: c.mp4"));
    EXPECT_TRUE(Logged("所有视频复制完成"));
    EXPECT_EQ(VideoFileManager::VideoPathOf("a.mp4"), (DataDir() / "Videos" / "a.mp4").string());
    EXPECT_TRUE(VideoFileManager::IsVideoReady("a.mp4"));
}

TEST_F(VideoFileManagerTest, WithNoPriorityVideosItIsMinimallyReadyAtOnce) {
    VideoFileManager* manager = Make({"a.mp4"}, {});
    Frames(1);
    EXPECT_TRUE(manager->MinimalReady);
    EXPECT_FALSE(Copied("a.mp4"));
}

TEST_F(VideoFileManagerTest, ACopyOfThePackagedSizeIsKeptEvenWhenThePackagedFileChanged) {
    std::filesystem::create_directories(DataDir() / "Videos");
    // As long as "packaged a.mp4": the contents are not compared.
    std::ofstream(DataDir() / "Videos" / "a.mp4") << "earlier a.mp4!";
    // Both texts are 14 bytes long, so only the contents differ. b.mp4 has no copy yet, and its
    // log line below shows that copying did run.
    VideoFileManager* manager = Make({"a.mp4", "b.mp4"}, {"a.mp4"});
    FramesUntil(manager->AllReady);
    EXPECT_EQ(*ReadWholeFile(DataDir() / "Videos" / "a.mp4"), "earlier a.mp4!");
    EXPECT_FALSE(Logged("视频已复制: a.mp4"));
    EXPECT_TRUE(Logged("视频已复制: b.mp4"));
}

TEST_F(VideoFileManagerTest, ACopyOfAnotherSizeIsDamagedAndCopiedAgain) {
    // Cut short, grown, or emptied: each is replaced by the packaged file, once.
    for (const std::string damaged : {"packaged", "packaged a.mp4 and garbage", ""}) {
        std::filesystem::create_directories(DataDir() / "Videos");
        // From the second round on, the file holds the 14-byte copy made by the round before; it
        // is cut to 8, 26 or 0 bytes in turn.
        std::ofstream(DataDir() / "Videos" / "a.mp4", std::ios::trunc) << damaged;
        VideoFileManager* manager = Make({"a.mp4"}, {"a.mp4"});
        FramesUntil(manager->MinimalReady);
        EXPECT_EQ(*ReadWholeFile(DataDir() / "Videos" / "a.mp4"), "packaged a.mp4") << damaged;
        EXPECT_TRUE(Logged(FormatText(
            "视频副本已损坏（{0} 字节，安装包里 14 字节），重新复制: a.mp4", damaged.size())))
            << damaged;
        EXPECT_TRUE(Logged("视频已复制: a.mp4")) << damaged;
        // A manager still alive would make the next round's one give way, so it is destroyed and a
        // frame runs before the next Make.
        manager->GetNode()->Destroy();
        Frames(1);
    }
}

TEST_F(VideoFileManagerTest, AMissingPackagedVideoIsLoggedAndTheRestGoOn) {
    // The missing video is the priority one, so its failure must hold back neither MinimalReady
    // nor the copying of c.mp4.
    VideoFileManager* manager = Make({"gone.mp4", "c.mp4"}, {"gone.mp4"});
    FramesUntil(manager->AllReady);
    EXPECT_TRUE(manager->MinimalReady);
    EXPECT_TRUE(Logged("复制视频失败: gone.mp4 - "));
    EXPECT_FALSE(Copied("gone.mp4"));
    EXPECT_FALSE(VideoFileManager::IsVideoReady("gone.mp4"));
    EXPECT_TRUE(Copied("c.mp4"));
}

TEST_F(VideoFileManagerTest, WithoutAManagerThereIsNoPath) {
    EXPECT_EQ(VideoFileManager::VideoPathOf("a.mp4"), std::nullopt);
    EXPECT_TRUE(Logged("VideoFileManager 未初始化！"));
    EXPECT_FALSE(VideoFileManager::IsVideoReady("a.mp4"));
}

TEST_F(VideoFileManagerTest, ASecondManagerGivesWayToTheFirst) {
    VideoFileManager* first = Make({"a.mp4"}, {});
    Make({"b.mp4"}, {});
    EXPECT_EQ(VideoFileManager::Instance(), first);
    // Once the first manager is done, a missing b.mp4 shows that the second one's list was not
    // worked through beside it.
    FramesUntil(first->AllReady);
    EXPECT_FALSE(Copied("b.mp4"));
}

}  // namespace
}  // namespace lantern::testing
