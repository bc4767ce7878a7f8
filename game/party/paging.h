#pragma once
// Page arithmetic shared by the tool list and the information list.  Pages may come
// from callers unchecked, so the sums are done in 64 bits.
#include <algorithm>
#include <cstdint>

namespace lantern {

// max(1, ceil(count / perPage)).
inline int32_t PageCount(std::size_t count, int32_t perPage) {
    const auto pages = (static_cast<int64_t>(count) + perPage - 1) / perPage;
    return static_cast<int32_t>(std::clamp<int64_t>(pages, 1, INT32_MAX));
}

// page modulo pages, always in [0, pages).
inline int32_t WrapPage(int64_t page, int32_t pages) {
    return static_cast<int32_t>(((page % pages) + pages) % pages);
}

}  // namespace lantern
