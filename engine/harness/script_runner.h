#pragma once
// ScriptRunner: plays a script of commands against the running program, one command per
// line (`#` starts a comment):
//   wait SECONDS · frames N · tap X Y · tap-node PATH · tap-text TEXT · key NAME
//   expect-text TEXT · expect-no-text TEXT · expect-log TEXT · screenshot NAME · quit
//   stats-start (the `--stats` window starts here rather than at start-up)
//   random-input SECONDS [SEED] (unattended play, random_input.h; the seed defaults to
//   the run's --seed) · screenshot-every SECONDS PREFIX (a screenshot every so much game
//   time from here on, through any command; 0 stops them) · system-event NAME (raises a
//   platform event as the system would: quit, window-close, background, window-hidden,
//   window-minimized; the next frame's poll handles it) · log TEXT (an info line
//   "script: TEXT", marking a point of the run for a program that reads its output)
// Commands run between frames; `wait` and `frames` let frames pass.  In a real-time run
// (`--realtime`, for benchmarks that watch a screen as a player would) `wait` is wall
// time rather than a count of 1/60 s frames.  A failing command
// logs "FILE:LINE: COMMAND: reason" and ends the run.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace lantern {

class Backend;
class RandomInput;

class ScriptRunner {
public:
    enum class Status { RunFrame, Finished, Failed };

    // A script is a short text file: anything larger, or anything but a regular file (a
    // device such as /dev/zero, a pipe that may never end, a folder), is refused unread.
    static constexpr std::uintmax_t MAX_SCRIPT_BYTES = 16 * 1024 * 1024;
    // Why `file` cannot be a script, to follow its name ("is not a regular file", "is
    // larger than 16 MB", "cannot be read: " and the system's reason); empty when it can.
    static std::string FileProblem(const std::filesystem::path& file);

    ScriptRunner(Backend& backend, std::filesystem::path screenshotDir);
    ~ScriptRunner();
    // False (logged) when the file cannot be read or a line is not a command.
    bool Load(const std::filesystem::path& file);
    bool LoadText(const std::string& text, std::string name);

    // Called before each frame: runs commands until one lets a frame pass.
    Status Step();
    int FramesPerSecond() const { return 60; }
    void SetRealtime(bool realtime) { realtime_ = realtime; }
    // Seconds until the script needs its next frame: the rest of a real-time `wait`, or 0
    // (it counts frames, waits for a condition, plays random input or takes screenshots).
    double SecondsUntilNextStep() const;
    void OnStatsStart(std::function<void()> handler) { onStatsStart_ = std::move(handler); }
    // The seed of a random-input that names none (the run's --seed); without one, each
    // run draws its own and logs it.
    void SetDefaultSeed(std::optional<uint64_t> seed) { defaultSeed_ = seed; }
    // Where random-input reads the process's resident memory (tests give their own,
    // judged whatever the run's length).
    void SetMemoryProbe(std::function<int64_t()> probe) {
        memoryProbe_ = std::move(probe);
        judgeMemory_ = true;
        ownMemory_ = false;
    }

private:
    struct Command {
        int line = 0;
        std::string source;  // the line as written, for messages
        std::string verb;
        std::string argument;
    };
    // Runs commands until one lets a frame pass; Step adds the periodic screenshots.
    Status StepCommands();
    bool Execute(const Command& command, std::string& failure);
    bool StartRandomInput(const Command& command, std::string& failure);
    // The random input in progress plays a frame; Failed when it ended badly.
    Status StepRandomInput();
    bool StartPeriodicScreenshots(const std::string& argument, std::string& failure);
    bool TakeScreenshot(const std::string& name, std::string& failure);
    bool LogContains(const std::string& text);
    // Whether the condition of a wait-for command holds now.
    bool ConditionHolds(const Command& command);

    Backend& backend_;
    std::filesystem::path screenshotDir_;
    std::string name_;
    std::vector<Command> commands_;
    std::size_t next_ = 0;
    long pendingFrames_ = 0;
    bool realtime_ = false;
    std::function<void()> onStatsStart_;
    std::chrono::steady_clock::time_point waitUntil_{};
    // A wait-for command in progress: frames run until its condition holds or, counted in
    // wall time because what it waits for may be a worker thread, its limit passes.
    const Command* waitingFor_ = nullptr;
    std::chrono::steady_clock::time_point waitForLimit_{};
    bool quit_ = false;
    std::optional<uint64_t> defaultSeed_;
    std::function<int64_t()> memoryProbe_;
    bool ownMemory_ = true;                     // the probe reads this process
    bool judgeMemory_;                          // see the constructor
    std::unique_ptr<RandomInput> randomInput_;  // set under logMutex_, which its hook reads
    const Command* randomInputCommand_ = nullptr;
    long frame_ = 0;  // frames the script has let run
    long shotEveryFrames_ = 0;
    long nextShotFrame_ = 0;
    long shotsStartFrame_ = 0;
    std::string shotPrefix_;
    std::mutex logMutex_;
    std::vector<std::string> logLines_;
    ScopedLogHook hook_;
};

}  // namespace lantern
