// Checks the screenshots of the world map by day and by night (day_night_screenshots.cmake):
// the scene starts by day; after a night event the map is darker but keeps its
// contrast, a warm beam runs from the torch the scene file names, and the bottom menu
// is untouched; after a day event the map looks as it did at the start.  Where the
// torch and its beam fall comes from the bundled scene file through the reference
// view (1920×1080, 10 world units high).  Without LANTERN_DAY_NIGHT_SHOTS it skips.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/screenshot_picture.h"
#include "engine/core/math.h"
#include "engine/json/json_reader.h"
#include "game/scenes/game_scene_file.h"

namespace lantern {
namespace {

using testing::Box;
using testing::Difference;
using testing::Picture;
using testing::Rgb;

struct Stats {
    double luminance = 0, warmth = 0, spread = 0;  // means; spread: luminance deviation
};

Stats Measure(const Picture& picture, Box box) {
    double sum = 0, squares = 0, warmth = 0;
    long pixels = 0;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            const Rgb p = picture.At(x, y);
            const double l = 0.299 * p.r + 0.587 * p.g + 0.114 * p.b;
            sum += l;
            squares += l * l;
            warmth += p.r - p.b;
            ++pixels;
        }
    }
    if (!pixels) return {};
    const double mean = sum / pixels;
    return {mean, warmth / pixels, std::sqrt(std::max(0.0, squares / pixels - mean * mean))};
}

// The map left of the character view the bottom menu opens at the start, above the bar.
constexpr Box kMap{0, 0, 1060, 930};
// The bottom menu's first button (人物); the bar around it lets a little of the map through.
constexpr Box kMenuButton{60, 975, 240, 1045};
// The teahouse and the lantern shop, well away from the beam.
constexpr Box kShops{100, 40, 420, 560};

class DayNightScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        const char* dir = std::getenv("LANTERN_DAY_NIGHT_SHOTS");
        if (!dir) GTEST_SKIP() << "LANTERN_DAY_NIGHT_SHOTS names no screenshot folder";
        dir_ = dir;
        std::ifstream file(std::filesystem::path(LANTERN_CONTENT_DIR) / "Scenes/GameScene.json");
        std::stringstream text;
        text << file.rdbuf();
        JsonReader reader;
        ASSERT_TRUE(reader.ReadRecord(text.str(), scene_, JsonKeyMatch::Exact)) << reader.Error();
        const SceneNightLookData& look = scene_.nightLook;
        ASSERT_EQ(look.torchPosition.size(), 2u);
        ASSERT_EQ(look.torchDirection.size(), 2u);
        // The reference view: the camera at the origin, 108 pixels per world unit, y up.
        const float ppu = 1080.0f / (2 * scene_.camera.orthographicSize);
        torch_ = {960 + look.torchPosition[0] * ppu, 540 - look.torchPosition[1] * ppu};
        const float length = std::hypot(look.torchDirection[0], look.torchDirection[1]);
        heading_ = {look.torchDirection[0] / length, -look.torchDirection[1] / length};
    }

    Picture Read(const char* name) const { return Picture(dir_ / (std::string(name) + ".png")); }
    // A small box on the beam's middle line, `distance` pixels out from the torch.
    Box OnBeam(float distance) const {
        const int x = static_cast<int>(torch_.x + heading_.x * distance);
        const int y = static_cast<int>(torch_.y + heading_.y * distance);
        return {x - 10, y - 10, x + 10, y + 10};
    }

    std::filesystem::path dir_;
    GameSceneFile scene_;
    Vec2 torch_, heading_;
};

TEST_F(DayNightScreenshot, TheNightDarkensTheMapAndTheTorchLightsAWarmBeam) {
    Picture start = Read("day_night_start"), night = Read("day_night_night");
    ASSERT_TRUE(start.Loaded() && night.Loaded());
    ASSERT_EQ(night.Width(), 1920);

    EXPECT_GT(Difference(start, night, kMap), 20) << "night and day look different";
    const Stats dayShops = Measure(start, kShops), nightShops = Measure(night, kShops);
    EXPECT_LT(nightShops.luminance, dayShops.luminance * 0.7) << "the map is darker by night";
    EXPECT_GT(nightShops.spread, dayShops.spread * 0.4) << "and still legible";

    for (float distance : {80.0f, 200.0f, 320.0f}) {
        SCOPED_TRACE(distance);
        const Stats day = Measure(start, OnBeam(distance));
        const Stats lit = Measure(night, OnBeam(distance));
        EXPECT_GT(lit.warmth, day.warmth + 25) << "the beam is warm";
        EXPECT_GT(lit.luminance, nightShops.luminance * 0.8) << "the beam lights the night";
    }
    // Behind the torch there is no beam: the map there is only darker, and cooler than
    // the beam.
    const Stats behindDay = Measure(start, OnBeam(-120)), behind = Measure(night, OnBeam(-120));
    EXPECT_LT(behind.luminance, behindDay.luminance * 0.7);
    EXPECT_GT(Measure(night, OnBeam(200)).warmth, behind.warmth + 25);

    EXPECT_LT(Difference(start, night, kMenuButton), 1) << "the menu lies over the night";
}

TEST_F(DayNightScreenshot, ADayEventBringsTheDayLookBack) {
    Picture start = Read("day_night_start"), day = Read("day_night_day");
    ASSERT_TRUE(start.Loaded() && day.Loaded());
    EXPECT_LT(Difference(start, day, kMap), 1);
    EXPECT_LT(Difference(start, day, OnBeam(200)), 1) << "no beam by day";
}

}  // namespace
}  // namespace lantern
