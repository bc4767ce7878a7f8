#pragma once
// Hints to the memory allocator about large releases.
//
// Huge pages (madvise(MADV_HUGEPAGE)) were tried behind the story's large buffers (the
// tables' text, the parser's tape, the rows) and dropped: they saved a few milliseconds
// at the median of a cold load and made the slowest loads slower by tens, when the
// system is slow to find free 2 MB pages (see docs/performance.md).
#include <cstddef>

namespace lantern {

// Gives the pages of memory freed since back to the system.  The allocator keeps freed
// memory for reuse, but a big release (a scene's pictures, tens of megabytes) is often
// not reused: the next scene's pictures are rasterised on other threads, in other
// arenas, and the freed pages would stay resident for the rest of the run.  A few
// milliseconds; for the moments after such a release, not for every frame.
void ReturnFreedMemory();

}  // namespace lantern
