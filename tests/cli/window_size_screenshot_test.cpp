// Checks the screenshots of one window size (window_size_screenshots.cmake): the picture
// has the canvas's size (the window's shape, 1080 tall), the event panel's paper is
// whole, centred and of its reference size, and a canvas wider than the map shows the
// whole map with the background at both sides; the settings gear stands at the bottom
// right and the empty tool and information views say so.  Without LANTERN_WINDOW_SHOTS it skips.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "cli/screenshot_picture.h"

namespace lantern {
namespace {

using testing::Near;
using testing::Picture;
using testing::Rgb;

constexpr Rgb PAPER{0xF4, 0xEB, 0xD9};
constexpr Rgb MUTED{179, 168, 153};  // the grey of the list texts (palette::MUTED)
// The paper of the event panel at the reference size (measured on the 1920x1080 picture).
constexpr int PAPER_MIN_WIDTH = 1600;

class WindowSizeScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        const char* dir = std::getenv("LANTERN_WINDOW_SHOTS");
        if (!dir) GTEST_SKIP() << "LANTERN_WINDOW_SHOTS is not set";
        shots = dir;
    }
    std::filesystem::path shots;
};

struct Bounds {
    int left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1;
};

// The box of the paper-coloured pixels (sampled every other pixel).
Bounds PaperBounds(const Picture& picture) {
    Bounds b;
    for (int y = 0; y < picture.Height(); y += 2) {
        for (int x = 0; x < picture.Width(); x += 2) {
            if (!Near(picture.At(x, y), PAPER, 4)) continue;
            b.left = std::min(b.left, x);
            b.right = std::max(b.right, x);
            b.top = std::min(b.top, y);
            b.bottom = std::max(b.bottom, y);
        }
    }
    return b;
}

TEST_F(WindowSizeScreenshot, ThePictureHasTheWindowsShapeAtTheReferenceHeight) {
    Picture picture(shots / "narrative.png");
    ASSERT_TRUE(picture.Loaded());
    EXPECT_EQ(picture.Height(), 1080);
    EXPECT_TRUE(picture.Width() == 1920 || picture.Width() == 2400) << picture.Width();
}

TEST_F(WindowSizeScreenshot, TheEventPanelIsWholeAndCentred) {
    Picture picture(shots / "narrative.png");
    ASSERT_TRUE(picture.Loaded());
    Bounds paper = PaperBounds(picture);
    ASSERT_GE(paper.right, 0) << "no paper in the picture";
    EXPECT_GT(paper.left, 20);
    EXPECT_LT(paper.right, picture.Width() - 20);
    EXPECT_GT(paper.top, 10);
    EXPECT_LT(paper.bottom, picture.Height() - 10);
    EXPECT_GE(paper.right - paper.left, PAPER_MIN_WIDTH);
    EXPECT_NEAR((paper.left + paper.right) / 2.0, picture.Width() / 2.0, 8);
}

TEST_F(WindowSizeScreenshot, TheMapIsSeenWhole) {
    Picture picture(shots / "map.png");
    ASSERT_TRUE(picture.Loaded());
    if (picture.Width() == 1920) return;  // the map's own shape: it fills the picture
    // Wider than the map: the camera's night colour shows at both sides, above the
    // bottom menu, and the map lies between.
    const int y = 300;
    const Rgb night{0x1D, 0x22, 0x2B};
    EXPECT_TRUE(Near(picture.At(2, y), night, 2));
    EXPECT_TRUE(Near(picture.At(picture.Width() - 3, y), night, 2));
    int mapColumns = 0;
    for (int x = 0; x < picture.Width(); ++x)
        mapColumns += !Near(picture.At(x, y), night, 2);
    EXPECT_GT(mapColumns, 1700);
}

// The share of pixels of the box (x0, y0) … (x1, y1) near `colour`, or bright as the
// gear's pale cog when `colour` is none.
double Share(const Picture& picture, int x0, int y0, int x1, int y1, std::optional<Rgb> colour) {
    long hits = 0, all = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Rgb p = picture.At(x, y);
            hits += colour ? Near(p, *colour, 12) : p.r > 200 && p.g > 190 && p.b > 170;
            ++all;
        }
    }
    return all ? static_cast<double>(hits) / all : 0;
}

TEST_F(WindowSizeScreenshot, TheGearStandsAtTheBottomRightOnTheBar) {
    for (const char* name : {"map.png", "tools_empty.png", "info_empty.png"}) {
        SCOPED_TRACE(name);
        Picture picture(shots / name);
        ASSERT_TRUE(picture.Loaded());
        const int w = picture.Width();
        // The gear: 100 square, 12 from the right edge, 20 from the bottom.
        EXPECT_GT(Share(picture, w - 102, 970, w - 22, 1050, std::nullopt), 0.1);
        // Nothing of it near the top right, where it used to stand.
        EXPECT_LT(Share(picture, w - 102, 136, w - 22, 216, std::nullopt), 0.02);
    }
}

TEST_F(WindowSizeScreenshot, TheEmptyViewsSaySoInTheirPanel) {
    for (const char* name : {"tools_empty.png", "info_empty.png"}) {
        SCOPED_TRACE(name);
        Picture picture(shots / name);
        ASSERT_TRUE(picture.Loaded());
        const int w = picture.Width();
        // The views fill x 0.56 w … w − 24 above the bar; the line sits under the
        // title, in the middle of the first row (y 100 … 260).
        const int left = static_cast<int>(0.56 * w) + 24, right = w - 48;
        EXPECT_GT(Share(picture, left, 150, right, 210, MUTED), 0.01) << "the line's words";
        EXPECT_LT(Share(picture, left, 300, right, 900, MUTED), 0.001) << "nothing else";
    }
}

}  // namespace
}  // namespace lantern
