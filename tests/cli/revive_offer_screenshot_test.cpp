// Checks the screenshots of the revive offer whose video never loads
// (revive_screenshots.cmake): while it waits, a short line in the caption brown sits
// between the message and the buttons and the watch button is greyed; once the load
// has counted as failed, a longer line says so and the button is in its accent again.
// Without the folder variable the suite skips.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "cli/screenshot_picture.h"

namespace lantern {
namespace {

using testing::Box;
using testing::Picture;
using testing::Rgb;
using testing::ShareNear;

constexpr Rgb PAPER{0xF4, 0xEB, 0xD9};
constexpr Rgb ACCENT{0xAD, 0x54, 0x00};
constexpr Rgb CAPTION{0x84, 0x41, 0x21};

// Canvas boxes of the 1920×1080 screenshots: the card, its status line, the watch button.
constexpr Box CARD{460, 250, 1460, 830};
constexpr Box STATUS_LINE{450, 600, 1470, 664};
constexpr Box WATCH_BUTTON{600, 690, 920, 775};

class ReviveOfferScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        const char* dir = std::getenv("LANTERN_REVIVE_OFFER_SHOTS");
        if (!dir) GTEST_SKIP() << "LANTERN_REVIVE_OFFER_SHOTS names no screenshot folder";
        dir_ = dir;
    }
    std::filesystem::path dir_;
};

TEST_F(ReviveOfferScreenshot, ItSaysItIsLoadingThenThatTheVideoCouldNotBeShown) {
    Picture waiting(dir_ / "revive_loading.png");
    Picture failed(dir_ / "revive_unavailable.png");
    ASSERT_TRUE(waiting.Loaded());
    ASSERT_TRUE(failed.Loaded());
    ASSERT_EQ(waiting.Width(), 1920);

    for (const Picture* shot : {&waiting, &failed})
        EXPECT_GT(ShareNear(*shot, CARD, PAPER, 6), 0.5) << "the card is on screen";

    const double loadingLine = ShareNear(waiting, STATUS_LINE, CAPTION, 40);
    const double failureLine = ShareNear(failed, STATUS_LINE, CAPTION, 40);
    EXPECT_GT(loadingLine, 0.005) << "正在加载…";
    EXPECT_LT(loadingLine, 0.3);
    EXPECT_GT(failureLine, 2 * loadingLine) << "the longer line that no video came";
    EXPECT_LT(failureLine, 0.5);

    EXPECT_LT(ShareNear(waiting, WATCH_BUTTON, ACCENT, 10), 0.05) << "locked while waiting";
    EXPECT_GT(ShareNear(failed, WATCH_BUTTON, ACCENT, 10), 0.6) << "pressable again";
}

}  // namespace
}  // namespace lantern
