// The unlock reveal on the bundled world map, drawn by the SDL renderer
// (reveal_screenshots.cmake): the pawnshop is unlocked while an event is open, the way
// an outcome unlocks it, and revealed once the panel closes.  The screenshots — before,
// the first frame after the close, half-way and done — are written to
// LANTERN_REVEAL_SHOTS and checked: the locked picture is grey, the revealed one
// warm, half-way lies between, and the shop next door never changes.
// Without LANTERN_REVEAL_SHOTS it skips.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "cli/rendered_game_scene.h"
#include "cli/screenshot_picture.h"
#include "engine/ui/box_tap_area.h"
#include "engine/ui/ortho_camera.h"
#include "game/story/day_night_controller.h"
#include "game/story/location.h"
#include "game/story/location_unlock_manager.h"
#include "support/scene_session.h"

namespace lantern {
namespace {

using testing::Box;
using testing::Difference;
using testing::Picture;
using testing::Rgb;

// Mean warmth (red minus blue) over a box: the locked pictures are grey drawn over the
// blue night, the real ones cream, wood and lantern orange.
double Warmth(const Picture& picture, Box box) {
    double sum = 0;
    long pixels = 0;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            const Rgb p = picture.At(x, y);
            sum += p.r - p.b;
            ++pixels;
        }
    }
    return pixels ? sum / static_cast<double>(pixels) : 0;
}

class UnlockRevealScreenshot : public testing::RenderedGameScene {
protected:
    void SetUp() override { StartRendered("LANTERN_REVEAL_SHOTS", 960, 540, Opening::Read); }

    void Shot(const char* name) { Shoot(std::string(name) + ".png"); }
    Picture Read(const char* name) const { return Picture(dir_ / (std::string(name) + ".png")); }

    // The location's tap box on the canvas, shrunk to its middle half, where the
    // building is drawn.
    static Box BoxOf(const Location* location) {
        const OrthoCamera* camera = OrthoCamera::Main();
        const auto* area = location->GetComponent<BoxTapArea>();
        const Vec2 centre = camera->WorldToScreen(area->WorldCenter());
        const float halfW = area->size.x * camera->PixelsPerUnit() / 4;
        const float halfH = area->size.y * camera->PixelsPerUnit() / 4;
        return {static_cast<int>(centre.x - halfW), static_cast<int>(centre.y - halfH),
                static_cast<int>(centre.x + halfW), static_cast<int>(centre.y + halfH)};
    }
};

TEST_F(UnlockRevealScreenshot, ThePawnshopTurnsFromItsGreyLockedLookToItsColoursAfterThePanel) {
    LocationUnlockManager* unlocks = testing::InScene<LocationUnlockManager>();
    ASSERT_NE(unlocks, nullptr);
    Location* pawnshop = unlocks->FindLocation("当铺");
    Location* lanternShop = unlocks->FindLocation("灯笼铺");
    ASSERT_TRUE(pawnshop && lanternShop);
    const Box pawnBox = BoxOf(pawnshop);
    const Box shopBox = BoxOf(lanternShop);
    Shot("reveal_before");

    // An event is open when an outcome unlocks a place: the reveal waits for the close.
    lanternShop->HandleEvent();
    // The shop's event is set at night; the reveal is judged against the day look.
    ASSERT_NE(testing::InScene<DayNightController>(), nullptr);
    testing::InScene<DayNightController>()->SetDay();
    Frames(30);
    unlocks->Unlock("当铺");
    Frames(10);
    Shot("reveal_panel_open");
    testing::SceneFlow()->CloseEventPanel();
    Shot("reveal_start");
    RunSeconds(0.4);
    Shot("reveal_half");
    RunSeconds(0.6);
    Shot("reveal_done");

    Picture before = Read("reveal_before"), start = Read("reveal_start"),
            half = Read("reveal_half"), done = Read("reveal_done");
    ASSERT_TRUE(before.Loaded() && start.Loaded() && half.Loaded() && done.Loaded());
    // The reveal starts from the locked look; half-way differs from both ends; it ends
    // warm, as the real picture is.
    EXPECT_LT(Difference(before, start, pawnBox), 1) << "the first frame is the locked look";
    const double span = Difference(start, done, pawnBox);
    EXPECT_GT(span, 40) << "the revealed pawnshop looks different";
    EXPECT_GT(Difference(start, half, pawnBox), span * 0.2) << "half-way is on its way";
    EXPECT_GT(Difference(half, done, pawnBox), span * 0.2) << "half-way is not done yet";
    EXPECT_LT(Warmth(start, pawnBox), 0) << "the locked pawnshop is grey in the blue night";
    EXPECT_GT(Warmth(done, pawnBox), 15) << "the revealed pawnshop has its own colours";
    const double halfWarmth = Warmth(half, pawnBox);
    EXPECT_GT(halfWarmth, Warmth(start, pawnBox));
    EXPECT_LT(halfWarmth, Warmth(done, pawnBox));
    EXPECT_LT(Difference(before, done, shopBox), 1) << "the shop next door is untouched";
}

}  // namespace
}  // namespace lantern
