/*
 * Stores pictures as raw pixel files and reads them back in a later run. Keep packs a header and
 * the rows into one buffer, writes it to the file FileFor names, then has Trim bring the folder
 * under its bound. Find builds the same header from the source bytes and the request, opens the
 * file of that name and returns a surface only if header and length both agree. The two must
 * therefore share one layout, and a mismatch simply counts as nothing kept.
 */
#include "engine/sdl/raster_cache.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/storage/atomic_write.h"
#include "engine/storage/storage.h"

namespace lantern::raster_cache {
namespace {

constexpr char kMagic[8] = {'L', 'R', 'A', 'S', 'T', 'E', 'R', '1'};

// Written and read as it lies in memory: 8 + 3 × 8 + 4 × 4 = 48 bytes, with no padding between
// members. A change of layout needs a new kMagic, or older files would be misread.
struct Header {
    char magic[8];
    std::uint64_t firstHash;   // std::hash of the picture's bytes
    std::uint64_t secondHash;  // FNV-1a of the same bytes
    std::uint64_t length;      // of the bytes
    std::int32_t requestWidth;
    std::int32_t width;  // of the raster
    std::int32_t height;
    std::uint32_t format;  // SDL_PixelFormatEnum of the rows that follow, 4 bytes a pixel
};

// The byte is taken as unsigned, so values from 128 up are not sign-extended into the high bits;
// the product wraps at 64 bits.
std::uint64_t Fnv1a(std::string_view bytes) {
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Fills only what the source and request determine; width, height and format stay zero until Keep
// sets them.
Header HeaderFor(std::string_view source, Request request) {
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.firstHash = std::hash<std::string_view>{}(source);
    header.secondHash = Fnv1a(source);
    header.length = source.size();
    header.requestWidth = request.width;
    return header;
}

// Hash 0x2a at width 640 gives "000000000000002a-640.raster". Sources that share the first hash
// share a name too, and Find tells them apart by the second hash and the length.
std::filesystem::path FileFor(const Header& header) {
    return Folder() / fmt::format("{:016x}-{}.raster", header.firstHash, header.requestWidth);
}

// Rows are stored at 4 bytes a pixel without a palette, so an indexed format could not be
// restored.
bool Keeps(std::uint32_t format) {
    return SDL_BYTESPERPIXEL(format) == 4 && !SDL_ISPIXELFORMAT_INDEXED(format);
}

// Removes the least recently written rasters while the folder holds more than its bound.
void Trim(std::uintmax_t folderBytes) {
    struct Kept {
        std::filesystem::path path;
        std::filesystem::file_time_type written;
        std::uintmax_t bytes;
    };
    std::vector<Kept> kept;
    std::uintmax_t total = 0;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(Folder(), error)) {
        if (item.path().extension() != ".raster") continue;
        std::error_code ignored;
        const std::uintmax_t bytes = item.file_size(ignored);
        if (ignored) continue;
        kept.push_back({item.path(), item.last_write_time(ignored), bytes});
        total += bytes;
    }
    // Ordered by time of writing; a read by Find does not make a file younger.
    std::sort(kept.begin(), kept.end(),
              [](const Kept& a, const Kept& b) { return a.written < b.written; });
    for (const Kept& file : kept) {
        if (total <= folderBytes) break;
        std::error_code ignored;
        // A file that cannot be removed still counts, so the loop goes on to the next. With a
        // bound of 96, three files of 40 total 120, and removing the oldest leaves 80.
        if (std::filesystem::remove(file.path, ignored)) total -= file.bytes;
    }
}

}  // namespace

std::filesystem::path Folder() {
    return Storage::DataDirPath() / "Rasters";
}

SDL_Surface* Find(std::string_view source, Request request) {
    const Header wanted = HeaderFor(source, request);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(FileFor(wanted).c_str(), "rb"),
                                                         std::fclose);
    if (!file) return nullptr;
    Header header{};
    if (std::fread(&header, sizeof header, 1, file.get()) != 1) return nullptr;
    // The name covers only the first hash and the width, so everything is compared here. The
    // dimensions are limited before they decide how much memory is allocated.
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 ||
        header.firstHash != wanted.firstHash || header.secondHash != wanted.secondHash ||
        header.length != wanted.length || header.requestWidth != wanted.requestWidth ||
        header.width <= 0 || header.height <= 0 || header.width > 16384 || header.height > 16384 ||
        !Keeps(header.format))
        return nullptr;
    const int width = header.width, height = header.height;
    SDL_Surface* raster = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, header.format);
    if (!raster) return nullptr;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    auto* pixels = static_cast<unsigned char*>(raster->pixels);
    for (int y = 0; y < height; ++y) {
        // Read row by row because the surface's pitch may be larger than width × 4, while the file
        // has no gaps.
        if (std::fread(pixels + static_cast<std::size_t>(y) * raster->pitch, row, 1, file.get()) !=
            1) {
            SDL_FreeSurface(raster);  // cut short
            return nullptr;
        }
    }
    // Anything after the rows means the file is not what its header says.
    if (std::fgetc(file.get()) != EOF) {
        SDL_FreeSurface(raster);
        return nullptr;
    }
    return raster;
}

bool Keep(std::string_view source, Request request, const SDL_Surface& raster,
          std::uintmax_t folderBytes) {
    // A raster of 256×256 is 65536 pixels and is kept; one of 256×255 is refused.
    const long count = static_cast<long>(raster.w) * raster.h;
    if (count < kSmallestPixels || count > kLargestPixels || !raster.format ||
        !Keeps(raster.format->format))
        return false;
    Header header = HeaderFor(source, request);
    header.width = raster.w;
    header.height = raster.h;
    header.format = raster.format->format;
    const std::size_t row = static_cast<std::size_t>(raster.w) * 4;
    // For 1920×1080 this is 48 + 7680 × 1080 = 8294448 bytes. Padding at the row ends is left out,
    // as Find expects.
    std::string bytes(sizeof header + row * static_cast<std::size_t>(raster.h), '\0');
    std::memcpy(bytes.data(), &header, sizeof header);
    const auto* pixels = static_cast<const unsigned char*>(raster.pixels);
    for (int y = 0; y < raster.h; ++y)
        std::memcpy(bytes.data() + sizeof header + row * static_cast<std::size_t>(y),
                    pixels + static_cast<std::size_t>(y) * raster.pitch, row);
    std::error_code error;
    std::filesystem::create_directories(Folder(), error);
    if (error || !AtomicWrite(FileFor(header), bytes).ok) return false;
    // Trimmed after the write so the new file counts towards the bound; a bound smaller than that
    // file can remove it as well, and the result is still true.
    Trim(folderBytes);
    return true;
}

}  // namespace lantern::raster_cache
