#pragma once
// Sorting text the way a reader expects (Unicode's root collation: digits by value of
// their characters, case and accents after letters, CJK in a stable order) instead of by
// UTF-8 bytes.
#include <string_view>

namespace lantern {

// A strict weak order on UTF-8 texts.  Texts the collation ranks equal, and every pair
// when the collator cannot be opened (logged once), are ordered by their bytes.
bool CollationLess(std::string_view a, std::string_view b);

}  // namespace lantern
