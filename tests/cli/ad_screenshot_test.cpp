// Checks the screenshots of the simulated advertisement (see ads.cmake): it covers the
// whole screen in the game's paper, its close button is a large dark button with light
// text in the top-right corner, the countdown line has ink, and the playback bar is
// partly filled while counting down and full once watched.  Without LANTERN_AD_SHOTS
// it skips.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "cli/screenshot_picture.h"
#include "game/templates/simulated_ad_template.h"

namespace lantern {
namespace {

using testing::Near;
using testing::Picture;
using testing::Rgb;
using L = SimulatedAdLayout;

constexpr Rgb PAPER{0xF4, 0xEB, 0xD9};
constexpr Rgb FRAME{0x5A, 0x38, 0x20};
constexpr Rgb INK{0x2B, 0x1B, 0x10};
constexpr Rgb ACCENT{0xAD, 0x54, 0x00};
constexpr Rgb NIGHT_SKY{0x1D, 0x22, 0x2B};  // the showcase behind the ad

struct Census {
    long pixels = 0, paper = 0, frame = 0, ink = 0, accent = 0, light = 0, night = 0;
};

Census Count(const Picture& p, int left, int top, int width, int height) {
    Census c;
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            Rgb px = p.At(x, y);
            ++c.pixels;
            c.paper += Near(px, PAPER, 6);
            c.frame += Near(px, FRAME, 6);
            c.ink += Near(px, INK, 40);
            c.accent += Near(px, ACCENT, 8);
            c.light += px.r > 0xD0 && px.g > 0xC8;
            c.night += Near(px, NIGHT_SKY, 6);
        }
    }
    return c;
}

class AdScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        const char* dir = std::getenv("LANTERN_AD_SHOTS");
        if (!dir) GTEST_SKIP() << "LANTERN_AD_SHOTS names no screenshot folder";
        dir_ = dir;
    }
    std::filesystem::path dir_;
};

TEST_F(AdScreenshot, CountdownCoversTheScreenWithAReadableCloseButton) {
    Picture shot(dir_ / "ad_countdown.png");
    ASSERT_TRUE(shot.Loaded());
    ASSERT_EQ(shot.Width(), 1920);
    Census all = Count(shot, 0, 0, shot.Width(), shot.Height());
    EXPECT_EQ(all.night, 0) << "nothing of the scene behind shows";
    EXPECT_GT(static_cast<double>(all.paper) / all.pixels, 0.5) << "mostly paper";

    const int closeLeft = 1920 - static_cast<int>(L::CLOSE_RIGHT + L::CLOSE_WIDTH);
    Census close = Count(shot, closeLeft, static_cast<int>(L::CLOSE_TOP),
                         static_cast<int>(L::CLOSE_WIDTH), static_cast<int>(L::CLOSE_HEIGHT));
    EXPECT_GT(static_cast<double>(close.frame) / close.pixels, 0.6) << "a dark wooden button";
    EXPECT_GT(close.light, 600) << "its light label";

    Census countdown =
        Count(shot, static_cast<int>(L::COUNTDOWN_X), static_cast<int>(L::COUNTDOWN_Y),
              static_cast<int>(L::COUNTDOWN_WIDTH), static_cast<int>(L::COUNTDOWN_HEIGHT));
    EXPECT_GT(countdown.ink, 1500) << "the countdown's text";

    Census action = Count(shot, static_cast<int>(L::ACTION_X), static_cast<int>(L::ACTION_Y),
                          static_cast<int>(L::ACTION_WIDTH), static_cast<int>(L::ACTION_HEIGHT));
    EXPECT_GT(static_cast<double>(action.accent) / action.pixels, 0.6);

    // About a third of the 4 s has played: the bar's start is filled, its end is not.
    const int barY = static_cast<int>(L::PROGRESS_Y + L::PROGRESS_HEIGHT / 2);
    EXPECT_TRUE(Near(shot.At(static_cast<int>(L::PROGRESS_INSET) + 20, barY), ACCENT, 8));
    EXPECT_FALSE(Near(shot.At(1920 - static_cast<int>(L::PROGRESS_INSET) - 20, barY), ACCENT, 8));
}

TEST_F(AdScreenshot, WatchedToTheEndTheBarIsFull) {
    Picture shot(dir_ / "ad_completed.png");
    ASSERT_TRUE(shot.Loaded());
    const int barY = static_cast<int>(L::PROGRESS_Y + L::PROGRESS_HEIGHT / 2);
    EXPECT_TRUE(Near(shot.At(1920 - static_cast<int>(L::PROGRESS_INSET) - 20, barY), ACCENT, 8));
}

}  // namespace
}  // namespace lantern
