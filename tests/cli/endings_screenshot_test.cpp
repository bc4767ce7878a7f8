// Checks the screenshots of the ending, revive and loading screens (endings.cmake): the
// ending covers the town in night ink with its gold title and two buttons, the
// advertisement covers the ending whole, the revive offer is a paper card in the middle,
// and the loading scene shows its tip in light letters on the dark.  Without the folder
// variables these suites skip.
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

constexpr Rgb NIGHT{0x0E, 0x10, 0x16};
constexpr Rgb TITLE_GOLD{0xF1, 0xD9, 0xA6};
constexpr Rgb PAPER{0xF4, 0xEB, 0xD9};
constexpr Rgb ACCENT{0xAD, 0x54, 0x00};
constexpr Rgb TEXT{0xD8, 0xCF, 0xBE};

double Share(const Picture& picture, Box box, Rgb colour, int tolerance) {
    return testing::ShareNear(picture, box, colour, tolerance);
}

class ShotFolder : public ::testing::Test {
protected:
    void Open(const char* variable) {
        const char* dir = std::getenv(variable);
        if (!dir) GTEST_SKIP() << variable << " names no screenshot folder";
        dir_ = dir;
    }
    std::filesystem::path dir_;
};

class EndingsScreenshot : public ShotFolder {
protected:
    void SetUp() override { Open("LANTERN_ENDINGS_SHOTS"); }
};

TEST_F(EndingsScreenshot, TheEndingCoversTheTownWithItsTitleAndTwoWaysOn) {
    Picture shot(dir_ / "ending_panel.png");
    ASSERT_TRUE(shot.Loaded());
    ASSERT_EQ(shot.Width(), 1920);
    // Night ink almost everywhere: the town behind shows only as a faint shadow.
    EXPECT_GT(Share(shot, {0, 0, 1920, 1080}, NIGHT, 14), 0.75);
    EXPECT_GT(Share(shot, {260, 150, 1660, 300}, TITLE_GOLD, 30), 0.02) << "the title";
    EXPECT_GT(Share(shot, {480, 850, 920, 960}, ACCENT, 10), 0.6) << "the revive button";
    EXPECT_LT(Share(shot, {1000, 850, 1440, 960}, ACCENT, 10), 0.05) << "home is quieter";
}

TEST_F(EndingsScreenshot, TheAdvertisementCoversTheEnding) {
    Picture shot(dir_ / "ending_ad.png");
    ASSERT_TRUE(shot.Loaded());
    EXPECT_LT(Share(shot, {0, 0, 1920, 1080}, TITLE_GOLD, 6), 0.001) << "no title shows through";
    EXPECT_GT(Share(shot, {0, 0, 1920, 1080}, PAPER, 6), 0.5);
}

TEST_F(EndingsScreenshot, TheReviveOfferIsAPaperCardInTheMiddle) {
    Picture shot(dir_ / "revive_panel.png");
    ASSERT_TRUE(shot.Loaded());
    EXPECT_GT(Share(shot, {460, 280, 1460, 800}, PAPER, 6), 0.6);
    EXPECT_GT(Share(shot, {600, 660, 920, 740}, ACCENT, 10), 0.6) << "watch the video";
    // Around it the screen is dimmed.
    EXPECT_LT(Share(shot, {0, 0, 440, 1080}, PAPER, 6), 0.05);
}

class LoadingScreenshot : public ShotFolder {
protected:
    void SetUp() override { Open("LANTERN_LOADING_SHOTS"); }
};

TEST_F(LoadingScreenshot, TheTipIsLightOnDark) {
    Picture shot(dir_ / "loading_tip.png");
    ASSERT_TRUE(shot.Loaded());
    EXPECT_GT(Share(shot, {0, 0, 1920, 1080}, NIGHT, 8), 0.8);
    const double letters = Share(shot, {300, 600, 1620, 760}, TEXT, 40);
    EXPECT_GT(letters, 0.04) << "the tip's characters";
    EXPECT_LT(letters, 0.5);
}

}  // namespace
}  // namespace lantern
