#pragma once
// The story's own markup, used in event descriptions, outcome texts and option labels:
// text between two full-width yen signs (U+FFE5) shows bold brown, text between two
// asterisks orange.  Other rich-text tags pass through unchanged.
#include <string>
#include <string_view>

namespace lantern {

// Replaces each pair of marks by the matching colour tags.  A pair needs at least one
// character between its marks and does not nest; an unpaired mark stays as it is.
std::string ParseCustomMarkup(std::string_view text);

}  // namespace lantern
