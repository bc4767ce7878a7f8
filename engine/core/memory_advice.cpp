/*
 * Asks glibc to release free heap pages; elsewhere does nothing.
 */
#include "engine/core/memory_advice.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace lantern {

void ReturnFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace lantern
