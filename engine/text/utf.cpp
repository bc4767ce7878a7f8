/*
 * Converts between UTF-8 and UTF-16 and maps UTF-16 positions onto UTF-8 bytes. UTF-8 is read
 * through DecodeUtf8, which advances the caller's offset by at least one byte per call, so the
 * loops end even on broken text. Because they share that decoder, the lengths and offsets counted
 * here agree with the string Utf8ToUtf16 builds.
 */
#include "engine/text/utf.h"

namespace lantern {
namespace {

constexpr bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}
constexpr bool IsSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}
constexpr size_t Utf16Units(char32_t c) {
    return c >= 0x10000 ? 2 : 1;
}

}  // namespace

// Needs pos < text.size(), as the first byte is read unchecked. For E4 BD A0 the value goes 0x4,
// 0x13D, 0x4F60, and pos ends three bytes on.
char32_t DecodeUtf8(std::string_view text, size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80) return lead;

    // The allowed range of the second byte rules out overlong forms, surrogates and
    // values past U+10FFFF in one check (the table of well-formed sequences).
    size_t trailing;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    char32_t value;
    // C0 and C1 are left out because they could only encode values below 0x80.
    if (lead >= 0xC2 && lead <= 0xDF) {
        trailing = 1;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        trailing = 2;
        value = lead & 0x0F;
        // E0 9F BF would be 0x7FF, which fits in two bytes; ED A0 80 would be 0xD800, the first
        // surrogate.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        trailing = 3;
        value = lead & 0x07;
        // F0 8F BF BF would be 0xFFFF, which fits in three bytes; F4 90 80 80 would be 0x110000,
        // past the last code point.
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return REPLACEMENT_CHARACTER;  // a stray continuation byte or an impossible lead
    }

    for (size_t i = 0; i < trailing; ++i) {
        if (pos >= text.size()) return REPLACEMENT_CHARACTER;
        const auto byte = static_cast<unsigned char>(text[pos]);
        const bool inRange = i == 0 ? (byte >= low && byte <= high) : IsContinuation(byte);
        // Leave the offending byte unread: it may start the next character.
        if (!inRange) return REPLACEMENT_CHARACTER;
        value = (value << 6) | (byte & 0x3F);
        ++pos;
    }
    return value;
}

void AppendUtf8(std::string& out, char32_t c) {
    // Replaced before the branches, so they see only values UTF-8 can encode.
    if (IsSurrogate(c) || c > 0x10FFFF) c = REPLACEMENT_CHARACTER;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    // Enough for any input: no sequence gives more units than it has bytes.
    out.reserve(utf8.size());
    for (size_t pos = 0; pos < utf8.size();) {
        const char32_t c = DecodeUtf8(utf8, pos);
        if (c >= 0x10000) {
            // U+1F600 leaves 0xF600 after the subtraction: the top bits 0x3D give D83D, the low
            // ten bits 0x200 give DE00.
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    // Three bytes per unit is the upper bound; a surrogate pair needs four for its two units.
    out.reserve(utf16.size() * 3);
    for (size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = utf16[i];
        const bool isHigh = c >= 0xD800 && c <= 0xDBFF;
        if (isHigh && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            // The ++i consumes the low half, so the loop does not visit it again.
            c = 0x10000 + ((c - 0xD800) << 10) + (utf16[++i] - 0xDC00);
        }
        AppendUtf8(out, c);  // a surrogate still alone here becomes U+FFFD
    }
    return out;
}

size_t Utf16Length(std::string_view utf8) {
    size_t units = 0;
    for (size_t pos = 0; pos < utf8.size();)
        units += Utf16Units(DecodeUtf8(utf8, pos));
    return units;
}

size_t Utf8OffsetOfUtf16Index(std::string_view utf8, size_t utf16Index) {
    size_t units = 0;
    size_t pos = 0;
    while (pos < utf8.size()) {
        size_t next = pos;
        const size_t width = Utf16Units(DecodeUtf8(utf8, next));
        // An index inside a surrogate pair rounds down to the start of that character: index 1 in
        // a text starting with U+1F600 returns 0. An index past the end returns the full size.
        if (units + width > utf16Index) break;
        units += width;
        pos = next;
    }
    return pos;
}

std::string_view Utf16Prefix(std::string_view utf8, size_t utf16Count) {
    return utf8.substr(0, Utf8OffsetOfUtf16Index(utf8, utf16Count));
}

std::string_view Utf16Substring(std::string_view utf8, size_t start, size_t utf16Count) {
    // A start past the end gives the text's size, which substr accepts, so the result is empty.
    const std::string_view rest = utf8.substr(Utf8OffsetOfUtf16Index(utf8, start));
    if (utf16Count == std::string_view::npos) return rest;
    return Utf16Prefix(rest, utf16Count);
}

}  // namespace lantern
