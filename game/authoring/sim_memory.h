#pragma once
// How much memory this process uses, for the simulator's flat-memory check.  Under
// AddressSanitizer the allocator's own count of bytes handed out and not freed (its
// quarantine and shadow excluded); otherwise glibc's live heap (mallinfo2: bytes in
// use in every arena plus mapped blocks).  The peak resident set comes from the kernel.
#include <cstdint>

namespace lantern {

// Bytes of heap in use now.
int64_t LiveHeapBytes();
// What LiveHeapBytes counts: "ASan allocator" or "mallinfo2".
const char* LiveHeapMeasure();
// The process's peak resident set (VmHWM in /proc/self/status), 0 when unknown.
int64_t PeakResidentBytes();

}  // namespace lantern
