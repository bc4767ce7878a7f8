// The browser's reduced-motion preference for the reader's comforts: the page reads
// prefers-reduced-motion at start and whenever it changes (web/lantern-page.js) and
// reports it here, on the main thread between frames.
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include "game/reading/reading_settings.h"

extern "C" EMSCRIPTEN_KEEPALIVE void lantern_web_set_prefers_reduced_motion(int prefers) {
    lantern::ReadingSettings::SetSystemPrefersReducedMotion(prefers != 0);
}
#endif  // __EMSCRIPTEN__
