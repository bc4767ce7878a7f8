#pragma once
// Counts heap allocations, so a benchmark can show that a steady-state frame makes
// none.  It replaces the global operator new and delete: include it in one source
// file of a benchmark executable only.
#include <atomic>
#include <cstdlib>
#include <new>

namespace lantern::bench {
inline std::atomic<long> allocations{0};
inline long AllocationCount() {
    return allocations.load(std::memory_order_relaxed);
}
}  // namespace lantern::bench

// new and delete here pair malloc with free, which GCC cannot see through.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    lantern::bench::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
