#pragma once
// The platform log: informational lines, warnings, errors, failed assertions and
// exceptions.  Every line goes to standard error (unless turned off) and to every
// capture hook; the log console and the log file are hooks.  Hooks see errors and
// exceptions with a stack trace (the writer's, when it gave none).  Safe from any thread.
#include <functional>
#include <string>
#include <string_view>

namespace lantern {

enum class LogLevel { Info, Warning, Error, Assert, Exception };

struct LogLine {
    LogLevel level;
    std::string message;
    std::string stackTrace;
};

const char* LogLevelName(LogLevel level);

class Log {
public:
    using Hook = std::function<void(const LogLine&)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Assertion(std::string_view message);
    static void Exception(std::string_view message, std::string_view stackTrace = {});
    static void Write(LogLevel level, std::string_view message, std::string_view stackTrace = {});

    // Adds a capture hook; the returned id removes it.  Hooks run under the log's lock,
    // in the order they were added, on the thread that wrote the line.
    static int AddHook(Hook hook);
    static void RemoveHook(int id);

    // Standard error output is on by default; tests that capture lines may turn it off.
    static void SetStandardError(bool enabled);
    // Standard error stays quiet while at least one of these lives, whatever the
    // setting above (games played on several threads each hold one).
    class QuietStandardError {
    public:
        QuietStandardError();
        ~QuietStandardError();
        QuietStandardError(const QuietStandardError&) = delete;
        QuietStandardError& operator=(const QuietStandardError&) = delete;
    };

private:
    // An error or exception without a trace of its own gets the stack of the code that
    // wrote it (these logging functions left out).
    static void WriteLine(LogLevel level, std::string_view message, std::string_view stackTrace);
};

// Keeps a capture hook for as long as it lives.
class ScopedLogHook {
public:
    explicit ScopedLogHook(Log::Hook hook) : id_(Log::AddHook(std::move(hook))) {}
    ~ScopedLogHook() { Log::RemoveHook(id_); }
    ScopedLogHook(const ScopedLogHook&) = delete;
    ScopedLogHook& operator=(const ScopedLogHook&) = delete;

private:
    int id_;
};

}  // namespace lantern
