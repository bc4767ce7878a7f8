// Checks the screenshots a showcase run wrote (see showcase.cmake): the story label's
// rectangle holds the two markup colours, plausible ink for its text, and a half-typed
// page has ink only in its first lines.  Without LANTERN_SHOWCASE_SHOTS it skips.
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

constexpr Rgb PAPER{0xF4, 0xEB, 0xD9};
constexpr int STORY_LINE_HEIGHT = 70;  // 48-unit text, Noto Sans CJK line spacing

struct Census {
    long ink = 0, pixels = 0, brown = 0, orange = 0;
};

// Counts over rows [top, bottom) of the story rectangle.
Census Count(const Picture& picture, int top, int bottom) {
    Census c;
    int left = static_cast<int>(ShowcaseLayout::STORY_X);
    int right = left + static_cast<int>(ShowcaseLayout::STORY_WIDTH);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            Rgb p = picture.At(x, y);
            ++c.pixels;
            c.ink += !Near(p, PAPER, 24);
            c.brown += Near(p, {0x84, 0x41, 0x21}, 3);
            c.orange += Near(p, {0xAD, 0x54, 0x00}, 3);
        }
    }
    return c;
}

class ShowcaseScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        const char* dir = std::getenv("LANTERN_SHOWCASE_SHOTS");
        if (!dir) GTEST_SKIP() << "LANTERN_SHOWCASE_SHOTS names no screenshot folder";
        dir_ = dir;
    }
    std::filesystem::path dir_;
    const int top_ = static_cast<int>(ShowcaseLayout::STORY_Y);
    const int bottom_ = top_ + static_cast<int>(ShowcaseLayout::STORY_HEIGHT);
};

TEST_F(ShowcaseScreenshot, FullPageShowsBothMarkupColoursAndPlausibleInk) {
    Picture full(dir_ / "showcase_full.png");
    ASSERT_TRUE(full.Loaded());
    Census c = Count(full, top_, bottom_);
    EXPECT_GT(c.brown, 50) << "bold brown 证据";
    EXPECT_GT(c.orange, 20) << "orange 门";
    // Four lines of 48-unit CJK text over a 1600×360 box: a few percent of it is ink.
    double coverage = static_cast<double>(c.ink) / c.pixels;
    EXPECT_GT(coverage, 0.03);
    EXPECT_LT(coverage, 0.35);
    // Each of the four lines has ink.
    for (int line = 0; line < 4; ++line) {
        int y = top_ + line * STORY_LINE_HEIGHT;
        EXPECT_GT(Count(full, y, y + STORY_LINE_HEIGHT).ink, 1000) << "line " << line;
    }
}

TEST_F(ShowcaseScreenshot, HalfTypedPageHasInkOnlyInItsFirstHalf) {
    Picture half(dir_ / "showcase_half.png");
    ASSERT_TRUE(half.Loaded());
    int middle = top_ + 2 * STORY_LINE_HEIGHT;
    EXPECT_GT(Count(half, top_, middle).ink, 5000);
    EXPECT_EQ(Count(half, middle + 4, bottom_).ink, 0);
}

}  // namespace
}  // namespace lantern
