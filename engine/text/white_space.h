#pragma once
// Unicode white space (the White_Space property): besides ASCII blanks, the ideographic
// space U+3000 the story indents with, no-break and thin spaces, line and paragraph
// separators.
#include <string_view>

namespace lantern {

bool IsWhiteSpace(char32_t codePoint);

// True when the UTF-8 text has nothing but white space (the empty text included).
bool IsBlank(std::string_view utf8);

}  // namespace lantern
