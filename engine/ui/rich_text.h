#pragma once
// Rich-text markup of labels: <color=#RRGGBB>, <color=#RRGGBBAA>, <b>, <size=N> and
// their closing tags, nested freely.  A tag the parser does not know (or a malformed
// one) stays in the text as plain characters, as rich-text labels usually behave.
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace lantern {

// The largest size a <size=…> tag may give, in canvas units: the reference screen's
// height.  A tag asking for more (or for no finite size) is malformed.
inline constexpr float MAX_RICH_TEXT_SIZE = 1080;

struct RichChar {
    char32_t codepoint = 0;
    float size = 0;         // font size in canvas units
    Color color;            // meaningful only when hasColor
    bool hasColor = false;  // false: drawn in the label's own colour
    bool bold = false;
};

// Appends the characters of `text` to `out` (cleared first), tags removed.  Reusing
// `out` reuses its storage.
void ParseRichText(std::string_view text, float baseSize, std::vector<RichChar>& out);

// Reads "#RGB", "#RRGGBB" or "#RRGGBBAA"; false for anything else.
bool ParseHexColor(std::string_view text, Color& out);

}  // namespace lantern
