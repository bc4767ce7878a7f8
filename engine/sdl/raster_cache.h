#pragma once
// Rasterised vector pictures kept in the data folder from one run to the next, so that
// a start does not rasterise the same picture at the same size again (the start menu's
// background alone takes tens of milliseconds at 1920×1080, reading it back a couple).
//
// A raster is found by the picture's bytes and the size it was made at: its file's name
// and header carry two hashes and the length of the bytes, and its width and height, so
// a changed picture or another size is never taken for it.  A file that is damaged, cut
// short or of another form is passed over (and made again).  Only large rasters are kept
// (a small one is made faster than it is read), and the folder stays under a bound: the
// least recently written files go first.  Files are written whole or not at all
// (atomic_write.h).  Safe from several threads at once.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace lantern::raster_cache {

// Rasters with fewer pixels than this, or more than that, are not kept.
constexpr int kSmallestPixels = 256 * 256;
constexpr int kLargestPixels = 3840 * 2160;
// The folder's bound in bytes.
constexpr std::uintmax_t kFolderBytes = std::uintmax_t{96} << 20;

// The folder the rasters are kept in: "Rasters" in the data folder.
std::filesystem::path Folder();

// What a raster was asked for: a width in pixels (the height following the picture's
// aspect), or 0 for the picture's own size.
struct Request {
    int width = 0;
};

// The raster of the picture `source` made for `request`, or null when none is kept (the
// caller frees it).
SDL_Surface* Find(std::string_view source, Request request);

// Keeps `raster`, made from `source` for `request`, for later runs; false when it is too
// small to keep or could not be written (nothing is logged: it is only made again).
// The folder is then trimmed to `folderBytes`.
bool Keep(std::string_view source, Request request, const SDL_Surface& raster,
          std::uintmax_t folderBytes = kFolderBytes);

}  // namespace lantern::raster_cache
