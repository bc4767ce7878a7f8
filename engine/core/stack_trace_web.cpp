// The web build's stack traces: the browser's (or node's) own, innermost first, through
// emscripten; wasm frames carry the function names the build keeps.
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <string>
#include <vector>

#include "engine/core/stack_trace.h"

namespace lantern {

std::string CaptureStackTrace(std::string_view dropLeading) {
    // The JavaScript stack names the wasm functions too, and needs no source map.
    const int flags = EM_LOG_JS_STACK | EM_LOG_NO_PATHS;
    const int size = emscripten_get_callstack(flags, nullptr, 0);
    if (size <= 0) return {};
    std::vector<char> buffer(static_cast<size_t>(size));
    emscripten_get_callstack(flags, buffer.data(), size);
    std::string all(buffer.data());
    // Lines above our own frame (the JavaScript that asked) and the logging calls the
    // caller names are left out, as the native trace does.
    std::string text;
    bool started = false;
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find('\n', start);
        if (end == std::string::npos) end = all.size();
        std::string line = all.substr(start, end - start);
        start = end + 1;
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos) continue;
        line.erase(0, first);
        if (!started) {
            if (line.find("CaptureStackTrace") != std::string::npos) started = true;
            continue;
        }
        if (!dropLeading.empty() && text.empty() &&
            line.find(std::string(dropLeading)) != std::string::npos)
            continue;
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text.empty() ? all : text;
}

}  // namespace lantern
#endif  // __EMSCRIPTEN__
