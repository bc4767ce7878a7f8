// Checks the screenshots of the reader's comforts (reading_screenshots.cmake): the
// backlog on its paper sheet with the pages in ink, the reading section of the settings
// with the chosen speed marked, and the start menu that 回到首页 leads back to.  Canvas
// units of the 1920×1080 reference; and the ending gallery of that start menu.  Without
// LANTERN_READING_SHOTS it skips.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "cli/screenshot_picture.h"

namespace lantern {
namespace {

using testing::Box;
using testing::Near;
using testing::Picture;
using testing::Rgb;

constexpr Rgb PAPER{0xF4, 0xEB, 0xD9};
constexpr Rgb BUTTON_PAPER{0xEA, 0xDC, 0xC0};
constexpr Rgb NOTE{0xEA, 0xDC, 0xC0};  // the gallery's cards

double Share(const Picture& shot, Box box, Rgb colour, int tolerance) {
    long near = 0, all = 0;
    for (int y = box.top; y < box.bottom; y += 2) {
        for (int x = box.left; x < box.right; x += 2) {
            near += Near(shot.At(x, y), colour, tolerance);
            ++all;
        }
    }
    return all ? static_cast<double>(near) / all : 0;
}

double MeanBrightness(const Picture& shot, Box box) {
    double sum = 0;
    long all = 0;
    for (int y = box.top; y < box.bottom; y += 2) {
        for (int x = box.left; x < box.right; x += 2) {
            const Rgb p = shot.At(x, y);
            sum += (p.r + p.g + p.b) / 3.0;
            ++all;
        }
    }
    return all ? sum / all : 0;
}

// The share of pixels of `box` dark enough to be ink.
double InkShare(const Picture& shot, Box box) {
    long ink = 0, all = 0;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; x += 2) {
            const Rgb p = shot.At(x, y);
            ink += (p.r + p.g + p.b) / 3 < 110;
            ++all;
        }
    }
    return all ? static_cast<double>(ink) / all : 0;
}

class ReadingScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        const char* dir = std::getenv("LANTERN_READING_SHOTS");
        if (!dir) GTEST_SKIP() << "LANTERN_READING_SHOTS names no screenshot folder";
        dir_ = dir;
    }
    Picture Shot(const char* name) const { return Picture(dir_ / name); }
    std::filesystem::path dir_;
};

// The backlog's sheet: the event panel's card, x 120 … 1800, y 40 … 1040.
TEST_F(ReadingScreenshot, TheBacklogShowsThePagesInInkOnItsPaperSheet) {
    Picture shot = Shot("backlog.png");
    ASSERT_TRUE(shot.Loaded());
    ASSERT_EQ(shot.Width(), 1920);
    // Right of the 33-character lines the paper is bare.
    EXPECT_GT(Share(shot, {1560, 300, 1730, 900}, PAPER, 6), 0.9) << "the paper sheet";
    // The newest page at the bottom, the title at the top left, both in dark ink.
    EXPECT_GT(InkShare(shot, {190, 880, 1500, 1010}), 0.03) << "lines at the bottom";
    EXPECT_GT(InkShare(shot, {186, 70, 300, 130}), 0.08) << "回顾";
    EXPECT_GT(Share(shot, {1680, 70, 1740, 80}, BUTTON_PAPER, 8), 0.5) << "the × on its face";
    EXPECT_LT(MeanBrightness(shot, {0, 0, 110, 1080}), 60) << "the game dimmed behind";
}

// The settings' sheet in the game: 1640 × 900 from (140, 90); the speed row's choices
// 126 wide from x 1186, 138 apart, from y 246.
TEST_F(ReadingScreenshot, TheReadingSectionMarksTheChosenSpeed) {
    Picture shot = Shot("reading_settings.png");
    ASSERT_TRUE(shot.Loaded());
    const Box instant{1610, 250, 1716, 258};  // 即时, chosen: the brown face
    const Box fast{1472, 250, 1578, 258};     // 快, the default: now the paper face
    EXPECT_LT(MeanBrightness(shot, instant), 120);
    EXPECT_GT(Share(shot, fast, BUTTON_PAPER, 10), 0.5);
    // 关 of 自动播放 (row 2, from y 454) is the one marked, 开 beside it is not.
    EXPECT_LT(MeanBrightness(shot, {1196, 458, 1446, 466}), 120);
    EXPECT_GT(Share(shot, {1470, 458, 1716, 466}, BUTTON_PAPER, 10), 0.5);
}

TEST_F(ReadingScreenshot, BackHomeTheStartMenuOffersToContinue) {
    Picture shot = Shot("start_menu_after_return.png");
    ASSERT_TRUE(shot.Loaded());
    EXPECT_GT(Share(shot, {200, 615, 660, 710}, BUTTON_PAPER, 12), 0.4) << "继续游戏, on paper";
}

// The gallery's sheet: 1400 × 900, centred; its cards from y 234, 1268 wide from x 326.
TEST_F(ReadingScreenshot, TheGalleryCountsTheEndingsAndHidesTheUnreached) {
    Picture shot = Shot("gallery.png");
    ASSERT_TRUE(shot.Loaded());
    EXPECT_GT(InkShare(shot, {1300, 136, 1470, 186}), 0.05) << "结局 0/5";
    EXPECT_GT(Share(shot, {400, 300, 1560, 380}, NOTE, 6), 0.8) << "a card, ？？？ at its left";
    EXPECT_GT(InkShare(shot, {340, 260, 460, 310}), 0.02) << "？？？";
}

}  // namespace
}  // namespace lantern
