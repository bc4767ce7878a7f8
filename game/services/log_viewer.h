#pragma once
// LogViewer: the developer's log console and log file.  From application start
// (InstallCapture) it keeps every log line, of any thread, in a list of the newest
// `maxLogCount`; lines written on other threads reach it through the main-thread queue.
// A LogViewer component opens the timestamped log file in "Logs" beside the data folder
// (every line is flushed as it is written) and shows the console window, which its
// toggle key hides and shows.  The console shows every line, a lock's code among them,
// so the key opens it only while the setting "DeveloperConsole" is on (1, or the text
// "on"); without the setting it is on in a development build and off in an installed
// game (`consoleByDefault`).  The file keeps every line either way.  The list, the
// window state and the file are process-wide and touched on the main thread only.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/app_lifecycle.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/ui/affine.h"

namespace lantern {

struct LogEntry {
    std::string message;
    std::string stackTrace;
    LogLevel type = LogLevel::Info;
    std::string time;  // local time "HH:mm:ss.fff"
};

class LogViewer : public Component {
public:
    // ---- Configuration (copied into the process-wide settings on creation)
    int maxLogCount = 500;
    bool showOnStart = true;
    std::string toggleKey = "F1";
    bool writeToFile = true;
    std::string logFolder = "Logs";
    // Whether the console may open when the setting says nothing.
    bool consoleByDefault = true;

    static constexpr const char* WINDOW_TITLE = "日志控制台 (F1 隐藏)";
    static constexpr const char* DEVELOPER_CONSOLE_SETTING = "DeveloperConsole";

    // The game's own console under the persistent root (once a process): the file
    // written, the window hidden until the toggle key unless `showOnStart`.
    static LogViewer* CreateProcessWide(bool showOnStart, bool consoleByDefault);
    // The setting "DeveloperConsole", else `byDefault`.
    static bool ConsoleAllowed(bool byDefault);

    // Subscribes the capture to the platform log (once; the calling thread is the main
    // thread).  At application start, before the first scene.
    static void InstallCapture();
    static bool IsCapturing();
    // One captured line, on the main thread.
    static void HandleLog(std::string_view logString, std::string_view stackTrace, LogLevel type);
    static void InitializeLogFile();

    static const std::deque<LogEntry>& Logs();
    // Grows whenever the list changes (a line kept, the list cleared), so the console
    // knows when its rows are stale.
    static uint64_t Version();
    static bool ShowWindow();
    static void SetShowWindow(bool show);
    static Rect WindowRect();  // screen pixels, top-left origin
    static void SetWindowRect(Rect rect);
    static int ScrollPosition();  // the first shown line of the console
    static void SetScrollPosition(int line);
    static std::filesystem::path LogFilePath();  // empty while no file is open
    static bool WritesToFile();

    // "清空日志": empties the list (the file keeps what it has).
    static void ClearLogs();
    // What "复制全部" puts on the clipboard: every entry's line, and the stack trace of
    // errors and exceptions, each followed by a line break.
    static std::string AllLogsText();
    static void CopyAllToClipboard();

    // The process-wide state back to its start (tests): no capture, no file, no lines.
    static void ResetForTests();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    AppLifecycle::Registration closeOnExit_;
};

// The label of a level in the file ("[Error]", "[Warning]" …), its colour in the console
// and whether its stack trace is kept in view and in the file.
const char* LogFileLabel(LogLevel type);
Color LogConsoleColor(LogLevel type);
bool ShowsStackTrace(LogLevel type);

}  // namespace lantern
