// Rasters kept in the data folder between runs: found again only for the same picture
// bytes and the same request, never from a damaged file, and within the folder's bound;
// a picture found there gives the texture cache the pixels rasterising would.
#include "engine/sdl/raster_cache.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/resources.h"
#include "engine/sdl/texture_cache.h"
#include "engine/storage/file_read.h"
#include "engine/storage/storage.h"
#include "support/temp_folder.h"

namespace lantern {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// Every pixel is x * 7 + y * 13 + seed, so with seed 1 the pixel at (2, 3) holds 14 + 39 + 1 = 54.
// Neighbours differ, so a row or column out of place shows up in a comparison, and another seed
// gives another picture of the same size. The returned pointer owns the surface.
SurfacePtr Patterned(int width, int height, int seed) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < height; ++y) {
        // The pitch counts bytes and may include padding, so the row is found through a char
        // pointer before it is read as pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<char*>(surface->pixels) +
                                              static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < width; ++x)
            row[x] = static_cast<Uint32>(x * 7 + y * 13 + seed);
    }
    return {surface, SDL_FreeSurface};
}

// A null surface counts as different, so a raster that was not found fails the check instead of
// crashing it. Rows are compared one by one over width * 4 bytes, the size of 32-bit pixels, which
// leaves padding and unequal pitches out of the result.
bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h || a->format->format != b->format->format)
        return false;
    for (int y = 0; y < a->h; ++y) {
        if (std::memcmp(static_cast<const char*>(a->pixels) + y * a->pitch,
                        static_cast<const char*>(b->pixels) + y * b->pitch,
                        static_cast<std::size_t>(a->w) * 4) != 0)
            return false;
    }
    return true;
}

// The error code makes a folder that does not exist yet give an empty list rather than an
// exception. The order of the files is unspecified.
std::vector<std::filesystem::path> KeptFiles() {
    std::vector<std::filesystem::path> files;
    std::error_code ignored;
    for (const auto& item : std::filesystem::directory_iterator(raster_cache::Folder(), ignored))
        files.push_back(item.path());
    return files;
}

// Each test gets its own fixture, and so its own data folder, which is why the tests can count
// files exactly.
class RasterCache : public ::testing::Test {
protected:
    void SetUp() override { Storage::SetDataDir(data_.Path()); }
    TempFolder data_;
};

TEST_F(RasterCache, AKeptRasterIsFoundOnlyForTheSameBytesAndRequest) {
    const std::string source = "<svg>the picture</svg>";
    const SurfacePtr raster = Patterned(600, 400, 1);
    ASSERT_TRUE(raster_cache::Keep(source, {600}, *raster));
    SurfacePtr found(raster_cache::Find(source, {600}), SDL_FreeSurface);
    EXPECT_TRUE(SamePixels(found.get(), raster.get()));

    struct Miss {
        const char* name;
        std::string source;
        raster_cache::Request request;
    };
    // The raster is already kept and was found once, so a null result here means the key did not
    // match. The first case keeps the length of the source, so comparing lengths alone would not
    // pass.
    const Miss misses[] = {
        {"a byte changed", "<svg>the pictura</svg>", {600}},
        {"a byte more", source + " ", {600}},
        {"another width", source, {601}},
        {"its own size", source, {0}},
    };
    for (const Miss& miss : misses) {
        SCOPED_TRACE(miss.name);
        EXPECT_EQ(raster_cache::Find(miss.source, miss.request), nullptr);
    }
    EXPECT_FALSE(raster_cache::Keep(source, {100}, *Patterned(100, 100, 2)))
        << "small rasters are made again rather than read";
    EXPECT_EQ(KeptFiles().size(), 1u);
}

TEST_F(RasterCache, ADamagedFileIsPassedOverAndMadeAgain) {
    const std::string source = "<svg/>";
    const SurfacePtr raster = Patterned(512, 512, 3);
    struct Damage {
        const char* name;
        void (*apply)(const std::filesystem::path&);
    };
    const Damage damages[] = {
        {"cut short",
         [](const std::filesystem::path& f) {
             // The header stays whole while the pixels end 10 bytes early.
             std::filesystem::resize_file(f, std::filesystem::file_size(f) - 10);
         }},
        {"longer than its header says",
         [](const std::filesystem::path& f) {
             std::ofstream(f, std::ios::binary | std::ios::app) << "x";
         }},
        {"another form",
         [](const std::filesystem::path& f) {
             // Opening for both reading and writing does not truncate, so only the first eight
             // bytes change and the file's length still fits.
             std::fstream(f, std::ios::binary | std::ios::in | std::ios::out) << "GARBAGE!";
         }},
        {"only a header's worth",
         [](const std::filesystem::path& f) { std::filesystem::resize_file(f, 20); }},
    };
    // Each round keeps the same source and request again over the file damaged in the round
    // before, and the count of one shows that no second file piles up.
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        ASSERT_TRUE(raster_cache::Keep(source, {512}, *raster));
        ASSERT_EQ(KeptFiles().size(), 1u);
        damage.apply(KeptFiles()[0]);
        EXPECT_EQ(raster_cache::Find(source, {512}), nullptr);
    }
}

TEST_F(RasterCache, TheFolderKeepsTheMostRecentWithinItsBound) {
    // The pixels take 512 * 512 * 4 = 1,048,576 bytes, and 1,024 more leave room for a header.
    // Three such files fit in the bound of 3,148,800 bytes; the pixels of four, 4,194,304 bytes,
    // do not.
    const std::uintmax_t oneFile = 512 * 512 * 4 + 1024;
    // All files are aged ten seconds after each round, so when picture 3 is kept, pictures 0, 1
    // and 2 are about 30, 20 and 10 seconds old and 0 goes. Picture 4 then pushes out 1.
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(raster_cache::Keep("<svg>" + std::to_string(i) + "</svg>", {512},
                                       *Patterned(512, 512, i), 3 * oneFile));
        // Each newer than the last, even on a file system with coarse times.
        for (const auto& file : KeptFiles())
            std::filesystem::last_write_time(
                file, std::filesystem::last_write_time(file) - std::chrono::seconds(10));
    }
    EXPECT_EQ(KeptFiles().size(), 3u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        SurfacePtr found(raster_cache::Find("<svg>" + std::to_string(i) + "</svg>", {512}),
                         SDL_FreeSurface);
        EXPECT_EQ(found != nullptr, i >= 2);
    }
}

// A picture rasterised once is read back by the next run's texture cache: the pixels a
// rasterisation gives.
TEST_F(RasterCache, TheTextureCacheKeepsLargeRastersAndFindsThemNextTime) {
    const std::filesystem::path previousRoot = Storage::ContentRoot();
    Storage::SetContentRoot(LANTERN_TEST_DATA_DIR);
    Resources::ClearCache();
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    const std::string svg = "pictures/small.svg";  // 96×64
    {
        // The scope destroys the cache, and its textures with it, before the renderer goes and
        // before a second cache is made.
        TextureCache cache(renderer);
        // Ten times the picture's own size, 960 * 640 * 4 = 2,457,600 bytes, against 24,576 for
        // the request below.
        ASSERT_NE(cache.TextureAt(svg, 960, 640), nullptr);
        EXPECT_NE(cache.TextureAt(svg, 96, 64), nullptr);
    }
    EXPECT_EQ(KeptFiles().size(), 1u) << "the large raster only";
    const auto bytes = ReadWholeFile(std::filesystem::path(LANTERN_TEST_DATA_DIR) / svg);
    ASSERT_TRUE(bytes);
    SurfacePtr kept(raster_cache::Find(*bytes, {960}), SDL_FreeSurface);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    // A height of 0 lets SDL_image derive it from the picture's proportions, here 640. The call
    // leaves the stream open, so it is closed separately, and the stream reads straight from the
    // bytes, which must outlive it.
    SurfacePtr made(IMG_LoadSizedSVG_RW(rw, 960, 0), SDL_FreeSurface);
    SDL_RWclose(rw);
    EXPECT_TRUE(SamePixels(kept.get(), made.get()));
    {
        // A new cache holds no textures, as at the start of a run, while the kept file is still in
        // the data folder.
        TextureCache cache(renderer);
        EXPECT_NE(cache.TextureAt(svg, 960, 640), nullptr);
    }
    // The software renderer draws into the surface, so it is destroyed first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(screen);
    Storage::SetContentRoot(previousRoot);
    Resources::ClearCache();
}

}  // namespace
}  // namespace lantern
