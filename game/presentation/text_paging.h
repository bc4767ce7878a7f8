#pragma once
// Cutting a rich-text description into lines and pages.  Lengths are counted in
// visible UTF-16 code units: characters outside "<…>" tags.  Tags are never split and
// never closed or reopened at a line end, so a colour that spans lines simply goes on.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lantern {

inline constexpr int MAX_LINES_NO_OPTIONS = 6;    // lines per page of a description
inline constexpr int MAX_LINES_WITH_OPTIONS = 4;  // lines kept above the options
// Visible characters per line; the event panel's text column is sized from it.
inline constexpr int CHARS_PER_LINE = 33;

// Cuts one paragraph (no line feeds) into lines of at most `maxVisibleChars` visible
// characters.  An empty paragraph gives one empty line.
std::vector<std::string> SplitParagraphByVisibleChars(std::string_view paragraph,
                                                      int maxVisibleChars);

// Whether the code units start..end (inclusive) of the UTF-16 text leave a "<" open;
// a second "<" before a ">" counts as open at once.  False when end < start.
bool HasUnclosedTag(std::u16string_view text, std::ptrdiff_t start, std::ptrdiff_t end);

// Splits a text at every line feed into paragraphs, the paragraphs into lines, and the
// lines into pages of `maxLinesPerPage`.  With options, the last (up to) four lines are
// kept together as the final page, the one shown above the option buttons.  An empty
// text gives one empty page.
std::vector<std::string> SplitTextIntoPages(std::string_view fullText, int maxLinesPerPage,
                                            bool hasOptions);

// The lines joined by line feeds, without a trailing one.
std::string BuildPageText(const std::vector<std::string>& lines, size_t begin, size_t end);

}  // namespace lantern
