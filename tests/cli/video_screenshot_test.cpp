// Checks the picture a video run wrote (see video.cmake): the opening video fills the
// screen, dark with rain, its title 檐水镇 in lamp gold across the middle.  Without
// LANTERN_VIDEO_SHOTS it skips.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "cli/screenshot_picture.h"
#include "game/scenes/showcase_scene.h"

namespace lantern {
namespace {

using testing::Near;
using testing::Picture;
using testing::Rgb;

class VideoScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        const char* dir = std::getenv("LANTERN_VIDEO_SHOTS");
        if (!dir) GTEST_SKIP() << "LANTERN_VIDEO_SHOTS names no screenshot folder";
        dir_ = dir;
    }
    std::filesystem::path dir_;
};

TEST_F(VideoScreenshot, TheTitleStandsInGoldOverTheDarkTown) {
    Picture shot(dir_ / "video_frame.png");
    ASSERT_TRUE(shot.Loaded());
    ASSERT_EQ(shot.Width(), 1920);
    long gold = 0, dark = 0, paper = 0, pixels = 0;
    for (int y = 0; y < shot.Height(); y += 2) {
        for (int x = 0; x < shot.Width(); x += 2) {
            const Rgb p = shot.At(x, y);
            ++pixels;
            dark += p.r + p.g + p.b < 150;
            paper += Near(p, {0xF4, 0xEB, 0xD9}, 6);
            // The title's lamp gold (#F2D9A6), in the title's band of the screen.
            if (x > 600 && x < 1320 && y > 330 && y < 620) gold += Near(p, {0xF2, 0xD9, 0xA6}, 48);
        }
    }
    EXPECT_GT(gold, 1500) << "檐水镇 across the middle";
    EXPECT_GT(static_cast<double>(dark) / pixels, 0.4) << "a night scene";
    EXPECT_LT(paper, pixels / 100) << "the showcase page is covered";
}

}  // namespace
}  // namespace lantern
