// The texture cache lets go of pictures no scene on screen draws: after a scene switch
// what only the left scene drew is freed, while what the scenes share stays; and within
// a scene the kept textures stay within the budget without freeing what the last frame
// drew.  Drawn by the real scene renderer on a software renderer (no window).
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/resources/resources.h"
#include "engine/sdl/scene_renderer.h"
#include "engine/sdl/texture_cache.h"
#include "engine/storage/storage.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "support/headless_fixture.h"

namespace lantern {
namespace {

const std::string MENU = "pictures/scenes/menu.svg";
const std::string LOADING = "pictures/scenes/loading.svg";
const std::string GAME = "pictures/scenes/game.svg";
const std::string EXTRA = "pictures/scenes/extra.svg";
const std::string GEAR = "pictures/scenes/gear.svg";  // on the persistent root: every scene

// Each picture is 32×32; placed at its own size, it is one texture.
void AddPicture(Node* canvas, const std::string& sprite, float x, float size = 32) {
    Image* image = ui::CreateImage(canvas, sprite, {1, 1, 1, 1}, sprite);
    RectTransform::Ensure(image->GetNode())->Place({0, 0}, {x, 0}, {size, size});
}

class TextureRelease : public testing::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        previousRoot_ = Storage::ContentRoot();
        Storage::SetContentRoot(LANTERN_TEST_DATA_DIR);
        Resources::ClearCache();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface_, nullptr) << SDL_GetError();
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        SceneManager::ClearRegistry();
        // The menu and the game draw two pictures of their own; the game one of them at
        // two sizes (a second texture of one picture).
        SceneManager::Register("Menu", [](Node* root) {
            Node* canvas = ui::CreateCanvas(root, "Canvas");
            AddPicture(canvas, MENU, 100);
            AddPicture(canvas, EXTRA, 200);
        });
        SceneManager::Register("Loading", [](Node* root) {
            AddPicture(ui::CreateCanvas(root, "Canvas"), LOADING, 100);
        });
        SceneManager::Register("Game", [](Node* root) {
            Node* canvas = ui::CreateCanvas(root, "Canvas");
            AddPicture(canvas, GAME, 100);
            AddPicture(canvas, GAME, 200, 64);
        });
    }
    void TearDown() override {
        scene_.reset();
        cache_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
        SceneManager::ClearRegistry();
        HeadlessTest::TearDown();
        Storage::SetContentRoot(previousRoot_);
        Resources::ClearCache();
    }

    void MakeRenderer(std::size_t budgetBytes = TextureCache::BUDGET_BYTES) {
        cache_ = std::make_unique<TextureCache>(renderer_, budgetBytes);
        scene_ = std::make_unique<SceneRenderer>(renderer_, *cache_, nullptr);
    }
    // Steps and draws `count` frames, as the frame loop does.
    void DrawFrames(int count) {
        for (int i = 0; i < count; ++i) {
            Frames(1);
            scene_->DrawFrame();
        }
    }

    std::filesystem::path previousRoot_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<TextureCache> cache_;
    std::unique_ptr<SceneRenderer> scene_;
};

// The way a player goes round: the menu, the loading scene, the game and back home
// through the loading scene, again and again.
TEST_F(TextureRelease, RoundTripsThroughScenesKeepOnlyWhatTheSceneOnScreenDraws) {
    MakeRenderer();
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("Menu"));
    Node* persistent = ui::CreateCanvas(SceneRoot(), "Persistent", 10);
    SceneManager::DontDestroyOnLoad(persistent);
    AddPicture(persistent, GEAR, 0);
    DrawFrames(2);
    SDL_Texture* gear = cache_->TextureAt(GEAR, 32, 32);
    ASSERT_NE(gear, nullptr);

    struct Step {
        const char* scene;
        std::size_t textures;  // the scene's own, and the gear
    };
    const Step trip[] = {{"Loading", 2}, {"Game", 3}, {"Loading", 2}, {"Menu", 3}};
    for (int round = 0; round < 4; ++round) {
        for (const Step& step : trip) {
            SCOPED_TRACE(::testing::Message() << "round " << round << ", " << step.scene);
            SceneManager::LoadScene(step.scene);
            DrawFrames(3);
            ASSERT_EQ(SceneManager::ActiveSceneName(), step.scene);
            EXPECT_EQ(cache_->TextureCount(), step.textures);
            EXPECT_EQ(cache_->TextureAt(GEAR, 32, 32), gear) << "the shared picture stays";
        }
    }
}

// The new scene's first frame is drawn with the pictures it shares with the old one,
// and a picture the left scene drew is drawn again (rasterised anew) when it comes back.
TEST_F(TextureRelease, WhatTheLeftSceneDrewIsFreedOnlyAfterTheNewSceneIsDrawn) {
    MakeRenderer();
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("Menu"));
    DrawFrames(2);
    EXPECT_EQ(cache_->TextureCount(), 2u);
    SceneManager::LoadScene("Loading");
    Frames(1);
    scene_->DrawFrame();
    EXPECT_EQ(cache_->TextureCount(), 3u) << "the menu's pictures live until the frame after";
    scene_->DrawFrame();
    EXPECT_EQ(cache_->TextureCount(), 1u);
    SceneManager::LoadScene("Menu");
    DrawFrames(2);
    EXPECT_EQ(cache_->TextureCount(), 2u);
    EXPECT_NE(cache_->TextureAt(MENU, 32, 32), nullptr);
    EXPECT_NE(cache_->TextureAt(EXTRA, 32, 32), nullptr);
}

// Within one scene: pictures drawn one after another, over a budget of two textures.
// The picture drawn in every frame is never freed; the others go least recent first; a
// freed bitmap is read again; one that could not be read is reported once only.
TEST_F(TextureRelease, OverTheBudgetTheLeastRecentlyDrawnGoButNeverTheLastFrames) {
    MakeRenderer(2 * 32 * 32 * 4);
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("Menu"));
    DrawFrames(1);
    TextureCache& cache = *cache_;
    const std::vector<std::string> turns = {LOADING, GAME, "pictures/small",
                                            EXTRA,   MENU, "pictures/missing"};
    SDL_Texture* gear = nullptr;
    for (int frame = 0; frame < 24; ++frame) {
        SCOPED_TRACE(frame);
        cache.BeginFrame();
        EXPECT_LE(cache.TextureCount(), 2u) << "within the budget before a frame is drawn";
        SDL_Texture* drawn = cache.TextureAt(GEAR, 32, 32);
        ASSERT_NE(drawn, nullptr);
        if (gear) {
            EXPECT_EQ(drawn, gear) << "drawn in every frame, never freed";
        }
        gear = drawn;
        const std::string& turn = turns[static_cast<std::size_t>(frame) % turns.size()];
        EXPECT_EQ(cache.TextureAt(turn, 32, 32) != nullptr, turn != "pictures/missing") << turn;
    }
    int missingReports = 0;
    for (const LogLine& line : Logs())
        missingReports += line.message.find("pictures/missing") != std::string::npos ? 1 : 0;
    EXPECT_EQ(missingReports, 1);
}

// A long play shows one large picture after another.  With the default budget the
// cache holds no more than three full-screen pictures' worth, however many it has drawn,
// so memory levels off within the first scenes instead of climbing for many minutes.
TEST_F(TextureRelease, ALongPlayOfLargePicturesKeepsAtMostThreeFullScreensOfThem) {
    MakeRenderer();
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("Menu"));
    DrawFrames(1);
    TextureCache& cache = *cache_;
    // Square pictures drawn at 1440×1440 take the bytes of one at 1920×1080.
    constexpr float SIDE = 1440;
    constexpr std::size_t FULL_SCREEN = std::size_t{1920} * 1080 * 4;
    const std::vector<std::string> shown = {MENU, LOADING, GAME, EXTRA, GEAR, "pictures/small.svg"};
    for (const std::string& picture : shown) {
        SCOPED_TRACE(picture);
        cache.BeginFrame();
        ASSERT_NE(cache.TextureAt(picture, SIDE, SIDE), nullptr);
    }
    cache.BeginFrame();
    EXPECT_LE(cache.KeptBytes(), 3 * FULL_SCREEN);
    EXPECT_LE(cache.TextureCount(), 3u);
    EXPECT_GE(cache.TextureCount(), 1u) << "the last frame's picture stays";
}

}  // namespace
}  // namespace lantern
