#pragma once
// Cutting a rich-text description into lines and pages.  Lengths are counted in
// visible UTF-16 code units: characters outside "<…>" tags.  Tags are never split and
// never closed or reopened at a line end, so a colour that spans lines simply goes on.
// A line is cut after a full measure, unless the line-break rules of
// engine/text/line_break_rules.h forbid the cut there: then a single closing mark hangs
// in the margin, or the line gives its last characters to the next.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lantern {

inline constexpr int MAX_LINES_NO_OPTIONS = 6;    // lines per page of a description
inline constexpr int MAX_LINES_WITH_OPTIONS = 4;  // lines kept above the options
// Visible characters per line; the event panel's text column is sized from it.
inline constexpr int CHARS_PER_LINE = 33;
// How far a line may reach past the measure: one closing mark hung in the margin.  The
// text column leaves room for it.
inline constexpr int MAX_HANGING_UNITS = 1;
// The sizes the panel sets its lines in: the text, and the outcome lines under it.  A
// page is as tall as its lines of text; outcome lines, set smaller, take their share.
inline constexpr int DESCRIPTION_FONT_SIZE = 42;
inline constexpr int OUTCOME_LINE_FONT_SIZE = 35;

// Cuts one paragraph (no line feeds) into lines of `maxVisibleChars` visible characters,
// one more where a mark hangs and up to three fewer where characters are carried down.
// An empty paragraph gives one empty line.
std::vector<std::string> SplitParagraphByVisibleChars(std::string_view paragraph,
                                                      int maxVisibleChars);

// Whether the code units start..end (inclusive) of the UTF-16 text leave a "<" open;
// a second "<" before a ">" counts as open at once.  False when end < start.
bool HasUnclosedTag(std::u16string_view text, std::ptrdiff_t start, std::ptrdiff_t end);

// Splits a text at every line feed into paragraphs, the paragraphs into lines, and the
// lines into pages of `maxLinesPerPage`.  With options, the last (up to) four lines are
// kept together as the final page, the one shown above the option buttons.  Without,
// the outcome lines under a text (IsOutcomeLine) fill a page by their height, so a page
// of several takes one more than its count; and they never open a page: when a page
// would begin with one, the last line of text on the page before goes over with them.
// An empty text gives one empty page.
// `charsPerLine` and `linesWithOptions` are the measure of the default text size; a
// larger size fits fewer of each.
std::vector<std::string> SplitTextIntoPages(std::string_view fullText, int maxLinesPerPage,
                                            bool hasOptions, int charsPerLine = CHARS_PER_LINE,
                                            int linesWithOptions = MAX_LINES_WITH_OPTIONS);

// A line that reports an outcome under a text ("获得信息", "扣除心力-3"): a paragraph
// set in the outcome lines' look.
bool IsOutcomeLine(std::string_view line);

// The lines joined by line feeds, without a trailing one.
std::string BuildPageText(const std::vector<std::string>& lines, size_t begin, size_t end);

}  // namespace lantern
