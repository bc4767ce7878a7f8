#include "engine/core/stack_trace.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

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

std::string DescribeFrame(void* address) {
    char buffer[64];
    Dl_info info{};
    if (dladdr(address, &info) != 0 && info.dli_sname) {
        auto offset = static_cast<const char*>(address) - static_cast<const char*>(info.dli_saddr);
        std::snprintf(buffer, sizeof buffer, " + 0x%tx", offset);
        return Demangled(info.dli_sname) + buffer;
    }
    // A function of no exported name (a static one, or a stripped library): where it is.
    std::snprintf(buffer, sizeof buffer, "%p", address);
    std::string module = info.dli_fname ? info.dli_fname : "?";
    if (auto slash = module.find_last_of('/'); slash != std::string::npos)
        module.erase(0, slash + 1);
    return module + " [" + buffer + "]";
}
}  // namespace

std::string CaptureStackTrace(int skip) {
    void* frames[MAX_FRAMES];
    int count = backtrace(frames, MAX_FRAMES);
    std::string text;
    // Frame 0 is this function.
    for (int i = 1 + (skip > 0 ? skip : 0); i < count; ++i) {
        if (!text.empty()) text += '\n';
        text += "at " + DescribeFrame(frames[i]);
    }
    return text;
}

}  // namespace lantern
