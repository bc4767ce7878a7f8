/*
 * Checks UTF-8 text for blankness by decoding it code point by code point, stopping at the first
 * visible character.
 */
#include "engine/text/white_space.h"

#include <unicode/uchar.h>

#include "engine/text/utf.h"

namespace lantern {

bool IsWhiteSpace(char32_t codePoint) {
    return u_isUWhiteSpace(static_cast<UChar32>(codePoint));
}

bool IsBlank(std::string_view utf8) {
    for (size_t pos = 0; pos < utf8.size();) {
        if (!IsWhiteSpace(DecodeUtf8(utf8, pos))) return false;
    }
    return true;
}

}  // namespace lantern
