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

ComponentKind::Answer ComponentKind::Learn(std::size_t id, bool is) {
    if (id >= answers_.size()) answers_.resize(id + 1, Answer::Unknown);
    answers_[id] = is ? Answer::Yes : Answer::No;
    return answers_[id];
}

}  // namespace lantern
