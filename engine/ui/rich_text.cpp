/*
 * Turns marked-up text into a flat list of styled characters in one pass. At each '<'
 * ParseRichText offers the tag to ApplyTag, which either updates the running style, and the tag is
 * dropped, or refuses it, and the '<' goes out as a plain character. Every character emitted
 * copies the style in force at that point. Values are parsed before anything is pushed, so a
 * refused tag leaves the style unchanged.
 */
#include "engine/ui/rich_text.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/text/utf.h"

namespace lantern {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

bool ParseSize(std::string_view v, float current, float& out) {
    v = Unquote(v);
    bool percent = !v.empty() && v.back() == '%';
    if (percent) v.remove_suffix(1);
    if (v.size() >= 2 && v.substr(v.size() - 2) == "px") v.remove_suffix(2);
    if (v.empty()) return false;
    bool relative = v.front() == '+' || v.front() == '-';
    // strtof needs a terminated string, which a string_view does not promise, hence the copy.
    std::string number(v.substr(v.front() == '+' ? 1 : 0));
    char* end = nullptr;
    float value = std::strtof(number.c_str(), &end);
    // The number must use up the whole string, so "12abc" is refused.
    if (end != number.c_str() + number.size()) return false;
    // With a current size of 30, "150%" gives 45, "+10" gives 40, "-10" gives 20 and "24" gives
    // 24.
    out = percent ? current * value / 100.0f : relative ? current + value : value;
    // "inf", "1e39" or percentages of percentages would reach the renderer as a glyph
    // size it cannot round to pixels; no glyph is drawn larger than the reference screen.
    return std::isfinite(out) && out > 0 && out <= MAX_RICH_TEXT_SIZE;
}

// The running style: stacks, so nested tags close back to the enclosing style.
struct StyleState {
    std::vector<Color> colors;
    // Holds resolved sizes, not the tag's text, so a nested "+10" adds to the size around it: 30,
    // 40, 50.
    std::vector<float> sizes;
    int boldDepth = 0;
};

// Applies the tag between the angle brackets; false when it is not one we know.
bool ApplyTag(std::string_view tag, float baseSize, StyleState& s) {
    if (tag == "b") return ++s.boldDepth, true;
    if (tag == "/b") {
        // A closing tag with nothing open changes nothing but still counts as a tag, so it
        // vanishes from the text.
        if (s.boldDepth > 0) --s.boldDepth;
        return true;
    }
    if (tag == "/color") {
        if (!s.colors.empty()) s.colors.pop_back();
        return true;
    }
    if (tag == "/size") {
        if (!s.sizes.empty()) s.sizes.pop_back();
        return true;
    }
    if (tag.starts_with("color=")) {
        Color c;
        if (!ParseHexColor(Unquote(tag.substr(6)), c)) return false;
        s.colors.push_back(c);
        return true;
    }
    if (tag.starts_with("size=")) {
        float current = s.sizes.empty() ? baseSize : s.sizes.back();
        float size = 0;
        if (!ParseSize(tag.substr(5), current, size)) return false;
        s.sizes.push_back(size);
        return true;
    }
    return false;
}
}  // namespace

bool ParseHexColor(std::string_view text, Color& out) {
    if (text.empty() || text.front() != '#') return false;
    text.remove_prefix(1);
    // This check also keeps the loop below within the eight entries of digits.
    if (text.size() != 3 && text.size() != 6 && text.size() != 8) return false;
    int digits[8] = {};
    for (std::size_t i = 0; i < text.size(); ++i) {
        digits[i] = HexDigit(text[i]);
        if (digits[i] < 0) return false;
    }
    auto channel = [&](int k) {
        // Times 17 repeats the hex digit: 8 becomes 136, which is 0x88, and f becomes 255.
        if (text.size() == 3) return static_cast<uint8_t>(digits[k] * 17);
        return static_cast<uint8_t>(digits[2 * k] * 16 + digits[2 * k + 1]);
    };
    uint8_t alpha = text.size() == 8 ? channel(3) : 255;
    out = Color::FromRgba8(channel(0), channel(1), channel(2), alpha);
    return true;
}

void ParseRichText(std::string_view text, float baseSize, std::vector<RichChar>& out) {
    out.clear();
    StyleState style;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            // A tag runs to the next '>', unless another '<' comes first.
            std::size_t close = text.find_first_of("<>", i + 1);
            // In "a < b <b>c" the search from the first '<' meets the second one, so the first
            // stays text and the second opens the tag.
            if (close != std::string_view::npos && text[close] == '>' &&
                ApplyTag(text.substr(i + 1, close - i - 1), baseSize, style)) {
                i = close + 1;
                continue;
            }
        }
        RichChar ch;
        // DecodeUtf8 has to move i past the character it reads, as nothing else advances the loop
        // on this path.
        ch.codepoint = DecodeUtf8(text, i);
        ch.size = style.sizes.empty() ? baseSize : style.sizes.back();
        ch.bold = style.boldDepth > 0;
        if (!style.colors.empty()) {
            ch.color = style.colors.back();
            ch.hasColor = true;
        }
        out.push_back(ch);
    }
}

}  // namespace lantern
