#pragma once
// The memory this process holds right now (its resident set), for runs that watch it
// over time; the peak of a run is FrameStats' business.
#include <cstdint>

namespace lantern {

// Resident bytes, read from /proc/self/statm; -1 where that cannot be read.
int64_t ResidentBytes();
// Bytes the C allocator has handed out and not had back (every arena, and the large
// blocks it maps on their own); -1 where the allocator does not say.  Set against the
// resident set, it tells a structure that grows from pages the allocator keeps.
int64_t HeapInUseBytes();

}  // namespace lantern
