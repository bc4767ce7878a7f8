#include "engine/storage/web_persistence.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace lantern {

void RequestPersistence() {
#ifdef __EMSCRIPTEN__
    // The page's shell (web/index.html) installs Module.lanternPersist; node builds
    // write the real file system and have none.
    MAIN_THREAD_ASYNC_EM_ASM({
        if (Module.lanternPersist) Module.lanternPersist();
    });
#endif
}

}  // namespace lantern
