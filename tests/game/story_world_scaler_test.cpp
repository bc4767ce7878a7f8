#include "game/story/world_scaler.h"

#include <gtest/gtest.h>

#include "engine/platform/screen.h"
#include "support/headless_fixture.h"

namespace lantern {
namespace {

class WorldScalerTest : public testing::HeadlessTest {};

TEST_F(WorldScalerTest, CameraSizeFollowsTheScreen) {
    struct Case {
        int width, height;
        float size;
    };
    const Case cases[] = {
        {1920, 1080, 5.0f},                        // the reference
        {1280, 720, 7.5f},                         // same shape, fewer pixels: 5 / (720 / 1080)
        {1600, 720, 5.25f},                        // its own world height 7: 3.5 / (720 / 1080)
        {1601, 720, 7.5f},                         // a pixel off that screen: the usual height
        {2400, 1080, 5.0f},                        // wider: the height decides
        {1080, 1920, 5.0f / (1080.0f / 1920.0f)},  // taller: the width decides, ≈ 8.89
        {720, 1600, 5.0f / (720.0f / 1920.0f)},    // 1600×720 turned: no special case
        {3840, 2160, 5.0f},                        // more pixels than the reference: stays at half
        {2560, 1600, 5.0f},                        // narrower shape, but more pixels across
        {800, 600, 5.0f / (800.0f / 1920.0f)},
    };
    Node* node = MakeNode("MapCamera");
    auto* camera = node->AddComponent<OrthoCamera>();
    auto* scaler = node->AddComponent<WorldScaler>();
    EXPECT_EQ(scaler->cam.Get(), camera);
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        Frames(1);  // every frame follows the screen
        EXPECT_FLOAT_EQ(camera->orthographicSize, c.size) << c.width << "×" << c.height;
    }
    Screen::SetSize(1080, 1920);
    Frames(1);
    EXPECT_NEAR(camera->orthographicSize, 8.89f, 0.005f);
}

TEST_F(WorldScalerTest, WithoutACameraNothingHappens) {
    auto* scaler = MakeNode("NoCamera")->AddComponent<WorldScaler>();
    Screen::SetSize(1280, 720);
    Frames(2);
    scaler->UpdateCameraSize();
    EXPECT_FALSE(scaler->cam);
    EXPECT_FALSE(LoggedAtLeast(LogLevel::Warning));
}

TEST_F(WorldScalerTest, ReferenceFieldsAreUsed) {
    Node* node = MakeNode("MapCamera");
    auto* camera = node->AddComponent<OrthoCamera>();
    auto* scaler = node->AddComponent<WorldScaler>();
    scaler->referenceScreenWidth = 1280;
    scaler->referenceScreenHeight = 720;
    scaler->referenceWorldHeight = 8;
    struct Case {
        int width, height;
        float size;
    };
    for (Case c : {Case{1280, 720, 4.0f}, Case{640, 360, 8.0f}, Case{1600, 720, 3.5f}}) {
        Screen::SetSize(c.width, c.height);
        scaler->UpdateCameraSize();
        EXPECT_FLOAT_EQ(camera->orthographicSize, c.size) << c.width << "×" << c.height;
    }
}

}  // namespace
}  // namespace lantern
