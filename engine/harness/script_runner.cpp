/*
 * Runs a script of one-line commands against the game, one Step call per frame. LoadText turns the
 * text into commands_ and refuses unknown verbs; Step then takes a due periodic screenshot and
 * lets StepCommands execute commands until one needs frames to pass: a wait, a wait-for condition
 * or a random-input stretch. The log hook gathers lines from whichever thread writes them, for
 * LogContains and for the running RandomInput, so logLines_ and changes to randomInput_ are
 * guarded by logMutex_. Nothing here may log while holding that mutex, since the hook takes it
 * again.
 */
#include "engine/harness/script_runner.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <sstream>

#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/harness/process_memory.h"
#include "engine/harness/random_input.h"
#include "engine/platform/backend.h"
#include "engine/platform/input.h"
#include "engine/storage/file_read.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/ui_query.h"

namespace lantern {

namespace {
// Carriage returns are trimmed too, so a script with Windows line ends reads the same.
std::string Trim(std::string_view s) {
    std::size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    std::size_t e = s.find_last_not_of(" \t\r");
    return std::string(s.substr(b, e - b + 1));
}

// A text argument may be quoted to keep leading or trailing spaces.
std::string Unquote(std::string s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}

// The whole text has to be a number: "1.5x" stops strtod early and fails. strtod also takes "inf"
// and "nan", which isfinite turns away, and on empty text end equals the start, hence the separate
// check. out is written even when the result is false.
bool ParseNumber(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(out);
}

// A verb added here needs its branch in Execute as well; without one it falls through to the last
// lines there and ends the script as quit does.
const char* const VERBS[] = {"wait",
                             "frames",
                             "tap",
                             "tap-node",
                             "tap-text",
                             "key",
                             "expect-text",
                             "expect-no-text",
                             "expect-log",
                             "screenshot",
                             "quit",
                             "stats-start",
                             "wait-for-text",
                             "wait-for-node",
                             "wait-for-log",
                             "random-input",
                             "screenshot-every",
                             "system-event",
                             "log"};

// The platform events `system-event` raises, by name.
struct SystemEventName {
    const char* name;
    SystemEvent event;
};
constexpr SystemEventName SYSTEM_EVENTS[] = {
    {"quit", SystemEvent::Quit},
    {"window-close", SystemEvent::WindowClosed},
    {"background", SystemEvent::EnteringBackground},
    {"window-hidden", SystemEvent::WindowHidden},
    {"window-minimized", SystemEvent::WindowMinimized},
};

// How long a wait-for command may take before the run fails: generous, because a
// sanitized build on a small machine decodes and loads many times slower.
constexpr std::chrono::seconds WAIT_FOR_LIMIT{60};
// The shortest random-input whose own memory is judged: ten game minutes.
constexpr double MIN_JUDGED_SECONDS = 600;
}  // namespace

ScriptRunner::ScriptRunner(Backend& backend, std::filesystem::path screenshotDir)
    : backend_(backend),
      screenshotDir_(std::move(screenshotDir)),
      memoryProbe_(ResidentBytes),
#ifdef LANTERN_SANITIZE
      // The sanitizers hold freed memory back in a quarantine of up to 256 MB, so the
      // resident set of such a build climbs however flat the program's own use is: it
      // is reported, not judged.
      judgeMemory_(false),
#else
      judgeMemory_(true),
#endif
      hook_([this](const LogLine& line) {
          // One lock for both: it also keeps randomInput_ from being reset by another thread in
          // the middle of the call.
          std::lock_guard lock(logMutex_);
          logLines_.push_back(line.message);
          if (randomInput_) randomInput_->NoteLogLine(line);
      }) {
}

ScriptRunner::~ScriptRunner() {
    // The hook may still be called while this body runs, so the pointer is cleared under its lock.
    std::lock_guard lock(logMutex_);
    randomInput_.reset();
}

// Returns a phrase that completes "Script NAME ...", or an empty string when nothing stands
// against reading the file. Directories, pipes and devices are turned away before a read could
// block or never end.
std::string ScriptRunner::FileProblem(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (error) return "cannot be read: " + error.message();
    if (!std::filesystem::is_regular_file(status)) return "is not a regular file";
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) return "cannot be read: " + error.message();
    if (size > MAX_SCRIPT_BYTES) return "is larger than 16 MB";
    return {};
}

bool ScriptRunner::Load(const std::filesystem::path& file) {
    // Checked again here: the command line's check was before the window opened.
    const std::string problem = FileProblem(file);
    std::optional<std::string> text = problem.empty() ? ReadWholeFile(file) : std::nullopt;
    if (text && text->size() > MAX_SCRIPT_BYTES) text.reset();  // it grew meanwhile
    if (!text) {
        Log::Error(fmt::format("Script {} {}", file.string(),
                               problem.empty() ? "could not be read" : problem));
        return false;
    }
    return LoadText(*text, file.string());
}

// Verbs are checked for the whole text before anything runs, so a misspelt one fails at once;
// arguments are checked only when Execute reaches them.
bool ScriptRunner::LoadText(const std::string& text, std::string name) {
    name_ = std::move(name);
    commands_.clear();
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        ++number;
        std::string line = Trim(raw);
        if (line.empty() || line.front() == '#') continue;
        Command c;
        c.line = number;
        c.source = line;
        std::size_t space = line.find_first_of(" \t");
        c.verb = line.substr(0, space);
        // The line tap-text "New game " gives the verb tap-text and the argument New game with its
        // last space: the rest is trimmed first and unquoted after, so quoted spaces survive.
        // Without a space the whole line is the verb.
        c.argument = space == std::string::npos ? "" : Unquote(Trim(line.substr(space + 1)));
        bool known = false;
        for (const char* verb : VERBS)
            known |= c.verb == verb;
        if (!known) {
            Log::Error(fmt::format("{}:{}: {}: unknown command", name_, number, line));
            return false;
        }
        commands_.push_back(std::move(c));
    }
    return true;
}

ScriptRunner::Status ScriptRunner::Step() {
    if (shotEveryFrames_ > 0 && frame_ >= nextShotFrame_) {
        // Named by the time since screenshot-every: 7500 frames at 60 a second are 125 s, so the
        // prefix run gives run-02m05s.
        long seconds = (frame_ - shotsStartFrame_) / FramesPerSecond();
        std::string name = fmt::format("{}-{:02}m{:02}s", shotPrefix_, seconds / 60, seconds % 60);
        std::string failure;
        if (!TakeScreenshot(name, failure)) {
            Log::Error(fmt::format("{}: screenshot-every {}: {}", name_, shotPrefix_, failure));
            return Status::Failed;
        }
        // Counted from the planned frame, not the current one, so the spacing does not drift.
        nextShotFrame_ += shotEveryFrames_;
    }
    Status status = StepCommands();
    if (status == Status::RunFrame) ++frame_;
    return status;
}

double ScriptRunner::SecondsUntilNextStep() const {
    // Only a wall-clock wait (pendingFrames_ below 0) leaves the caller time to idle; the other
    // states need a look each frame. A deadline already past gives 0, not a negative time.
    if (pendingFrames_ >= 0 || waitingFor_ || randomInput_ || shotEveryFrames_ > 0) return 0;
    const auto left = waitUntil_ - std::chrono::steady_clock::now();
    return std::max(0.0, std::chrono::duration<double>(left).count());
}

// Finished here means only that the stretch is over and passed; StepCommands then goes on with the
// script.
ScriptRunner::Status ScriptRunner::StepRandomInput() {
    if (randomInput_->Step()) return Status::RunFrame;
    std::string failure;
    // Called without logMutex_, because Finish logs and the hook would ask for it again.
    bool passed = randomInput_->Finish(failure);
    {
        std::lock_guard lock(logMutex_);
        randomInput_.reset();
    }
    if (passed) return Status::Finished;
    const Command& c = *randomInputCommand_;
    Log::Error(fmt::format("{}:{}: {}: {}", name_, c.line, c.source, failure));
    return Status::Failed;
}

// A stretch of random input, a wall-clock wait and a wait-for are settled in that order before new
// commands run. When one ends, the script goes on in the same call, without a frame in between.
ScriptRunner::Status ScriptRunner::StepCommands() {
    if (randomInput_) {
        Status status = StepRandomInput();
        if (status != Status::Finished) return status;
    }
    if (pendingFrames_ < 0) {  // a wall-clock wait
        if (std::chrono::steady_clock::now() < waitUntil_) return Status::RunFrame;
        pendingFrames_ = 0;
    }
    if (waitingFor_) {
        // The condition is asked before the clock, so one that comes true late still passes.
        if (!ConditionHolds(*waitingFor_)) {
            if (std::chrono::steady_clock::now() < waitForLimit_) return Status::RunFrame;
            Log::Error(fmt::format("{}:{}: {}: still not so after {} s", name_, waitingFor_->line,
                                   waitingFor_->source, WAIT_FOR_LIMIT.count()));
            return Status::Failed;
        }
        waitingFor_ = nullptr;
    }
    // Commands that need no frame run one after another within a single call, so a tap and the
    // expect-text after it have no frame between them.
    while (pendingFrames_ == 0 && !waitingFor_) {
        if (quit_ || next_ >= commands_.size()) return Status::Finished;
        // waitingFor_ and randomInputCommand_ keep pointers into commands_, so the vector must not
        // change while the script runs.
        const Command& command = commands_[next_++];
        std::string failure;
        if (!Execute(command, failure)) {
            Log::Error(fmt::format("{}:{}: {}: {}", name_, command.line, command.source, failure));
            return Status::Failed;
        }
        if (randomInput_) {
            Status status = StepRandomInput();
            if (status != Status::Finished) return status;
        }
    }
    // "frames 3" sets 3 and this call takes one off, as do the next two; the fourth call finds 0
    // and runs the next command, three frames later. The -1 of a wall-clock wait is left alone.
    if (pendingFrames_ > 0) --pendingFrames_;
    return Status::RunFrame;
}

bool ScriptRunner::ConditionHolds(const Command& c) {
    if (c.verb == "wait-for-text") return ui_query::FindLabelShowing(c.argument) != nullptr;
    if (c.verb == "wait-for-log") return LogContains(c.argument);
    // What is left is wait-for-node: a missing runtime or node, or an inactive one, counts as not
    // yet rather than as a failure.
    Runtime* runtime = Runtime::Current();
    Node* node = runtime ? runtime->FindNode(c.argument) : nullptr;
    return node && node->ActiveInHierarchy();
}

bool ScriptRunner::Execute(const Command& c, std::string& failure) {
    const std::string& arg = c.argument;
    double number = 0;
    // wait 0.51 is 30.6 frames, rounded up to 31; the 1e-6 keeps rounding noise in the product
    // from adding a frame to a whole number. frames 2.9 is cut to 2, and frames counts frames in
    // realtime too.
    if (c.verb == "wait" || c.verb == "frames") {
        if (!ParseNumber(arg, number) || number < 0) return failure = "needs a number", false;
        if (realtime_ && c.verb == "wait") {
            waitUntil_ = std::chrono::steady_clock::now() +
                         std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                             std::chrono::duration<double>(number));
            pendingFrames_ = -1;  // frames run until the deadline (checked in Step)
            return true;
        }
        // Each scripted frame is exactly 1/60 s, so a wait is a whole number of frames.
        pendingFrames_ = c.verb == "frames"
                             ? static_cast<long>(number)
                             : static_cast<long>(std::ceil(number * FramesPerSecond() - 1e-6));
        return true;
    }
    if (c.verb == "tap") {
        std::istringstream in(arg);
        double x = 0, y = 0;
        if (!(in >> x >> y)) return failure = "needs X and Y", false;
        PointerRouter::Tap({static_cast<float>(x), static_cast<float>(y)});
        return true;
    }
    if (c.verb == "tap-node") {
        Runtime* runtime = Runtime::Current();
        Node* node = runtime ? runtime->FindNode(arg) : nullptr;
        if (!node) return failure = "no such node", false;
        if (!node->ActiveInHierarchy()) return failure = "the node is inactive", false;
        Vec2 at;
        if (!ui_query::ScreenCenterOf(node, at))
            return failure = "the node has no rect or tap area", false;
        PointerRouter::Tap(at);
        return true;
    }
    if (c.verb == "tap-text") {
        Node* node = ui_query::FindClickableShowing(arg);
        Vec2 at;
        if (!node || !ui_query::ScreenCenterOf(node, at))
            return failure = "no active clickable element shows this text", false;
        PointerRouter::Tap(at);
        return true;
    }
    if (c.verb == "key") {
        if (arg.empty()) return failure = "needs a key name", false;
        KeyEvent event;
        event.name = arg;
        Input::RaiseKeyDown(event);
        return true;
    }
    // The expect commands look once and fail at once; the wait-for commands below look again each
    // frame.
    if (c.verb == "expect-text") {
        if (!ui_query::FindLabelShowing(arg))
            return failure = "no active label shows this text", false;
        return true;
    }
    if (c.verb == "expect-no-text") {
        if (ui_query::FindLabelShowing(arg))
            return failure = "an active label shows this text", false;
        return true;
    }
    if (c.verb == "expect-log") {
        if (!LogContains(arg)) return failure = "no log line contains this text", false;
        return true;
    }
    if (c.verb == "log") {
        Log::Info("script: " + arg);
        return true;
    }
    if (c.verb == "screenshot") return TakeScreenshot(arg, failure);
    if (c.verb == "screenshot-every") return StartPeriodicScreenshots(arg, failure);
    if (c.verb == "random-input") return StartRandomInput(c, failure);
    if (c.verb == "wait-for-text" || c.verb == "wait-for-node" || c.verb == "wait-for-log") {
        if (arg.empty()) return failure = "needs a text or a node path", false;
        // A condition that already holds costs no frame. Otherwise waitingFor_ ends the command
        // loop, and the limit runs in real time however long the frames take.
        if (!ConditionHolds(c)) {
            waitingFor_ = &c;
            waitForLimit_ = std::chrono::steady_clock::now() + WAIT_FOR_LIMIT;
        }
        return true;
    }
    if (c.verb == "system-event") {
        for (const SystemEventName& known : SYSTEM_EVENTS) {
            if (arg == known.name) {
                backend_.Raise(known.event);
                return true;
            }
        }
        return failure = "needs quit, window-close, background, window-hidden or window-minimized",
               false;
    }
    if (c.verb == "stats-start") {
        if (onStatsStart_) onStatsStart_();
        return true;
    }
    // The loop in StepCommands sees quit_ before its next command, so anything after this line of
    // the script is not run.
    quit_ = true;  // "quit"
    return true;
}

bool ScriptRunner::TakeScreenshot(const std::string& name, std::string& failure) {
    if (name.empty()) return failure = "needs a name", false;
    // The name is a file name inside the screenshot folder, never a path out of it.
    if (name.find_first_of("/\\") != std::string::npos || name == "." || name == "..")
        return failure = "a screenshot name is a plain file name", false;
    if (!backend_.DrawsPixels()) {
        // Counts as success, so one script serves runs with and without a window.
        Log::Info(fmt::format("Screenshot {} skipped: nothing is drawn without a window", name));
        return true;
    }
    std::error_code ec;
    std::filesystem::create_directories(screenshotDir_, ec);
    if (!backend_.Screenshot(screenshotDir_ / (name + ".png")))
        return failure = "the screenshot could not be written", false;
    return true;
}

bool ScriptRunner::StartPeriodicScreenshots(const std::string& argument, std::string& failure) {
    std::istringstream in(argument);
    std::string secondsText, prefix, extra;
    double seconds = 0;
    if (!(in >> secondsText) || !ParseNumber(secondsText, seconds) || seconds < 0)
        return failure = "needs SECONDS and a name prefix", false;
    // 0.001 s is 0.06 frames and becomes 1; 0 stops the shots and needs no prefix.
    shotEveryFrames_ = static_cast<long>(std::ceil(seconds * FramesPerSecond() - 1e-6));
    if (shotEveryFrames_ == 0) return true;  // stops them
    if (!(in >> prefix) || (in >> extra)) return failure = "needs SECONDS and a name prefix", false;
    if (prefix.find_first_of("/\\") != std::string::npos || prefix == "." || prefix == "..")
        return failure = "a screenshot name is a plain file name", false;
    shotPrefix_ = prefix;
    shotsStartFrame_ = frame_;
    // Step looked for a due shot before running this command, so its next call takes it.
    nextShotFrame_ = frame_;  // the first one now
    return true;
}

bool ScriptRunner::StartRandomInput(const Command& c, std::string& failure) {
    std::istringstream in(c.argument);
    std::string secondsText, seedText, extra;
    double seconds = 0;
    if (!(in >> secondsText) || !ParseNumber(secondsText, seconds) || seconds <= 0)
        return failure = "needs a number of seconds above 0", false;
    uint64_t seed = 0;
    if (in >> seedText) {
        char* end = nullptr;
        seed = std::strtoull(seedText.c_str(), &end, 10);
        // strtoull accepts a minus sign and wraps the value around, so -1 would pass as a huge
        // seed without the second test.
        if (end != seedText.c_str() + seedText.size() || seedText.front() == '-')
            return failure = "the seed is a whole number", false;
        if (in >> extra) return failure = "takes SECONDS and an optional SEED", false;
    } else if (defaultSeed_) {
        seed = *defaultSeed_;
    } else {
        // Two 32-bit draws fill 64 bits; RandomInput logs the seed, so such a run can be repeated.
        seed = (uint64_t{std::random_device{}()} << 32) | std::random_device{}();
    }
    // The process's own memory is judged over long runs only: in a run of a minute or
    // two the thirds fall among the start-up's first scene loads, whose caches fill at
    // whatever pace their threads keep, and growth there says nothing of a leak.
    const bool judge = judgeMemory_ && (!ownMemory_ || seconds >= MIN_JUDGED_SECONDS);
    // Built before the lock is taken: its constructor logs, and the hook would wait for logMutex_
    // on the same thread.
    auto input = std::make_unique<RandomInput>(seconds, seed, memoryProbe_, judge);
    std::lock_guard lock(logMutex_);
    randomInput_ = std::move(input);
    randomInputCommand_ = &c;
    return true;
}

// Searches what the hook has gathered since it was set, not just since the last command; case
// matters.
bool ScriptRunner::LogContains(const std::string& text) {
    std::lock_guard lock(logMutex_);
    for (const std::string& line : logLines_) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace lantern
