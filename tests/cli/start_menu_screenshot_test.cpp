// Checks the pictures of a run from the start menu (start_menu.cmake): the menu's title
// in lamp gold over a dark veil, its paper main button and ink buttons; the mode cards
// on their paper sheet; a picture of the opening video; the lantern shop's event panel
// reached from there; the settings over the game with the gear selected; the in-game
// save panel once slot 2 holds the game; and, from the next launch, the start menu's
// slot list (no overwrite buttons), the loading scene's tip and the lantern shop's second
// event found again.
// Without LANTERN_START_MENU_SHOTS it skips.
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
constexpr Rgb SLOT_FACE{234, 220, 192};     // slot_face.svg, also the paper buttons' face
constexpr Rgb WORN_FACE{221, 210, 189};     // slot_face_disabled.svg
constexpr Rgb OVERWRITE_FACE{132, 65, 33};  // the brown face of 存入
constexpr Rgb GEAR_SELECTED{168, 82, 12};   // the hub of gear_selected.svg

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
// The settings gear at the bottom right (1808 … 1908, 960 … 1060), on every scene.
constexpr Box GEAR{1818, 970, 1898, 1050};

// The share of pixels of `box` bright as the gear's pale cog.
double PaleShare(const Picture& shot, Box box) {
    long pale = 0, all = 0;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            const Rgb p = shot.At(x, y);
            pale += p.r > 200 && p.g > 190 && p.b > 170;
            ++all;
        }
    }
    return all ? static_cast<double>(pale) / all : 0;
}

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
    EXPECT_GT(PaleShare(shot, GEAR), 0.1) << "the settings gear";
}

TEST_F(StartMenuScreenshot, TheStartMenusSettingsSheetEndsBelowTheSliders) {
    Picture shot(dir_ / "start_settings.png");
    ASSERT_TRUE(shot.Loaded());
    // The sheet, 1640 × 900 in the game, gives up the 176 of the game's buttons: from y 178
    // to 902, its last row of reading choices ending at 828.
    EXPECT_GT(Share(shot, {500, 845, 1400, 885}, SHEET_PAPER, 6), 0.8) << "below the rows";
    EXPECT_LT(Share(shot, {500, 912, 1400, 950}, SHEET_PAPER, 6), 0.05) << "no empty band";
    EXPECT_LT(Share(shot, {400, 840, 1500, 890}, SLOT_FACE, 6), 0.05) << "no game buttons";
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
    EXPECT_LT(PaleShare(shot, GEAR), 0.01) << "no gear over the video";
}

TEST_F(StartMenuScreenshot, TheLanternShopOpensInTheGame) {
    Picture shot(dir_ / "lantern_shop.png");
    ASSERT_TRUE(shot.Loaded());
    EXPECT_GT(Share(shot, {200, 500, 1700, 600}, SHEET_PAPER, 10), 0.3) << "the event panel";
}

// The sheet of the settings, 1640 × 900 from y 90, and of the save panel, 1680 wide, centred.
constexpr Box SETTINGS_TITLE_BAND{500, 120, 1400, 180};
constexpr Box GEAR_HUB{1852, 1004, 1864, 1016};
// Slots 1 … 3 start at y 388, 586 and 784, 170 high, from x 220; sampled in their upper
// right, clear of the text and the tag.
constexpr Box SLOT_1{700, 398, 1000, 412};
constexpr Box SLOT_2{700, 596, 1000, 610};
constexpr Box SLOT_3{700, 794, 1000, 808};
// The top band of the 存入 button beside slot 1.
constexpr Box OVERWRITE_1{1470, 424, 1690, 436};

TEST_F(StartMenuScreenshot, TheSettingsOfTheGameShowTheVolumesAndTheGamesButtons) {
    Picture shot(dir_ / "settings.png");
    ASSERT_TRUE(shot.Loaded());
    EXPECT_GT(Share(shot, SETTINGS_TITLE_BAND, SHEET_PAPER, 6), 0.8) << "the paper sheet";
    EXPECT_GT(Share(shot, GEAR_HUB, GEAR_SELECTED, 6), 0.5) << "the gear, selected";
    // 存档, 回到首页 and 退出游戏 on their paper faces (340 wide, 410 apart, from y 808),
    // sampled in their top band.
    EXPECT_GT(Share(shot, {420, 818, 680, 836}, SLOT_FACE, 6), 0.5);
    EXPECT_GT(Share(shot, {830, 818, 1090, 836}, SLOT_FACE, 6), 0.5);
    EXPECT_GT(Share(shot, {1240, 818, 1500, 836}, SLOT_FACE, 6), 0.5);
    EXPECT_LT(MeanBrightness(shot, {0, 0, 120, 1080}), 60) << "the game dimmed behind";
}

TEST_F(StartMenuScreenshot, TheSavePanelOfTheGameHoldsSlotTwo) {
    Picture shot(dir_ / "save_panel.png");
    ASSERT_TRUE(shot.Loaded());
    EXPECT_GT(Share(shot, SLOT_2, SLOT_FACE, 6), 0.8) << "slot 2 saved";
    EXPECT_GT(Share(shot, SLOT_1, WORN_FACE, 6), 0.8) << "slot 1 empty";
    EXPECT_GT(Share(shot, SLOT_3, WORN_FACE, 6), 0.8) << "slot 3 empty";
    EXPECT_GT(Share(shot, OVERWRITE_1, OVERWRITE_FACE, 8), 0.6) << "存入 beside slot 1";
    // The settings closed as the save panel opened: the gear is back to its normal face.
    EXPECT_LT(Share(shot, GEAR_HUB, GEAR_SELECTED, 6), 0.05);
}

TEST_F(StartMenuScreenshot, TheNextLaunchListsTheSlotsWithoutOverwriting) {
    Picture shot(dir_ / "start_save_panel.png");
    ASSERT_TRUE(shot.Loaded());
    EXPECT_GT(Share(shot, SLOT_2, SLOT_FACE, 6), 0.8) << "slot 2 saved";
    // On the start menu every empty slot starts a game: none wears the worn face.  (Slot 1
    // lies under the pointer of the tap that opened the list and shows it hovered.)
    EXPECT_GT(Share(shot, SLOT_3, SLOT_FACE, 6), 0.8);
    EXPECT_LT(Share(shot, SLOT_1, WORN_FACE, 6), 0.05);
    EXPECT_LT(Share(shot, OVERWRITE_1, OVERWRITE_FACE, 8), 0.05) << "no 存入";
}

TEST_F(StartMenuScreenshot, TheContinueGoesThroughTheLoadingScenesTip) {
    Picture shot(dir_ / "loading.png");
    ASSERT_TRUE(shot.Loaded());
    EXPECT_LT(MeanBrightness(shot, {0, 0, 1920, 120}), 30) << "the dark of the loading scene";
    EXPECT_GT(PaleShare(shot, {300, 580, 1620, 720}), 0.03) << "a tip in pale words";
    EXPECT_LT(Share(shot, SLOT_2, SLOT_FACE, 6), 0.05) << "no slot list any more";
}

TEST_F(StartMenuScreenshot, TheContinuedGameOpensTheShopsSecondEvent) {
    Picture shot(dir_ / "continued.png");
    ASSERT_TRUE(shot.Loaded());
    EXPECT_GT(Share(shot, {200, 900, 1700, 1000}, SHEET_PAPER, 10), 0.8) << "the event panel";
    EXPECT_GT(Share(shot, {240, 480, 1640, 880}, INK, 60), 0.02) << "its words";
    EXPECT_GT(PaleShare(shot, GEAR), 0.1) << "the gear, back after the loading scene";
}

}  // namespace
}  // namespace lantern
