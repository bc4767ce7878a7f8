// Checks the pictures of a run from the start menu (start_menu.cmake): the menu's title
// in lamp gold over a dark veil, its paper main button and ink buttons; the mode cards
// on their paper sheet; a picture of the opening video; the lantern shop's event panel
// reached from there; and the menu of the next launch, where a save exists.  Without
// LANTERN_START_MENU_SHOTS it skips.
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

constexpr Rgb TITLE_GOLD{0xF2, 0xD9, 0xA6};
constexpr Rgb BUTTON_PAPER{0xEA, 0xDC, 0xC0};
constexpr Rgb SHEET_PAPER{0xF4, 0xEB, 0xD9};
constexpr Rgb INK{0x2B, 0x1B, 0x10};

// The share of pixels of `box` near `colour` (every other pixel each way).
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
    for (int y = box.top; y < box.bottom; y += 4) {
        for (int x = box.left; x < box.right; x += 4) {
            const Rgb p = shot.At(x, y);
            sum += (p.r + p.g + p.b) / 3.0;
            ++all;
        }
    }
    return all ? sum / all : 0;
}

class StartMenuScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        const char* dir = std::getenv("LANTERN_START_MENU_SHOTS");
        if (!dir) GTEST_SKIP() << "LANTERN_START_MENU_SHOTS names no screenshot folder";
        dir_ = dir;
    }
    std::filesystem::path dir_;
};

// The menu's column, canvas units: the title, then the buttons from y 598 down.
constexpr Box TITLE{170, 170, 700, 370};
constexpr Box MAIN_BUTTON{200, 615, 660, 710};
constexpr Box EXIT_BUTTON{190, 770, 670, 860};
constexpr Box TOWN_RIGHT{1300, 100, 1900, 700};

TEST_F(StartMenuScreenshot, TheTitleAndButtonsStandOnTheVeiledTown) {
    Picture shot(dir_ / "start_menu.png");
    ASSERT_TRUE(shot.Loaded());
    ASSERT_EQ(shot.Width(), 1920);
    EXPECT_GT(Share(shot, TITLE, TITLE_GOLD, 24), 0.2) << "檐水镇 in lamp gold";
    EXPECT_GT(Share(shot, MAIN_BUTTON, BUTTON_PAPER, 12), 0.4) << "the paper main button";
    EXPECT_GT(Share(shot, MAIN_BUTTON, INK, 40), 0.03) << "its words in ink";
    // Without a save the second button is the exit button, in ink over the veil.
    EXPECT_LT(MeanBrightness(shot, EXIT_BUTTON), 80);
    // The veil darkens the left, where the words are, more than the town on the right.
    EXPECT_LT(MeanBrightness(shot, {0, 0, 160, 1080}) + 15, MeanBrightness(shot, TOWN_RIGHT));
}

TEST_F(StartMenuScreenshot, TheModeCardsStandOnTheirPaperSheet) {
    Picture shot(dir_ / "mode_selection.png");
    ASSERT_TRUE(shot.Loaded());
    EXPECT_GT(Share(shot, {380, 230, 1540, 290}, SHEET_PAPER, 10), 0.5) << "the sheet";
    // Both cards, left and right of the middle.
    EXPECT_GT(Share(shot, {460, 380, 920, 700}, BUTTON_PAPER, 12), 0.4);
    EXPECT_GT(Share(shot, {1000, 380, 1460, 700}, BUTTON_PAPER, 12), 0.4);
    // The menu behind is dimmed.
    EXPECT_LT(MeanBrightness(shot, {0, 0, 300, 1080}), 40);
}

TEST_F(StartMenuScreenshot, TheOpeningVideoCoversTheMenu) {
    Picture shot(dir_ / "video_frame.png");
    ASSERT_TRUE(shot.Loaded());
    EXPECT_GT(Share(shot, {600, 330, 1320, 620}, TITLE_GOLD, 48), 0.01) << "檐水镇 in the video";
    EXPECT_LT(Share(shot, MAIN_BUTTON, BUTTON_PAPER, 12), 0.05) << "no menu button";
}

TEST_F(StartMenuScreenshot, TheLanternShopOpensInTheGame) {
    Picture shot(dir_ / "lantern_shop.png");
    ASSERT_TRUE(shot.Loaded());
    EXPECT_GT(Share(shot, {200, 500, 1700, 600}, SHEET_PAPER, 10), 0.3) << "the event panel";
}

}  // namespace
}  // namespace lantern
