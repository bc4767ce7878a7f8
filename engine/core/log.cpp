/*
 * Sends each log line to standard error and then to the registered hooks, on the calling thread.
 * The public writers all end in WriteLine, which holds one process-wide lock from the first print
 * to the last hook, so lines from different threads do not interleave and a slow hook holds up
 * other writers. Changes to the hooks and the standard error switches take the same lock.
 */
#include "engine/core/log.h"

#include "engine/core/stack_trace.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace lantern {
namespace {

struct LogState {
    std::recursive_mutex mutex;  // a hook may itself write a line
    std::vector<std::pair<int, Log::Hook>> hooks;
    int nextId = 1;
    bool toStandardError = true;
    // A count, not a flag, so holders may overlap: with two alive, the first to go leaves 1 and
    // output stays quiet.
    int quietHolders = 0;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "Info";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
        case LogLevel::Assert:
            return "Assert";
        case LogLevel::Exception:
            return "Exception";
    }
    return "Info";
}

void Log::Write(LogLevel level, std::string_view message, std::string_view stackTrace) {
    WriteLine(level, message, stackTrace);
}

void Log::WriteLine(LogLevel level, std::string_view message, std::string_view stackTrace) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // An error says where it came from: the caller's stack, unless it brought its own.
    std::string captured;
    // The stack is captured only when a hook will receive it; the standard error output below
    // prints no trace but the caller's own.
    if (stackTrace.empty() && (level == LogLevel::Error || level == LogLevel::Exception) &&
        !state.hooks.empty()) {
        captured = CaptureStackTrace("lantern::Log::");
    }
    if (state.toStandardError && state.quietHolders == 0) {
        // A string_view need not end in a null, so its length goes along as the precision.
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()),
                     message.data());
        if (!stackTrace.empty()) {
            std::fprintf(stderr, "%.*s\n", static_cast<int>(stackTrace.size()), stackTrace.data());
        }
    }
    if (state.hooks.empty()) return;
    LogLine line{level, std::string(message),
                 captured.empty() ? std::string(stackTrace) : std::move(captured)};
    // Copy, so a hook that adds or removes hooks does not break this pass.
    auto hooks = state.hooks;
    // A hook removed during this pass still gets this line from the copy; one added meanwhile
    // starts with the next line.
    for (auto& [id, hook] : hooks)
        hook(line);
}

void Log::Info(std::string_view message) {
    WriteLine(LogLevel::Info, message, {});
}
void Log::Warning(std::string_view message) {
    WriteLine(LogLevel::Warning, message, {});
}
void Log::Error(std::string_view message) {
    WriteLine(LogLevel::Error, message, {});
}
void Log::Assertion(std::string_view message) {
    WriteLine(LogLevel::Assert, message, {});
}
void Log::Exception(std::string_view message, std::string_view stackTrace) {
    WriteLine(LogLevel::Exception, message, stackTrace);
}

int Log::AddHook(Hook hook) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Ids count up from 1 and are not handed out again after a removal, so an old id cannot remove
    // a newer hook.
    int id = state.nextId++;
    state.hooks.emplace_back(id, std::move(hook));
    return id;
}

void Log::RemoveHook(int id) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.hooks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetStandardError(bool enabled) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.toStandardError = enabled;
}

Log::QuietStandardError::QuietStandardError() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    ++state.quietHolders;
}

Log::QuietStandardError::~QuietStandardError() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    --state.quietHolders;
}

}  // namespace lantern
