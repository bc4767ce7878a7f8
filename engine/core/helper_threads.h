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

// Whether this build can start threads at all.  The web build without them (for hosts
// that cannot send COOP/COEP) runs what would go to a thread on the thread that asks:
// the passes, the packaged reads, the save writer, the ad network's reports.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

// The threads a pass over `work` items, each thread taking `perThread` at least, runs
// on: one at least, no more than the cores or kMaxHelperThreads (one without threads).
inline std::size_t PassThreads(std::size_t work, std::size_t perThread = 1) {
    if constexpr (!kThreadsAvailable) return 1;
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::clamp<std::size_t>(std::min(cores, work / std::max<std::size_t>(perThread, 1)), 1,
                                   kMaxHelperThreads);
}

}  // namespace lantern
