#pragma once
// The size a picture file declares, read from its first bytes without decoding it.  A
// decoder allocates width × height × 4 bytes before it looks at the pixels, so a file of
// a hundred bytes that claims 65535×65535 would stall the game and take gigabytes; the
// picture is refused on its declared size instead.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lantern {

// Pictures larger than this on either side are not decoded (the canvas is 1920×1080, so
// a picture four times as wide is already far beyond what the screen can show).
inline constexpr int MAX_PICTURE_SIDE = 8192;

struct PictureSize {
    double width = 0;
    double height = 0;
};

// The declared size of a PNG, JPEG or SVG (by its content, not its name): the header's
// size for PNG and JPEG; for SVG the root element's width and height in pixels (units
// converted at 96 dpi, the viewBox when they are missing).  None when the file cannot be
// read or does not say.
std::optional<PictureSize> ReadPictureSize(const std::filesystem::path& file);
// The same on bytes already in memory (the start of the file is enough for PNG and SVG).
std::optional<PictureSize> ReadPictureSizeFromBytes(std::string_view bytes);

// Why the picture `path` (its resource path, for the message) must not be decoded, or
// none when its declared size is within MAX_PICTURE_SIDE or unknown.
std::optional<std::string> OversizedPictureReason(const std::filesystem::path& file,
                                                  std::string_view path);

}  // namespace lantern
