#include "engine/core/stack_trace.h"

// The web build has no backtrace(): stack_trace_web.cpp.
#ifndef __EMSCRIPTEN__
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace lantern {

namespace {
constexpr int MAX_FRAMES = 48;

std::string Demangled(const char* symbol) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(symbol, nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(symbol);
}

// The frame's function, empty when it has no exported name.
std::string FunctionOf(void* address, std::ptrdiff_t& offset) {
    Dl_info info{};
    if (dladdr(address, &info) == 0 || !info.dli_sname) return {};
    offset = static_cast<const char*>(address) - static_cast<const char*>(info.dli_saddr);
    return Demangled(info.dli_sname);
}

std::string DescribeFrame(void* address) {
    char buffer[64];
    std::ptrdiff_t offset = 0;
    if (std::string function = FunctionOf(address, offset); !function.empty()) {
        std::snprintf(buffer, sizeof buffer, " + 0x%tx", offset);
        return function + buffer;
    }
    Dl_info info{};
    dladdr(address, &info);
    // A function of no exported name (a static one, or a stripped library): where it is.
    std::snprintf(buffer, sizeof buffer, "%p", address);
    std::string module = info.dli_fname ? info.dli_fname : "?";
    if (auto slash = module.find_last_of('/'); slash != std::string::npos)
        module.erase(0, slash + 1);
    return module + " [" + buffer + "]";
}
}  // namespace

std::string CaptureStackTrace(std::string_view dropLeading) {
    void* frames[MAX_FRAMES];
    int count = backtrace(frames, MAX_FRAMES);
    std::string text;
    // The stack starts in this function, under whatever wraps backtrace (a sanitizer's
    // interceptor), and then the callers to leave out.
    int first = 0;
    std::ptrdiff_t offset = 0;
    for (int i = 0; i < std::min(count, 4); ++i) {
        if (FunctionOf(frames[i], offset).starts_with("lantern::CaptureStackTrace")) first = i + 1;
    }
    for (; !dropLeading.empty() && first < count; ++first) {
        if (!FunctionOf(frames[first], offset).starts_with(dropLeading)) break;
    }
    for (int i = first; i < count; ++i) {
        if (!text.empty()) text += '\n';
        text += "at " + DescribeFrame(frames[i]);
    }
    return text;
}

}  // namespace lantern

#endif  // __EMSCRIPTEN__
