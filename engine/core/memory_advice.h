#pragma once
// Hints to the kernel about large buffers.  A table of tens of megabytes is read into
// freshly allocated memory, and with 4 KB pages every page costs a fault of its own when
// it is first written: tens of thousands of faults, a good part of a story's load time.
// Backed by 2 MB pages, the same buffer takes a few dozen.
#include <cstddef>

namespace lantern {

// Asks for huge pages behind [data, data + size), where the system offers them on
// request (Linux transparent huge pages in "madvise" or "always" mode).  Only the whole
// 2 MB pages inside the range are advised, so neighbouring allocations are untouched.
// Call it before the buffer is first written.  A hint only: what the memory holds, and
// whether the call works at all, makes no difference to the caller.
void AdviseHugePages(const void* data, std::size_t size);

// Gives the pages of memory freed since back to the system.  The allocator keeps freed
// memory for reuse, but a big release (a scene's pictures, tens of megabytes) is often
// not reused: the next scene's pictures are rasterised on other threads, in other
// arenas, and the freed pages would stay resident for the rest of the run.  A few
// milliseconds; for the moments after such a release, not for every frame.
void ReturnFreedMemory();

// Buffers smaller than this are not worth advising.
inline constexpr std::size_t HUGE_PAGE_ADVICE_MIN = std::size_t(4) << 20;

}  // namespace lantern
