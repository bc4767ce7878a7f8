#include "engine/core/component_kind.h"

#include <atomic>

namespace lantern {

namespace component_kind_detail {
int NextQueryId() {
    // Atomic, since two threads may each ask for a type for the first time.
    static std::atomic<int> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace component_kind_detail

}  // namespace lantern
