#pragma once
// Where a line of Chinese (or mixed) text may be cut, one rule set for every text that
// wraps: the labels, which carry characters down to the next line, and the event panel,
// which may also hang one mark in the margin.  Closing punctuation never begins a line
// ("，" alone at the left edge reads as a slip), an opening bracket or quote never ends
// one, the two halves of "——" and "……" stay together, and a Latin word or number is not
// cut in two.
namespace lantern {

// Closing marks: ，。、；：？！ and their half-width forms, closing brackets and quotes,
// the ellipsis, the middle dot, the hyphen.
bool CannotStartLine(char32_t codepoint);
// Opening brackets and quotes.
bool CannotEndLine(char32_t codepoint);
// The dashes and ellipses that are written doubled and read as one mark ("——", "……").
bool IsDoubledMark(char32_t codepoint);
// Whether one line may end with `before` and the next begin with `after`.
bool CanBreakBetween(char32_t before, char32_t after);
// The same without the rule for Latin words: the fallback where a word is too long to go
// down whole, which may be cut, while the marks still keep their places.
bool CanBreakBetweenIgnoringWords(char32_t before, char32_t after);
// Whether the character may stand in the margin past a full line instead of beginning
// the next one: a single closing mark (a doubled one would hang half of itself) or a
// space, which shows as nothing there.
bool MayHangInMargin(char32_t codepoint);

}  // namespace lantern
