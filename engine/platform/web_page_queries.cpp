// What the web page may ask the running game, for its own tests and tools: where an
// element showing a text is, as fractions of the canvas (the page turns them into a tap
// of its own), and whether a label shows a text.  The same queries the scripted runs
// use (ui_query), so a browser test taps what a player would.
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/platform/screen.h"
#include "engine/ui/ui_query.h"

namespace {

// The centre of an active node into xy[0..1], as fractions of the canvas; 0 when the
// node is missing, inactive or has neither a rect nor a tap area.
int CentreOf(const lantern::Node* node, float* xy) {
    using namespace lantern;
    if (!node || !node->ActiveInHierarchy()) return 0;
    Vec2 at;
    if (!node || !ui_query::ScreenCenterOf(node, at)) return 0;
    if (Screen::SurfaceWidth() <= 0 || Screen::SurfaceHeight() <= 0) return 0;
    xy[0] = at.x / static_cast<float>(Screen::SurfaceWidth());
    xy[1] = at.y / static_cast<float>(Screen::SurfaceHeight());
    return 1;
}

}  // namespace

extern "C" {

// The top-most clickable element showing `text` (tap-text in a script).
EMSCRIPTEN_KEEPALIVE int lantern_web_find_clickable(const char* text, float* xy) {
    return CentreOf(lantern::ui_query::FindClickableShowing(text), xy);
}

// The node at a path such as "WorldMap/灯笼铺" (tap-node in a script).
EMSCRIPTEN_KEEPALIVE int lantern_web_find_node(const char* path, float* xy) {
    lantern::Runtime* runtime = lantern::Runtime::Current();
    return CentreOf(runtime ? runtime->FindNode(path) : nullptr, xy);
}

// 1 when an active label shows `text`.
EMSCRIPTEN_KEEPALIVE int lantern_web_text_showing(const char* text) {
    return lantern::ui_query::FindLabelShowing(text) ? 1 : 0;
}

}  // extern "C"
#endif  // __EMSCRIPTEN__
