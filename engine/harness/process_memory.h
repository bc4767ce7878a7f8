#pragma once
// The memory this process holds right now (its resident set), for runs that watch it
// over time; the peak of a run is FrameStats' business.
#include <cstdint>

namespace lantern {

// Resident bytes, read from /proc/self/statm; -1 where that cannot be read.
int64_t ResidentBytes();

}  // namespace lantern
