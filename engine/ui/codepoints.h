#pragma once
// Code point stepping for the label's parser and its visible-text view.  Kept local to
// the UI until the shared text helpers take it over.
#include <string>
#include <string_view>

namespace lantern::ui_text {

// Decodes the code point at `i` and moves `i` past it; a malformed byte reads as U+FFFD
// and is skipped alone, so bad input never stalls or overreads.
char32_t NextCodepoint(std::string_view text, std::size_t& i);
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace lantern::ui_text
