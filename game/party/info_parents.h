#pragma once
// The parent entries of the information view, built from the owned items, and the
// culture-aware order they are listed in.
#include <string>
#include <string_view>
#include <vector>

#include "game/story/info_data.h"

namespace lantern {

// Orders ids as a reader expects (ICU's root collation: letters before case, digits
// by value of each digit, lower case before upper case on a tie); ids the collation
// calls equal fall back to byte order, so the order is total and repeatable.
bool InfoIdLess(std::string_view a, std::string_view b);

// Every parentId of an owned item (other than empty or "0"), and every owned top-level
// item of category "Newspaper", "Diary" or "Random"; no duplicates; sorted by
// InfoIdLess.  Owned ids without a row are ignored.
std::vector<std::string> ParentIdsFromOwned(const std::vector<InfoItem>& table,
                                            const std::vector<std::string>& owned);

}  // namespace lantern
