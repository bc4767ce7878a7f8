#pragma once
// RandomInput: unattended play for a stretch of game time, as a restless player would
// play — after a pause of 0.1 to 1.5 s, a tap on something that takes taps now (most
// of the time), a tap anywhere on the surface, or a key (Escape, Return, Space,
// Backspace, the arrows, digits, a few letters, F1 for the log console).  What it taps
// is drawn by novelty (tap_novelty.h): a story option with new words is fresh, while
// the settings gear, a save slot or a close button tapped many times fades, so the
// play goes on into the story instead of wearing out what is always at hand; while the
// screen has something never tapped, stray taps and keys are rarer.  Every draw comes
// from its own generator, so a seed replays the same inputs on the same game (the same
// screens at the same frames: work that other threads finish at their own pace, a
// scene loading or a save being written, can make two runs of the program part ways).
//
// While it plays, the program's quit requests are refused (a quit button is pressed
// like any other, and the run goes on).  It watches what a long run must not do: write
// an error line (any thread; each distinct line is reported once with its count) or
// grow its memory (the resident set and the heap in use, sampled every ten game seconds,
// or twelve times over a run shorter than two minutes; see memory_trend.h).  Each scene entered and
// each milestone the game notes (play_milestones.h) is logged among the inputs; at the end it logs
// one summary line: game time, inputs by kind, refused quits, the scenes entered and how often,
// endings reached, the other milestones by kind (deaths, revives, puzzles, events) with how many
// were different, memory, the longest stay on one screen and the error lines.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/signal.h"
#include "engine/harness/memory_trend.h"
#include "engine/harness/tap_novelty.h"

namespace lantern {

class RandomInput {
public:
    using MemoryProbe = std::function<int64_t()>;  // resident bytes, or -1

    static constexpr const char* NAME = "random-input";
    static constexpr int FRAMES_PER_SECOND = 60;
    static constexpr int MIN_PAUSE_FRAMES = 6;   // 0.1 s
    static constexpr int MAX_PAUSE_FRAMES = 90;  // 1.5 s

    // Without `judgeMemory` the samples are reported but never fail the run.
    RandomInput(double seconds, uint64_t seed, MemoryProbe memory, bool judgeMemory = true);
    ~RandomInput();
    RandomInput(const RandomInput&) = delete;
    RandomInput& operator=(const RandomInput&) = delete;

    // Called before each frame of its stretch: acts when a pause is over.  False once its
    // game time has passed (no frame to run).
    bool Step();
    // Every log line written while it plays, from whichever thread wrote it.
    void NoteLogLine(const LogLine& line);
    // Logs the summary; false with `failure` set when an error line was written or
    // memory grew.
    bool Finish(std::string& failure);

    uint64_t Seed() const { return seed_; }

private:
    enum Kind { ElementTap, PointTap, Key, KindCount };
    void Act();
    void NoteScreen(uint64_t signature);
    void SampleMemory();
    double GameSeconds() const { return static_cast<double>(frame_) / FRAMES_PER_SECOND; }
    int Draw(int minInclusive, int maxInclusive);
    std::string SummaryLine(const MemoryTrend& trend, int errorLines) const;

    long totalFrames_;
    long frame_ = 0;
    long nextActionFrame_ = 0;
    long sampleEveryFrames_;
    uint64_t seed_;
    std::mt19937_64 generator_;
    TapNovelty novelty_;
    MemoryProbe memory_;
    bool judgeMemory_;
    std::vector<MemorySample> samples_;
    static std::string SlopeText(const MemoryTrend& trend);
    int inputs_[KindCount] = {};
    int refusedQuitsAtStart_;

    void EnterScene(const std::string& scene);

    // Each scene with the times it was entered (the one the run starts in counts once),
    // in the order first entered.
    std::vector<std::pair<std::string, int>> scenes_;
    int sceneLoads_ = 0;
    struct Tally {
        int count = 0;
        std::set<std::string> ids;
    };
    std::map<std::string, Tally> milestones_;  // by kind
    Connection sceneLoaded_, milestone_;

    // The current screen (its scene and what could be tapped on it) and the longest
    // stretch any one screen lasted, which tells of a screen random input cannot leave.
    uint64_t screen_ = 0;
    long screenSince_ = 0;
    long longestScreenFrames_ = 0;
    std::string longestScreenScene_;

    std::mutex errorsMutex_;
    std::vector<std::string> errorOrder_;  // distinct error lines, first seen first
    std::map<std::string, int> errorCounts_;
};

}  // namespace lantern
