// Checks the screenshots of the bottom menu (party_screenshots.cmake): the character
// panel shows its portrait card, name and heart points; the tool list shows one page
// of three tools, each with its durability bar and new badge; the information list
// shows one page of four parent cards with their badges.  Positions are canvas pixels
// of the 1920×1080 screenshot.  Without LANTERN_PARTY_SHOTS it skips.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "cli/screenshot_picture.h"

namespace lantern {
namespace {

using testing::Near;
using testing::Picture;
using testing::Rgb;

// The party views' palette (game/templates/palette.h), as drawn.
constexpr Rgb PAPER{237, 224, 199};
constexpr Rgb CARD{51, 46, 38};
constexpr Rgb ACCENT{173, 84, 0};
constexpr Rgb RED_DOT{219, 41, 31};
constexpr Rgb SELECTED{143, 67, 0};  // the selected menu button's picture
constexpr int TOLERANCE = 6;

// The views fill the right of the screen above the bar: x 1075 … 1896, y 24 … 928.
constexpr int BADGE_X = 1806;      // inside every cell's top-right badge, left of its "新"
constexpr int CELL_LEFT_X = 1110;  // inside every cell, left of its contents

int Count(const Picture& picture, int left, int top, int right, int bottom, Rgb colour) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            n += Near(picture.At(x, y), colour, TOLERANCE);
    return n;
}

// Runs of at least `minimum` rows in column x whose pixel is near `colour`, between
// the top of the views and the bar.
int Bands(const Picture& picture, int x, Rgb colour, int minimum = 6) {
    int bands = 0, run = 0;
    for (int y = 24; y < 928; ++y) {
        if (Near(picture.At(x, y), colour, TOLERANCE)) {
            if (++run == minimum) ++bands;
        } else {
            run = 0;
        }
    }
    return bands;
}

// The selected menu button's picture is filled with a deep orange; the buttons sit at x 40, 290 and
// 540 (220 wide), centred on y 1010.
bool ButtonSelected(const Picture& picture, int left) {
    return Count(picture, left + 20, 990, left + 50, 1000, SELECTED) > 200;
}

class PartyScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        const char* dir = std::getenv("LANTERN_PARTY_SHOTS");
        if (!dir) GTEST_SKIP() << "LANTERN_PARTY_SHOTS names no screenshot folder";
        dir_ = dir;
    }
    void Load(Picture& picture) {
        ASSERT_TRUE(picture.Loaded());
        ASSERT_EQ(picture.Width(), 1920);
        ASSERT_EQ(picture.Height(), 1080);
    }
    std::filesystem::path dir_;
};

TEST_F(PartyScreenshot, CharacterPanelShowsPortraitCardNameAndHeartPoints) {
    Picture shot(dir_ / "party_character.png");
    Load(shot);
    // The paper frame round the portrait (x 1103 … 1438, y 52 … 514), left and right.
    EXPECT_GT(Count(shot, 1104, 100, 1112, 500, PAPER), 3000);
    EXPECT_GT(Count(shot, 1430, 100, 1437, 500, PAPER), 2500);
    // The portrait itself is not blank paper.
    EXPECT_LT(Count(shot, 1150, 150, 1400, 450, PAPER), 5000);
    // "墨 川" in paper ink, "心力40" and its icon in the accent, on the right.
    EXPECT_GT(Count(shot, 1460, 56, 1880, 124, PAPER), 400);
    EXPECT_GT(Count(shot, 1460, 176, 1880, 226, ACCENT), 600);
    // The skill card between the texts and the buttons.
    EXPECT_GT(Count(shot, 1110, 560, 1250, 800, CARD), 15000);
    EXPECT_TRUE(ButtonSelected(shot, 40));
    EXPECT_FALSE(ButtonSelected(shot, 290));
}

TEST_F(PartyScreenshot, ToolListShowsThreeToolsWithBarsAndBadges) {
    Picture shot(dir_ / "party_tools.png");
    Load(shot);
    EXPECT_EQ(Bands(shot, 1500, ACCENT), 3) << "durability bars";
    EXPECT_EQ(Bands(shot, BADGE_X, RED_DOT), 3) << "new badges";
    EXPECT_EQ(Bands(shot, CELL_LEFT_X, CARD, 100), 3) << "tool cards";
    EXPECT_TRUE(ButtonSelected(shot, 290));
    EXPECT_FALSE(ButtonSelected(shot, 40));
}

TEST_F(PartyScreenshot, InformationListShowsFourParentCardsWithBadges) {
    Picture shot(dir_ / "party_info.png");
    Load(shot);
    EXPECT_EQ(Bands(shot, CELL_LEFT_X, CARD, 100), 4) << "parent cards";
    EXPECT_EQ(Bands(shot, BADGE_X, RED_DOT), 4) << "new badges";
    EXPECT_TRUE(ButtonSelected(shot, 540));
}

}  // namespace
}  // namespace lantern
