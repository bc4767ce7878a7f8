// The glyph atlas stays within its page budget over a long run of new glyphs: a full
// atlas takes back the page least recently drawn from, never one the current frame or
// the frame before drew from, and says so once, so the next frame is drawn whole.
// Drawn with the bundled font on a software renderer (no window).
#include "engine/sdl/glyph_atlas.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <vector>

namespace lantern {
namespace {

// Large glyphs fill a 2048×2048 page in a few dozen.
constexpr int SIZE = 300;

class GlyphAtlasBudget : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface_, nullptr) << SDL_GetError();
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        const std::filesystem::path fonts = std::filesystem::path(LANTERN_CONTENT_DIR) / "Fonts";
        ASSERT_TRUE(atlas_.Open(renderer_, fonts / "NotoSansCJKsc-Regular-subset.otf",
                                fonts / "NotoSansCJKsc-Bold-subset.otf"));
    }
    void TearDown() override {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // A frame that draws `count` glyphs never drawn before; the pages it drew from.
    std::set<int> FrameOfNewGlyphs(int count) {
        atlas_.BeginFrame();
        std::set<int> pages;
        for (int i = 0; i < count; ++i) {
            const GlyphAtlas::Glyph* glyph = atlas_.Get(next_++, false, SIZE);
            if (glyph) pages.insert(glyph->page);
        }
        return pages;
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    GlyphAtlas atlas_{2};
    char32_t next_ = U'一';
};

TEST_F(GlyphAtlasBudget, ANewGlyphTakesBackThePageDrawnFromLongestAgo) {
    // Frames of a few new glyphs each, with still frames between (nothing new drawn),
    // for several pages' worth in all.
    bool reused = false;
    for (int round = 0; round < 12; ++round) {
        EXPECT_LE(FrameOfNewGlyphs(15).size(), 2u);
        reused = atlas_.TakePagesReused() || reused;
        FrameOfNewGlyphs(0);
        FrameOfNewGlyphs(0);
        EXPECT_LE(atlas_.PageCount(), 2u) << "round " << round;
    }
    EXPECT_TRUE(reused);
    EXPECT_FALSE(atlas_.TakePagesReused()) << "told once";

    // A glyph taken back is made again when next drawn, on a page of the budget.
    atlas_.BeginFrame();
    const GlyphAtlas::Glyph* again = atlas_.Get(U'一', false, SIZE);
    ASSERT_NE(again, nullptr);
    EXPECT_LT(again->page, 2);
    EXPECT_EQ(atlas_.PageCount(), 2u);
}

TEST_F(GlyphAtlasBudget, PagesTheLastTwoFramesDrewFromAreNeverTakenBack) {
    // One frame draws more than the budget holds: every page is in use, so the atlas
    // grows rather than draw over glyphs of the frame on its way.
    atlas_.BeginFrame();
    std::vector<const GlyphAtlas::Glyph*> drawn;
    std::vector<SDL_Rect> where;
    for (int i = 0; i < 200; ++i) {
        drawn.push_back(atlas_.Get(next_++, false, SIZE));
        ASSERT_NE(drawn.back(), nullptr);
        where.push_back(drawn.back()->source);
    }
    EXPECT_GT(atlas_.PageCount(), 2u);
    EXPECT_FALSE(atlas_.TakePagesReused());
    // The next frame draws the same glyphs again: all still where they were put.
    atlas_.BeginFrame();
    for (int i = 0; i < 200; ++i) {
        const GlyphAtlas::Glyph* glyph = atlas_.Get(U'一' + static_cast<char32_t>(i), false, SIZE);
        ASSERT_EQ(glyph, drawn[static_cast<std::size_t>(i)]);
        EXPECT_EQ(glyph->source.x, where[static_cast<std::size_t>(i)].x);
    }
    EXPECT_FALSE(atlas_.TakePagesReused());
}

}  // namespace
}  // namespace lantern
