#include "game/authoring/sim_memory.h"

#include <cstddef>
#include <fstream>
#include <string>

// AddressSanitizer is on: gcc says so with __SANITIZE_ADDRESS__, clang through
// __has_feature.  Its allocator answers for the heap (mallinfo2 reads zeros under it).
#if defined(__SANITIZE_ADDRESS__)
#define LANTERN_ASAN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LANTERN_ASAN_HEAP 1
#endif
#endif

#if defined(LANTERN_ASAN_HEAP)
#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#else
// gcc 12 ships no allocator_interface.h, though its runtime has the call.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif
#else
#include <malloc.h>
#endif

namespace lantern {

int64_t LiveHeapBytes() {
#if defined(LANTERN_ASAN_HEAP)
    return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
#elif defined(__EMSCRIPTEN__)
    // emscripten's dlmalloc has only the older mallinfo.
    const struct mallinfo info = mallinfo();
    return static_cast<int64_t>(info.uordblks) + info.hblkhd;
#else
    const struct mallinfo2 info = mallinfo2();
    return static_cast<int64_t>(info.uordblks + info.hblkhd);
#endif
}

const char* LiveHeapMeasure() {
#if defined(LANTERN_ASAN_HEAP)
    return "ASan allocator";
#elif defined(__EMSCRIPTEN__)
    return "mallinfo";
#else
    return "mallinfo2";
#endif
}

int64_t PeakResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) != 0) continue;
        // "VmHWM:     123456 kB"
        const size_t digits = line.find_first_of("0123456789");
        if (digits == std::string::npos) return 0;
        return std::stoll(line.substr(digits)) * 1024;
    }
    return 0;
}

}  // namespace lantern
