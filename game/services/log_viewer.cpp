/*
 * Keeps captured log lines in a capped in-memory list and writes them to a timestamped file, both
 * held in one process-wide state that the static methods share. A line enters through Capture, the
 * hook on Log; HandleLog then stamps it, lists it, trims the list and writes it out. Awake copies
 * the component's configuration into the state before it opens the file, so lines captured earlier
 * are in the list but not in the file. Update switches the window flag, and both destruction and
 * program exit go through EndLogFile.
 */
#include "game/services/log_viewer.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <optional>
#include <thread>

#include "engine/core/app_lifecycle.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/platform/clipboard.h"
#include "engine/platform/input.h"
#include "engine/storage/line_file.h"
#include "engine/storage/settings_store.h"
#include "engine/storage/storage.h"
#include "engine/text/format.h"
#include "game/services/log_console_window.h"

namespace lantern {

namespace {
struct LogViewerState {
    std::deque<LogEntry> logs;
    uint64_t version = 0;
    bool showWindow = false;
    Rect windowRect{20, 20, 600, 400};
    int scrollPosition = 0;
    LineFile logFileWriter;
    std::filesystem::path logFilePath;
    int staticMaxLogCount = 500;
    bool staticWriteToFile = true;
    std::string staticLogFolder = "Logs";
    // Set exactly while Capture is hooked to Log; IsCapturing tests nothing else.
    std::optional<int> hookId;
    std::thread::id mainThread;
};

LogViewerState& State() {
    static LogViewerState state;
    return state;
}

// Local time now in strftime's `pattern`, with ".fff" milliseconds when asked.
std::string LocalTimeNow(const char* pattern, bool milliseconds) {
    // Seconds and milliseconds come from this one reading, so the fraction belongs to the same
    // moment as the rest of the text.
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[64];
    // strftime returns 0 when the text does not fit the buffer, which makes the result empty.
    std::size_t length = std::strftime(text, sizeof text, pattern, &local);
    std::string result(text, length);
    if (milliseconds) {
        // The remainder keeps the part below one second: 1700000000045 ms gives 45, printed as
        // ".045".
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
            1000;
        char fraction[8];
        std::snprintf(fraction, sizeof fraction, ".%03d", static_cast<int>(ms));
        result += fraction;
    }
    return result;
}

// Writes the closing line and closes the file; nothing when none is open.
void EndLogFile() {
    LogViewerState& state = State();
    // The exit callback and OnDestroy both come here; whichever is first writes the closing line,
    // and the other stops at this test.
    if (!state.logFileWriter.IsOpen()) return;
    state.logFileWriter.WriteLine("=== Log ended at " + LocalTimeNow("%Y-%m-%d %H:%M:%S", false) +
                                  " ===");
    state.logFileWriter.Close();
    state.logFilePath.clear();
}

// A queued line gets its time in HandleLog, so it carries the moment the main thread took it up,
// not the moment it was logged. The lambda captures the fields because it runs after this call has
// returned.
void Capture(const LogLine& line) {
    LogViewerState& state = State();
    if (std::this_thread::get_id() == state.mainThread) {
        LogViewer::HandleLog(line.message, line.stackTrace, line.level);
        return;
    }
    // Another thread's line (the ad SDK's, a decoder's) waits for the main thread.
    MainThreadQueue::Enqueue([message = line.message, trace = line.stackTrace, level = line.level] {
        // The hook may be removed between queueing and running; such a line is dropped.
        if (LogViewer::IsCapturing()) LogViewer::HandleLog(message, trace, level);
    });
}
}  // namespace

const char* LogFileLabel(LogLevel type) {
    switch (type) {
        case LogLevel::Error:
        case LogLevel::Exception:
            return "[Error]";
        case LogLevel::Assert:
            return "[Assert]";
        case LogLevel::Warning:
            return "[Warning]";
        case LogLevel::Info:
            return "[Log]";
    }
    // Reached only by a value outside the enumerators above.
    return "[Log]";
}

Color LogConsoleColor(LogLevel type) {
    switch (type) {
        case LogLevel::Error:
        case LogLevel::Exception:
            return {1, 0, 0, 1};
        case LogLevel::Warning:
            return {1, 0.92156863f, 0.015686275f, 1};
        // Assert falls here with Info: it has a label of its own in the file but no colour of its
        // own.
        default:
            return {1, 1, 1, 1};
    }
}

// HandleLog and AllLogsText both ask this, so the file and the copied text show traces for the
// same levels.
bool ShowsStackTrace(LogLevel type) {
    return type == LogLevel::Error || type == LogLevel::Exception;
}

LogViewer* LogViewer::CreateProcessWide(bool showOnStart, bool consoleByDefault) {
    Runtime* runtime = Runtime::Current();
    if (!runtime) return nullptr;
    // A second call gets the first viewer back, and its own two arguments have no effect.
    if (auto* existing = runtime->PersistentRoot()->GetComponentInChildren<LogViewer>())
        return existing;
    // Made inactive, so its creation sees the configuration.
    Node* node = runtime->PersistentRoot()->AddChild("LogViewer");
    node->SetActive(false);
    auto* viewer = node->AddComponent<LogViewer>();
    viewer->showOnStart = showOnStart;
    viewer->consoleByDefault = consoleByDefault;
    node->SetActive(true);
    return viewer;
}

bool LogViewer::ConsoleAllowed(bool byDefault) {
    if (!SettingsStore::HasKey(DEVELOPER_CONSOLE_SETTING)) return byDefault;
    // A number (1 or 0) or a text (on or off): whichever the file holds.
    const float number = SettingsStore::GetFloat(DEVELOPER_CONSOLE_SETTING, NAN);
    if (!std::isnan(number)) return number != 0;
    const std::string text = SettingsStore::GetString(DEVELOPER_CONSOLE_SETTING);
    if (text == "on") return true;
    if (text == "off") return false;
    Log::Warning(std::string("The setting ") + DEVELOPER_CONSOLE_SETTING + " is \"" + text +
                 "\", neither on nor off; the console follows the build's default");
    return byDefault;
}

void LogViewer::InstallCapture() {
    LogViewerState& state = State();
    if (state.hookId) return;
    // Stored before the hook is added, because Capture compares against it from the first line on.
    state.mainThread = std::this_thread::get_id();
    state.hookId = Log::AddHook(Capture);
}

bool LogViewer::IsCapturing() {
    return State().hookId.has_value();
}

void LogViewer::HandleLog(std::string_view logString, std::string_view stackTrace, LogLevel type) {
    LogViewerState& state = State();
    LogEntry entry{std::string(logString), std::string(stackTrace), type,
                   LocalTimeNow("%H:%M:%S", true)};
    state.logs.push_back(entry);
    // Needed even when the list is full: at the limit of 500 a new line pushes out the oldest and
    // the size stays the same, so only this number shows the change.
    ++state.version;
    // The size is cast to int so that a negative limit compares as negative; the empty test then
    // ends the loop. With a limit of 0 the list stays empty, yet the line still reaches the file
    // through the local entry.
    while (!state.logs.empty() && static_cast<int>(state.logs.size()) > state.staticMaxLogCount)
        state.logs.pop_front();
    if (state.staticWriteToFile && state.logFileWriter.IsOpen()) {
        state.logFileWriter.WriteLine("[" + entry.time + "] " + LogFileLabel(type) + " " +
                                      entry.message);
        if (ShowsStackTrace(type)) state.logFileWriter.WriteLine("StackTrace: " + entry.stackTrace);
    }
}

void LogViewer::InitializeLogFile() {
    LogViewerState& state = State();
    // With the data folder at /games/data and the folder name "Logs" this gives /games/Logs.
    const std::filesystem::path folder = Storage::DataDir().parent_path() / state.staticLogFolder;
    // A file of this process's own: another started in the same second gets "…_2.log".
    std::string error;
    const std::filesystem::path path = state.logFileWriter.CreateNew(
        folder, LocalTimeNow("%Y-%m-%d_%H-%M-%S", false), ".log", error);
    // An empty path means no file could be created. Writing then stays off until another Awake
    // copies the configuration again.
    if (path.empty()) {
        // Off first, so the error itself is only kept in memory.
        state.staticWriteToFile = false;
        state.logFilePath.clear();
        Log::Error("无法初始化日志文件: " + error);
        return;
    }
    state.logFilePath = path;
    // Written straight to the file, not through HandleLog, so this heading does not appear in the
    // list.
    state.logFileWriter.WriteLine("=== Log started at " + LocalTimeNow("%Y-%m-%d %H:%M:%S", false) +
                                  " ===");
}

// This is the live list, not a copy: the next HandleLog or ClearLogs changes it under the caller.
const std::deque<LogEntry>& LogViewer::Logs() {
    return State().logs;
}
uint64_t LogViewer::Version() {
    return State().version;
}
bool LogViewer::ShowWindow() {
    return State().showWindow;
}
void LogViewer::SetShowWindow(bool show) {
    State().showWindow = show;
}
Rect LogViewer::WindowRect() {
    return State().windowRect;
}
void LogViewer::SetWindowRect(Rect rect) {
    State().windowRect = rect;
}
int LogViewer::ScrollPosition() {
    return State().scrollPosition;
}
void LogViewer::SetScrollPosition(int line) {
    // Only the lower end is limited here: -3 becomes 0, while a line beyond the end of the list is
    // stored as given.
    State().scrollPosition = std::max(line, 0);
}
std::filesystem::path LogViewer::LogFilePath() {
    return State().logFilePath;
}
bool LogViewer::WritesToFile() {
    return State().staticWriteToFile && State().logFileWriter.IsOpen();
}

void LogViewer::ClearLogs() {
    State().logs.clear();
    // Counted on, not set back to 0, so a reader that remembers the old number sees that it
    // differs.
    ++State().version;
    State().scrollPosition = 0;
}

std::string LogViewer::AllLogsText() {
    std::string text;
    for (const LogEntry& entry : State().logs) {
        // Unlike the file, this text leaves out the level label: "[14:03:07.045] message", then
        // the indented trace where the level shows one.
        text += "[" + entry.time + "] " + entry.message + "\n";
        if (ShowsStackTrace(entry.type)) text += "    " + entry.stackTrace + "\n";
    }
    return text;
}

void LogViewer::CopyAllToClipboard() {
    Clipboard::SetText(AllLogsText());
}

void LogViewer::ResetForTests() {
    LogViewerState& state = State();
    if (state.hookId) Log::RemoveHook(*state.hookId);
    state.hookId.reset();
    // Closed directly, so a file ended by a reset gets no closing line. The values below repeat
    // the initialisers of LogViewerState and have to change together with them.
    state.logFileWriter.Close();
    state.logFilePath.clear();
    state.logs.clear();
    ++state.version;
    state.showWindow = false;
    state.windowRect = {20, 20, 600, 400};
    state.scrollPosition = 0;
    state.staticMaxLogCount = 500;
    state.staticWriteToFile = true;
    state.staticLogFolder = "Logs";
}

void LogViewer::Awake() {
    LogViewerState& state = State();
    // The copies come first because InitializeLogFile reads the folder and HandleLog reads the
    // limit from the state.
    state.staticMaxLogCount = maxLogCount;
    state.staticWriteToFile = writeToFile;
    state.staticLogFolder = logFolder;
    state.showWindow = showOnStart && ConsoleAllowed(consoleByDefault);
    // A file that is already open is kept, and its lines continue.
    if (state.staticWriteToFile && !state.logFileWriter.IsOpen()) InitializeLogFile();
    // The file ends with its closing line as the program ends, whichever way it ends.
    closeOnExit_ = AppLifecycle::Register(AppLifecycle::Order::Close, [](LifecycleMoment when) {
        if (when == LifecycleMoment::Exiting) EndLogFile();
    });
    GetNode()->AddComponent<LogConsoleWindow>();
}

void LogViewer::Update() {
    if (toggleKey.empty() || !Input::GetKeyDown(toggleKey)) return;
    // Asked at each press, so a setting changed while the game runs counts at once.
    if (!State().showWindow && !ConsoleAllowed(consoleByDefault)) return;
    State().showWindow = !State().showWindow;
}

void LogViewer::OnDestroy() {
    LogViewerState& state = State();
    // The hook goes before the file is closed, so no line can follow the closing one. Lines still
    // queued from other threads are dropped by the IsCapturing test, and capture stays off until
    // InstallCapture is called again. The list itself is kept.
    if (state.hookId) Log::RemoveHook(*state.hookId);
    state.hookId.reset();
    closeOnExit_.Withdraw();
    EndLogFile();
}

}  // namespace lantern
