// Showing only the changed part of a frame stretched into a smaller window gives exactly
// the pixels of stretching the whole frame again, through SDL's own software renderer:
// for changes inside, on the edges and in the corners, at every window size that
// qualifies; other sizes present whole frames.
#include "engine/sdl/scaled_present.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace lantern {
namespace {

struct Stage {
    SDL_Point surface, window;
    SDL_Surface* screen = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* target = nullptr;
    std::mt19937 random{7};

    Stage(SDL_Point surfaceSize, SDL_Point windowSize) : surface(surfaceSize), window(windowSize) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        screen = SDL_CreateRGBSurfaceWithFormat(0, window.x, window.y, 32, SDL_PIXELFORMAT_RGB888);
        renderer = SDL_CreateSoftwareRenderer(screen);
        target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                   surface.x, surface.y);
        SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
    }
    ~Stage() {
        SDL_DestroyTexture(target);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(screen);
    }
    bool Ready() const { return screen && renderer && target; }
    // New noise in `rect` of the drawing surface.
    void Paint(const SDL_Rect& rect) {
        std::vector<Uint32> pixels(static_cast<std::size_t>(rect.w) * rect.h);
        for (Uint32& pixel : pixels)
            pixel = random();
        SDL_UpdateTexture(target, &rect, pixels.data(), rect.w * 4);
    }
    void PresentWhole() {
        SDL_RenderCopy(renderer, target, nullptr, nullptr);
        SDL_RenderFlush(renderer);
    }
    std::vector<Uint8> Shown() const {
        std::vector<Uint8> bytes;
        for (int y = 0; y < screen->h; ++y) {
            const auto* row = static_cast<const Uint8*>(screen->pixels) + y * screen->pitch;
            bytes.insert(bytes.end(), row, row + screen->w * 4);
        }
        return bytes;
    }
};

TEST(ScaledPresent, APartShownGivesThePixelsOfTheWholeFrameStretchedAgain) {
    struct Size {
        SDL_Point surface, window;
    };
    const Size sizes[] = {
        {{1920, 1080}, {1280, 720}},  // 3 : 2
        {{1920, 1080}, {960, 540}},   // 2 : 1
        {{1920, 1080}, {1440, 810}},  // 4 : 3, not a power of two: whole frames
        {{2304, 1080}, {1536, 720}},  // a wider window, 3 : 2
    };
    for (const Size& size : sizes) {
        SCOPED_TRACE(size.window.x);
        Stage stage(size.surface, size.window);
        ASSERT_TRUE(stage.Ready()) << SDL_GetError();
        const int w = size.surface.x, h = size.surface.y;
        const SDL_Rect changes[] = {
            {700, 400, 90, 60},      // inside
            {701, 399, 1, 1},        // one pixel, off every step
            {0, 0, 50, 40},          // a corner
            {w - 33, h - 7, 33, 7},  // the opposite corner
            {w / 2, 0, 200, 3},      // the top edge
        };
        const bool qualifies = size.window.x != 1440;
        stage.Paint({0, 0, w, h});
        stage.PresentWhole();
        for (const SDL_Rect& change : changes) {
            SCOPED_TRACE(change.x);
            const auto area = ScaledAreaFor(change, size.surface, size.window);
            ASSERT_EQ(area.has_value(), qualifies);
            if (!area) continue;
            stage.Paint(change);
            DrawScaledArea(stage.renderer, stage.target, *area);
            SDL_RenderFlush(stage.renderer);
            const std::vector<Uint8> part = stage.Shown();
            stage.PresentWhole();
            EXPECT_TRUE(part == stage.Shown()) << "a pixel differs from the whole stretch";
            EXPECT_LE(area->shown.w, change.w * size.window.x / w + 2 * 64) << "a few blocks";
            EXPECT_LE(area->source.x, change.x);
            EXPECT_GE(area->source.x + area->source.w, change.x + change.w);
        }
    }
}

TEST(ScaledPresent, LargeChangesAndEmptyOnesPresentTheWholeFrame) {
    EXPECT_FALSE(ScaledAreaFor({0, 0, 1500, 900}, {1920, 1080}, {1280, 720}));
    EXPECT_FALSE(ScaledAreaFor({10, 10, 0, 5}, {1920, 1080}, {1280, 720}));
    EXPECT_TRUE(ScaledAreaFor({10, 10, 400, 300}, {1920, 1080}, {1280, 720}));
}

}  // namespace
}  // namespace lantern
