// Checks the screenshots of the settings and the save panel (panels_screenshots.cmake):
// the screen behind a panel is dimmed, the gear shows its selected face while the
// settings are open, the sheet is paper, a saved slot wears the clean paper face and an
// empty one the worn face, and once slot 2 is loaded back nothing covers the map.
// Positions are canvas pixels of the 1920×1080 screenshot.  Without LANTERN_PANELS_SHOTS
// it skips.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "cli/screenshot_picture.h"

namespace lantern {
namespace {

using testing::Near;
using testing::Picture;
using testing::Rgb;

constexpr Rgb PAPER{244, 235, 217};        // palette::PAPER
constexpr Rgb SLOT_FACE{234, 220, 192};    // slot_face.svg
constexpr Rgb WORN_FACE{221, 210, 189};    // slot_face_disabled.svg
constexpr Rgb GEAR_SELECTED{168, 82, 12};  // the hub of gear_selected.svg
constexpr int TOLERANCE = 6;

int Count(const Picture& picture, int left, int top, int right, int bottom, Rgb colour) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            n += Near(picture.At(x, y), colour, TOLERANCE);
    return n;
}

bool Dim(Rgb c) {
    return c.r < 70 && c.g < 70 && c.b < 80;
}

class PanelsScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        const char* dir = std::getenv("LANTERN_PANELS_SHOTS");
        if (!dir) GTEST_SKIP() << "LANTERN_PANELS_SHOTS names no screenshot folder";
        dir_ = dir;
    }
    void Load(Picture& picture) {
        ASSERT_TRUE(picture.Loaded());
        ASSERT_EQ(picture.Width(), 1920);
        ASSERT_EQ(picture.Height(), 1080);
    }
    std::filesystem::path dir_;
};

TEST_F(PanelsScreenshot, SettingsSheetOverADimmedScreenWithTheGearSelected) {
    Picture shot(dir_ / "panels_settings.png");
    Load(shot);
    EXPECT_TRUE(Dim(shot.At(300, 40)));
    EXPECT_TRUE(Dim(shot.At(1800, 1000)));
    // The sheet (1640 × 900, centred): paper between the title and the rule below it.
    EXPECT_GT(Count(shot, 500, 120, 1400, 180, PAPER), 40000);
    // The gear at the bottom right (1808 … 1908, 960 … 1060), its hub orange.
    EXPECT_GT(Count(shot, 1852, 1004, 1864, 1016, GEAR_SELECTED), 100);
}

TEST_F(PanelsScreenshot, SavePanelShowsTheSavedSlotCleanAndTheEmptyOnesWorn) {
    Picture shot(dir_ / "panels_save.png");
    Load(shot);
    EXPECT_TRUE(Dim(shot.At(40, 1040)));
    // Slots 1 … 3 start at y 388, 586 and 784, 170 high, from x 220; sampled in their
    // upper right, clear of the text and the tag.
    EXPECT_GT(Count(shot, 700, 596, 1000, 610, SLOT_FACE), 3500);
    EXPECT_GT(Count(shot, 700, 398, 1000, 412, WORN_FACE), 3500);
    EXPECT_GT(Count(shot, 700, 794, 1000, 808, WORN_FACE), 3500);
}

TEST_F(PanelsScreenshot, AfterTheLoadNothingCoversTheMap) {
    Picture shot(dir_ / "panels_loaded.png");
    Load(shot);
    EXPECT_LT(Count(shot, 500, 240, 1400, 300, PAPER), 500);
}

}  // namespace
}  // namespace lantern
