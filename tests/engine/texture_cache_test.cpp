// The texture cache on a software renderer (no window): pictures that declare a size far
// beyond the screen are refused before decoding, named in an error, and draw nothing.
#include "engine/sdl/texture_cache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/storage/storage.h"

namespace lantern {
namespace {

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = Storage::ContentRoot();
        Storage::SetContentRoot(LANTERN_TEST_DATA_DIR);
        Resources::ClearCache();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface_, nullptr) << SDL_GetError();
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
        Storage::SetContentRoot(previousRoot_);
        Resources::ClearCache();
    }

    std::filesystem::path previousRoot_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

TEST_F(TextureCacheTest, OversizedPicturesAreRefusedBeforeDecodingAndOthersLoad) {
    std::vector<LogLine> lines;
    ScopedLogHook hook([&](const LogLine& line) { lines.push_back(line); });
    struct Case {
        const char* path;
        bool drawn;
        int width, height;
    };
    const Case cases[] = {
        {"pictures/huge", false, 0, 0},      // a PNG header claiming 65535×65535
        {"pictures/huge.jpg", false, 0, 0},  // the same in a JPEG frame header
        {"pictures/huge.svg", false, 0, 0},  // 20000×20000
        {"pictures/small", true, 4, 3},     {"pictures/small.svg", true, 96, 64},
    };
    TextureCache cache(renderer_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::size_t logged = lines.size();
        const TextureCache::Entry& entry = cache.Get(c.path);
        EXPECT_EQ(entry.texture != nullptr, c.drawn);
        EXPECT_EQ(entry.width, c.width);
        EXPECT_EQ(entry.height, c.height);
        bool named = false;
        for (std::size_t i = logged; i < lines.size(); ++i)
            named = named || (lines[i].level == LogLevel::Error &&
                              lines[i].message.find(c.path) != std::string::npos);
        EXPECT_EQ(named, !c.drawn);
        // Asked again, it is neither read nor reported again.
        const std::size_t before = lines.size();
        EXPECT_EQ(&cache.Get(c.path), &entry);
        EXPECT_EQ(lines.size(), before);
    }
}

}  // namespace
}  // namespace lantern
