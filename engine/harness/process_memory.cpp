/*
 * Takes two readings of this process's memory, resident pages from the kernel and live blocks from
 * glibc's allocator, each giving -1 when there is no figure.
 */
#include "engine/harness/process_memory.h"

#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <fstream>

namespace lantern {

int64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    int64_t totalPages = 0, residentPages = 0;
    if (!(statm >> totalPages >> residentPages)) return -1;
    long pageSize = sysconf(_SC_PAGESIZE);
    return pageSize > 0 ? residentPages * pageSize : -1;
}

int64_t HeapInUseBytes() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 info = mallinfo2();
    // Arena blocks plus separately mapped ones.
    return static_cast<int64_t>(info.uordblks + info.hblkhd);
#else
    return -1;
#endif
}

}  // namespace lantern
