#pragma once
// The most threads one parallel pass (the table reader, the picture rasteriser) runs on,
// the calling thread among them.  The web build starts its threads from a pool made
// when the page loads, sized from this (cmake/web_programs.cmake defines it there), so
// no pass may ask for more than the build promised.
#include <algorithm>
#include <cstddef>
#include <thread>

#ifndef LANTERN_MAX_HELPER_THREADS
#define LANTERN_MAX_HELPER_THREADS 8
#endif

namespace lantern {

inline constexpr std::size_t kMaxHelperThreads = LANTERN_MAX_HELPER_THREADS;
static_assert(kMaxHelperThreads >= 1, "a pass runs on its calling thread at least");

// The threads a pass over `work` items, each thread taking `perThread` at least, runs
// on: one at least, no more than the cores or kMaxHelperThreads.
inline std::size_t PassThreads(std::size_t work, std::size_t perThread = 1) {
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::clamp<std::size_t>(std::min(cores, work / std::max<std::size_t>(perThread, 1)), 1,
                                   kMaxHelperThreads);
}

}  // namespace lantern
