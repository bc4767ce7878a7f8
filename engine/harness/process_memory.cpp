#include "engine/harness/process_memory.h"

#include <unistd.h>

#include <fstream>

namespace lantern {

int64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    int64_t totalPages = 0, residentPages = 0;
    if (!(statm >> totalPages >> residentPages)) return -1;
    long pageSize = sysconf(_SC_PAGESIZE);
    return pageSize > 0 ? residentPages * pageSize : -1;
}

}  // namespace lantern
