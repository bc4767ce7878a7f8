/*
 * Reads a rename delay from the environment and, when one is given, installs file operations that
 * sleep before each rename until the hooks object is destroyed. Milliseconds turns unset, empty or
 * refused text into 0, which the constructor takes as no delay, so nothing is installed.
 */
#include "engine/harness/test_hooks.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/storage/file_operations.h"

namespace lantern {
namespace {

constexpr long MAX_RENAME_DELAY_MS = 60'000;

class SlowRenames : public FileOperations {
public:
    explicit SlowRenames(long milliseconds) : delay_(milliseconds) {}
    int Rename(const char* from, const char* to) override {
        std::this_thread::sleep_for(delay_);
        return FileOperations::Rename(from, to);
    }

private:
    std::chrono::milliseconds delay_;
};

// The variable's whole number within [1, maximum]; 0 when unset or not such a number.
long Milliseconds(const char* name, long maximum) {
    const char* text = std::getenv(name);
    if (!text || !*text) return 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // Trailing text stops the parse short of the terminator, so "50ms" is refused; a number too
    // large for long comes back as LONG_MAX and fails the maximum check.
    if (*end != '\0' || value < 1 || value > maximum) {
        Log::Warning(fmt::format("{}={} ignored: not a number of milliseconds from 1 to {}", name,
                                 text, maximum));
        return 0;
    }
    return value;
}

}  // namespace

EnvironmentTestHooks::EnvironmentTestHooks() {
    if (const long delay = Milliseconds("LANTERN_TEST_RENAME_DELAY_MS", MAX_RENAME_DELAY_MS)) {
        slowRenames_ = std::make_unique<SlowRenames>(delay);
        inUse_ = std::make_unique<ScopedFileOperations>(*slowRenames_);
        Log::Info(fmt::format("Test hook: every rename of a safe write waits {} ms", delay));
    }
}

EnvironmentTestHooks::~EnvironmentTestHooks() {
    // The override ends before the object it was given is destroyed.
    inUse_.reset();
}

}  // namespace lantern
