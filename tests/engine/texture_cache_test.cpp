// The texture cache on a software renderer (no window): pictures that declare a size far
// beyond the screen are refused before decoding, named in an error, and draw nothing.
#include "engine/sdl/texture_cache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/storage/storage.h"
#include "support/temp_folder.h"

namespace lantern {
namespace {

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = Storage::ContentRoot();
        Storage::SetContentRoot(LANTERN_TEST_DATA_DIR);
        Storage::SetDataDir(data_.Path());  // large rasters are kept there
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
    TempFolder data_;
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
        EXPECT_EQ(entry.available, c.drawn);
        EXPECT_EQ(cache.TextureAt(c.path, 100, 100) != nullptr, c.drawn);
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

// A path that leaves the content folder is never read, even when it names a picture that
// exists, and the warning says why rather than calling it missing.
TEST_F(TextureCacheTest, APictureOutsideTheContentFolderIsReportedAsOutsideNotAsMissing) {
    std::vector<LogLine> lines;
    ScopedLogHook hook([&](const LogLine& line) { lines.push_back(line); });
    const std::string absolute = std::string(LANTERN_TEST_DATA_DIR) + "/pictures/small.png";
    struct Case {
        std::string path;
        const char* reported;
    };
    const Case cases[] = {
        {"../data/pictures/small", "is outside the content folder"},
        {"pictures/../../data/pictures/small", "is outside the content folder"},
        {absolute, "is outside the content folder"},
        {"pictures\\small", "is outside the content folder"},
        {"pictures/no-such-picture", "not found"},
    };
    TextureCache cache(renderer_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        lines.clear();
        EXPECT_FALSE(cache.Get(c.path).available);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, LogLevel::Warning);
        EXPECT_EQ(lines[0].message, "Picture \"" + c.path + "\" " + c.reported);
    }
}

struct Size {
    int width, height;
    bool operator==(const Size&) const = default;
};
Size SizeOf(SDL_Texture* texture) {
    Size size{0, 0};
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &size.width, &size.height);
    return size;
}

// A vector picture is rasterised at the size it is drawn (for the larger scale when the
// aspect differs), reused within the tolerance, and never beyond the largest side; a
// bitmap has its one texture at any size.
TEST_F(TextureCacheTest, VectorPicturesAreRasterisedAtTheSizeTheyAreDrawn) {
    TextureCache cache(renderer_);
    const std::string svg = "pictures/small.svg";  // 96×64
    const TextureCache::Entry& entry = cache.Get(svg);
    ASSERT_TRUE(entry.available);
    EXPECT_TRUE(entry.vector);
    EXPECT_EQ(entry.texture, nullptr) << "not rasterised before it is drawn";

    SDL_Texture* own = cache.TextureAt(svg, 96, 64);
    EXPECT_EQ(SizeOf(own), (Size{96, 64}));
    EXPECT_EQ(entry.texture, own);
    EXPECT_EQ(cache.TextureAt(svg, 97, 65), own) << "within the tolerance of its own size";

    struct Case {
        float width, height;
        Size raster;
    };
    const Case cases[] = {
        {192, 128, {192, 128}},  // twice as large
        {192, 64, {192, 128}},   // stretched: the larger scale
        {48, 32, {48, 32}},      // half
        {1e6f, 1e6f, {TextureCache::MAX_RASTER_SIDE, TextureCache::MAX_RASTER_SIDE * 2 / 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        SDL_Texture* texture = cache.TextureAt(svg, c.width, c.height);
        ASSERT_NE(texture, nullptr);
        const Size got = SizeOf(texture);
        EXPECT_EQ(got.width, c.raster.width);
        EXPECT_NEAR(got.height, c.raster.height, 1);
        EXPECT_EQ(cache.TextureAt(svg, c.width * 1.02f, c.height * 1.02f), texture)
            << "a size within the tolerance uses the same raster";
    }

    const std::string png = "pictures/small";  // 4×3
    SDL_Texture* bitmap = cache.TextureAt(png, 4, 3);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_FALSE(cache.Get(png).vector);
    EXPECT_EQ(cache.TextureAt(png, 400, 300), bitmap);
    EXPECT_EQ(SizeOf(bitmap), (Size{4, 3}));
}

// Collected misses are only noted, then made together; asked again, every one is there.
TEST_F(TextureCacheTest, CollectedMissesAreRasterisedTogether) {
    TextureCache cache(renderer_);
    const std::string svg = "pictures/small.svg";
    EXPECT_FALSE(cache.RasteriseMisses()) << "nothing noted";
    cache.CollectMisses(true);
    EXPECT_EQ(cache.TextureAt(svg, 96, 64), nullptr);
    EXPECT_EQ(cache.TextureAt(svg, 192, 128), nullptr);
    EXPECT_EQ(cache.TextureAt(svg, 193, 129), nullptr) << "the same size, noted once";
    EXPECT_NE(cache.TextureAt("pictures/small", 8, 6), nullptr) << "a bitmap is there already";
    EXPECT_TRUE(cache.RasteriseMisses());
    EXPECT_EQ(SizeOf(cache.TextureAt(svg, 96, 64)), (Size{96, 64}));
    EXPECT_EQ(SizeOf(cache.TextureAt(svg, 192, 128)), (Size{192, 128}));
    EXPECT_FALSE(cache.RasteriseMisses()) << "collecting ends with the rasterising";
}

}  // namespace
}  // namespace lantern
