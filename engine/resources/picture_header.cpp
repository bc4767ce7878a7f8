#include "engine/resources/picture_header.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>

#include "engine/text/floating_text.h"
#include "engine/text/format.h"

namespace lantern {
namespace {

// PNG and SVG say their size in the first few hundred bytes; an SVG's root element may
// follow a long comment or doctype, so a little more is read.
constexpr std::size_t HEAD_BYTES = 64 * 1024;

uint32_t BigEndian32(std::string_view b, std::size_t at) {
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
           (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
}

bool IsPng(std::string_view b) {
    return b.starts_with(std::string_view("\x89PNG\r\n\x1a\n", 8));
}
bool IsJpeg(std::string_view b) {
    return b.size() >= 3 && uint8_t(b[0]) == 0xFF && uint8_t(b[1]) == 0xD8 && uint8_t(b[2]) == 0xFF;
}

// The first chunk of a PNG is IHDR: length, "IHDR", width, height (big-endian).
std::optional<PictureSize> PngSize(std::string_view b) {
    if (b.size() < 24 || b.substr(12, 4) != "IHDR") return std::nullopt;
    return PictureSize{double(BigEndian32(b, 16)), double(BigEndian32(b, 20))};
}

// JPEG: walk the marker segments up to a start-of-frame, whose body holds the sample
// precision, then height and width.  `read(at, count)` gives the file's bytes there.
template <typename Read>
std::optional<PictureSize> JpegSize(Read read) {
    std::size_t at = 2;  // after the start-of-image marker
    for (int segments = 0; segments < 4096; ++segments) {
        const std::string marker = read(at, 4);
        if (marker.size() < 2 || uint8_t(marker[0]) != 0xFF) return std::nullopt;
        const uint8_t type = uint8_t(marker[1]);
        if (type == 0xFF) {  // fill byte before a marker
            at += 1;
            continue;
        }
        if (type == 0xD8 || type == 0x01 || (type >= 0xD0 && type <= 0xD7)) {
            at += 2;  // markers without a body
            continue;
        }
        if (marker.size() < 4 || type == 0xD9 || type == 0xDA) return std::nullopt;
        const std::size_t length = (std::size_t(uint8_t(marker[2])) << 8) | uint8_t(marker[3]);
        const bool frame =
            type >= 0xC0 && type <= 0xCF && type != 0xC4 && type != 0xC8 && type != 0xCC;
        if (frame) {
            const std::string body = read(at + 4, 5);
            if (body.size() < 5) return std::nullopt;
            const double height = (uint8_t(body[1]) << 8) | uint8_t(body[2]);
            const double width = (uint8_t(body[3]) << 8) | uint8_t(body[4]);
            return PictureSize{width, height};
        }
        if (length < 2) return std::nullopt;
        at += 2 + length;
    }
    return std::nullopt;
}

// The value of attribute `name` in the tag text, or none.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos;
         at = tag.find(name, at + 1)) {
        const bool starts = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\t' ||
                                       tag[at - 1] == '\n' || tag[at - 1] == '\r');
        std::size_t i = at + name.size();
        while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t' || tag[i] == '\n'))
            ++i;
        if (!starts || i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t' || tag[i] == '\n'))
            ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return std::nullopt;
        const std::size_t end = tag.find(tag[i], i + 1);
        if (end == std::string_view::npos) return std::nullopt;
        return tag.substr(i + 1, end - i - 1);
    }
    return std::nullopt;
}

std::string_view SkipSpace(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' ||
                             text.front() == '\r' || text.front() == ','))
        text.remove_prefix(1);
    return text;
}

// A number at the start of `text`, which is advanced past it.
std::optional<double> TakeNumber(std::string_view& text) {
    text = SkipSpace(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = ReadFloating(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || !std::isfinite(value)) return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

// An SVG length in pixels at 96 dpi; none for relative units (%, em), which say nothing
// about the size on their own.
std::optional<double> LengthInPixels(std::string_view text) {
    const std::optional<double> number = TakeNumber(text);
    if (!number) return std::nullopt;
    struct Unit {
        std::string_view name;
        double pixels;
    };
    constexpr std::array<Unit, 7> units{{{"", 1},
                                         {"px", 1},
                                         {"pt", 96.0 / 72},
                                         {"pc", 16},
                                         {"mm", 96 / 25.4},
                                         {"cm", 96 / 2.54},
                                         {"in", 96}}};
    const std::string_view unit = SkipSpace(text);
    for (const Unit& u : units) {
        if (unit == u.name) return *number * u.pixels;
    }
    return std::nullopt;
}

std::optional<PictureSize> SvgSize(std::string_view b) {
    std::size_t at = 0;
    while ((at = b.find("<svg", at)) != std::string_view::npos) {
        const char next = at + 4 < b.size() ? b[at + 4] : '\0';
        if (next == ' ' || next == '\t' || next == '\n' || next == '\r' || next == '>') break;
        at += 4;
    }
    if (at == std::string_view::npos) return std::nullopt;
    const std::size_t close = b.find('>', at);
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view tag = b.substr(at, close - at);

    std::optional<double> width, height;
    if (auto w = Attribute(tag, "width")) width = LengthInPixels(*w);
    if (auto h = Attribute(tag, "height")) height = LengthInPixels(*h);
    if (auto box = Attribute(tag, "viewBox"); box && (!width || !height)) {
        std::string_view numbers = *box;
        const auto x = TakeNumber(numbers), y = TakeNumber(numbers);
        const auto w = TakeNumber(numbers), h = TakeNumber(numbers);
        if (x && y && w && h) {
            if (!width) width = *w;
            if (!height) height = *h;
        }
    }
    if (!width && !height) return std::nullopt;
    return PictureSize{width.value_or(0), height.value_or(0)};
}

}  // namespace

std::optional<PictureSize> ReadPictureSizeFromBytes(std::string_view bytes) {
    if (IsPng(bytes)) return PngSize(bytes);
    if (IsJpeg(bytes)) {
        return JpegSize([bytes](std::size_t at, std::size_t count) {
            return at < bytes.size() ? std::string(bytes.substr(at, count)) : std::string();
        });
    }
    return SvgSize(bytes);
}

std::optional<PictureSize> ReadPictureSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string head(HEAD_BYTES, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    if (!IsJpeg(head)) return ReadPictureSizeFromBytes(head);
    // A JPEG's frame header may sit behind large metadata segments: seek to each one.
    in.clear();
    return JpegSize([&in](std::size_t at, std::size_t count) {
        std::string part(count, '\0');
        in.clear();
        in.seekg(static_cast<std::streamoff>(at));
        in.read(part.data(), static_cast<std::streamsize>(count));
        part.resize(in ? count
                       : static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
        return part;
    });
}

std::optional<std::string> OversizedPictureReason(const std::filesystem::path& file,
                                                  std::string_view path) {
    const std::optional<PictureSize> size = ReadPictureSize(file);
    if (!size) return std::nullopt;
    // NaN cannot come out of the readers, but a comparison that fails on it must not pass.
    const bool fits = size->width <= MAX_PICTURE_SIDE && size->height <= MAX_PICTURE_SIDE;
    if (fits) return std::nullopt;
    return FormatText("Picture \"{0}\" declares {1}×{2} pixels, more than {3} a side; not drawn",
                      path, size->width, size->height, MAX_PICTURE_SIDE);
}

}  // namespace lantern
