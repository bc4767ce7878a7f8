// The web build's collation: the browser's (or node's) Intl.Collator for the root
// locale, which is ICU's root collation as the desktop build uses it.
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include "engine/text/collation.h"

namespace lantern {
namespace {

// -1, 0 or 1; the collator is made once per JavaScript context (each thread has its own).
EM_JS(int, lantern_collate_utf8, (const char* a, int aLength, const char* b, int bLength), {
    if (!Module.lanternCollator) Module.lanternCollator = new Intl.Collator("und");
    const order =
        Module.lanternCollator.compare(UTF8ToString(a, aLength), UTF8ToString(b, bLength));
    return order < 0 ? -1 : order > 0 ? 1 : 0;
});

}  // namespace

bool CollationLess(std::string_view a, std::string_view b) {
    const int order = lantern_collate_utf8(a.data(), static_cast<int>(a.size()), b.data(),
                                           static_cast<int>(b.size()));
    if (order != 0) return order < 0;
    return a < b;
}

}  // namespace lantern
#endif  // __EMSCRIPTEN__
