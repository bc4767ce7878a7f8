#pragma once
// Where a wrapped line of Chinese (or mixed) text may not be cut: closing punctuation
// never begins a line ("，" alone at the left edge reads as a slip), and an opening
// bracket or quote never ends one.
namespace lantern {

// Closing marks: ，。、；：？！ and their half-width forms, closing brackets and quotes,
// the ellipsis, the middle dot.
bool CannotStartLine(char32_t codepoint);
// Opening brackets and quotes.
bool CannotEndLine(char32_t codepoint);

}  // namespace lantern
