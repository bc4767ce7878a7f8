#pragma once
// UTF-8 text and the UTF-16 code units the game counts characters in (line lengths,
// visible-character limits, the save scrambling).  Invalid input never crashes: each
// ill-formed byte sequence reads as one U+FFFD, as the Unicode standard recommends.
#include <cstddef>
#include <string>
#include <string_view>

namespace lantern {

inline constexpr char32_t REPLACEMENT_CHARACTER = U'\uFFFD';

// Decodes the code point starting at byte offset pos and moves pos past it.  pos must be
// below text.size().
char32_t DecodeUtf8(std::string_view text, size_t& pos);
// Appends the UTF-8 form of a code point; surrogates and values past U+10FFFF append U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);

std::u16string Utf8ToUtf16(std::string_view utf8);
// A lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);

// The number of UTF-16 code units of the text (an emoji counts 2, 中 counts 1).
size_t Utf16Length(std::string_view utf8);

// The byte offset of UTF-16 code unit index utf16Index.  An index inside a surrogate pair
// rounds down to the start of its code point (a cut never splits one); an index past the
// end gives utf8.size().
size_t Utf8OffsetOfUtf16Index(std::string_view utf8, size_t utf16Index);

// The text of the first utf16Count code units (fewer when that would split a code point).
std::string_view Utf16Prefix(std::string_view utf8, size_t utf16Count);
// The text from code unit start, utf16Count code units long (to the end by default).
std::string_view Utf16Substring(std::string_view utf8, size_t start,
                                size_t utf16Count = std::string_view::npos);

}  // namespace lantern
