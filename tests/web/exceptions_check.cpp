// The web build's node tools are built with WebAssembly's own exceptions: this program
// checks that they are caught where the engine catches them.  fmt, a library built apart,
// throws on a malformed text pattern, which FormatText catches and logs; a throw through
// a std::function is caught by its caller.  Exits 0 when every one was caught (an
// uncaught one ends the program with an error instead).
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/text/format.h"

namespace {

int failures = 0;

void Expect(bool ok, const std::string& what) {
    if (ok) return;
    std::fprintf(stderr, "exceptions check: %s\n", what.c_str());
    ++failures;
}

}  // namespace

int main() {
    using namespace lantern;
    int warnings = 0;
    Log::SetStandardError(false);
    {
        ScopedLogHook hook([&](const LogLine& line) {
            if (line.level == LogLevel::Warning) ++warnings;
        });
        for (const char* pattern : {"存档槽位 {0", "{2}号", "}"})
            Expect(FormatText(pattern, "文本", 1) == pattern, std::string("pattern ") + pattern);
    }
    Log::SetStandardError(true);
    Expect(warnings == 3, "the malformed patterns were not all logged");

    const std::function<void()> thrower = [] { throw std::runtime_error("refused"); };
    std::string caught;
    try {
        thrower();
    } catch (const std::exception& e) {
        caught = e.what();
    }
    Expect(caught == "refused", "a throw through a std::function was not caught");

    if (failures == 0) std::puts("exceptions check: every exception caught");
    return failures == 0 ? 0 : 1;
}
