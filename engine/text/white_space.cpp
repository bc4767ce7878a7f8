#include "engine/text/white_space.h"

#include "engine/text/utf.h"

namespace lantern {

// Unicode's White_Space code points.  The property has not changed since Unicode 6.3 and
// is small enough to spell out, so the web build, which has no ICU, answers the same as
// the desktop (a test checks the list against ICU's for every code point).
bool IsWhiteSpace(char32_t codePoint) {
    if (codePoint >= 0x09 && codePoint <= 0x0D) return true;
    if (codePoint >= 0x2000 && codePoint <= 0x200A) return true;
    switch (codePoint) {
        case 0x20:
        case 0x85:
        case 0xA0:
        case 0x1680:
        case 0x2028:
        case 0x2029:
        case 0x202F:
        case 0x205F:
        case 0x3000:
            return true;
        default:
            return false;
    }
}

bool IsBlank(std::string_view utf8) {
    for (size_t pos = 0; pos < utf8.size();) {
        if (!IsWhiteSpace(DecodeUtf8(utf8, pos))) return false;
    }
    return true;
}

}  // namespace lantern
