/*
 * Plays the program with seeded random taps and key presses, then judges the run. Each Step counts
 * one frame: it samples memory when a sample is due and, after a random pause, has Act send one
 * input and note how long the screen has stayed the same. Scene loads, endings and error lines are
 * gathered meanwhile through subscriptions and NoteLogLine. Finish logs the summary and fails the
 * run on an error line or on memory growth.
 */
#include "engine/platform/random_input.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/application.h"
#include "engine/core/node.h"
#include "engine/core/play_milestones.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/tap_targets.h"

namespace lantern {

namespace {
// Keys a player presses in this game; never F11 or Alt+Enter, which leave the window's
// mode behind for the rest of the run.
const char* const KEYS[] = {"Escape", "Return", "Space", "Backspace", "Left", "Right", "Up",
                            "Down",   "0",      "1",     "2",         "3",    "4",     "5",
                            "6",      "7",      "8",     "9",         "A",    "D",     "S",
                            "W",      "E",      "Q",     "Tab",       "F1"};

// Most inputs tap something that takes taps, so play moves; the rest try the surface at
// random (empty spots, covered elements) and the keyboard.
constexpr int ELEMENT_TAP_PERCENT = 70;
// Rolls 0 to 69 tap an element, 70 to 84 tap a point, and the remaining 85 to 99 press a key.
constexpr int POINT_TAP_PERCENT = 15;

// Divides a short run into sampling intervals: 1200 frames give one sample every 100. The interval
// is capped at a minute of game time, so a run over twelve minutes takes more samples than this.
constexpr long MEMORY_SAMPLES_IN_A_SHORT_RUN = 12;

// The xor comes before the multiply, so order matters: the same targets listed in another order
// give another signature.
uint64_t Mix(uint64_t hash, uint64_t value) {
    return (hash ^ value) * 0x100000001b3ULL;  // FNV-1a's prime
}

std::string FormatDuration(double seconds) {
    return fmt::format("{:.1f} s", seconds);
}
}  // namespace

RandomInput::RandomInput(double seconds, uint64_t seed, MemoryProbe memory, bool judgeMemory)
    : totalFrames_(static_cast<long>(std::ceil(seconds * FRAMES_PER_SECOND - 1e-6))),
      sampleEveryFrames_(
          std::clamp(totalFrames_ / MEMORY_SAMPLES_IN_A_SHORT_RUN, 1L, 60L * FRAMES_PER_SECOND)),
      seed_(seed),
      generator_(seed),
      memory_(std::move(memory)),
      judgeMemory_(judgeMemory),
      refusedQuitsAtStart_(Application::RefusedQuitCount()) {
    // A random key or tap may ask the program to quit; refusing that until the destructor lets the
    // run reach its full length.
    Application::RefuseQuit(NAME);
    sceneLoaded_ =
        SceneManager::OnSceneLoaded().Subscribe([this](const std::string&) { ++sceneLoads_; });
    milestone_ = PlayMilestones::OnReached().Subscribe(
        [this](const std::string& kind, const std::string& id) {
            // Reaching one ending twice adds two to endings_ but a single id to endingIds_.
            if (kind != PlayMilestones::ENDING) return;
            ++endings_;
            endingIds_.insert(id);
        });
    Log::Info(fmt::format("{}: {} of game time, seed {}", NAME,
                          FormatDuration(static_cast<double>(totalFrames_) / FRAMES_PER_SECOND),
                          seed_));
}

RandomInput::~RandomInput() {
    Application::AllowQuit();
}

// Both ends are included. The random choices here share one generator, so adding, dropping or
// reordering a draw changes the later inputs for the same seed. Another standard library may also
// map the seed to other values.
int RandomInput::Draw(int minInclusive, int maxInclusive) {
    return std::uniform_int_distribution<int>(minInclusive, maxInclusive)(generator_);
}

bool RandomInput::Step() {
    const std::string& scene = SceneManager::ActiveSceneName();
    if (std::find(scenes_.begin(), scenes_.end(), scene) == scenes_.end()) scenes_.push_back(scene);
    // Sampled before the end test, so a run of 1200 frames with an interval of 100 is sampled at
    // frame 0 and again at frame 1200.
    if (frame_ % sampleEveryFrames_ == 0) SampleMemory();
    if (frame_ >= totalFrames_) return false;
    if (frame_ >= nextActionFrame_) {
        Act();
        nextActionFrame_ = frame_ + Draw(MIN_PAUSE_FRAMES, MAX_PAUSE_FRAMES);
    }
    ++frame_;
    return true;
}

void RandomInput::Act() {
    std::vector<TapTarget> targets = TapTargetsNow();
    // The screen is identified by its scene and the ids of its tap targets. A change that touches
    // neither, such as new text, counts as the same screen.
    uint64_t signature = std::hash<std::string>{}(SceneManager::ActiveSceneName());
    for (const TapTarget& target : targets)
        signature = Mix(signature,
                        (uint64_t{target.node->Id().index} << 32) | target.node->Id().generation);
    NoteScreen(signature);

    const int roll = Draw(0, 99);
    Kind kind = roll < ELEMENT_TAP_PERCENT                       ? ElementTap
                : roll < ELEMENT_TAP_PERCENT + POINT_TAP_PERCENT ? PointTap
                                                                 : Key;
    // With nothing to tap, the roll becomes a point tap, so the counts in the summary can stray
    // from the percentages above.
    if (kind == ElementTap && targets.empty()) kind = PointTap;
    ++inputs_[kind];
    const std::string when = FormatDuration(GameSeconds());
    if (kind == ElementTap) {
        const TapTarget& target =
            targets[static_cast<std::size_t>(Draw(0, static_cast<int>(targets.size()) - 1))];
        // Logged before the tap, which could destroy the node whose path is read here.
        Log::Info(fmt::format("{} {}: tap {}", NAME, when, target.node->Path()));
        PointerRouter::Tap(target.at);
    } else if (kind == PointTap) {
        Vec2 at{static_cast<float>(Draw(0, Screen::SurfaceWidth() - 1)),
                static_cast<float>(Draw(0, Screen::SurfaceHeight() - 1))};
        Log::Info(fmt::format("{} {}: tap at {} {}", NAME, when, at.x, at.y));
        PointerRouter::Tap(at);
    } else {
        KeyEvent event;
        event.name = KEYS[Draw(0, static_cast<int>(std::size(KEYS)) - 1)];
        Log::Info(fmt::format("{} {}: key {}", NAME, when, event.name));
        Input::RaiseKeyDown(event);
    }
}

// Called from Act, so a stay is measured between inputs: a screen first seen at frame 100 and
// again at 160 and 220 counts 120 frames. SummaryLine adds the stretch after the last input.
void RandomInput::NoteScreen(uint64_t signature) {
    if (signature != screen_ || frame_ == 0) {
        screen_ = signature;
        screenSince_ = frame_;
        return;
    }
    if (frame_ - screenSince_ > longestScreenFrames_) {
        longestScreenFrames_ = frame_ - screenSince_;
        longestScreenScene_ = SceneManager::ActiveSceneName();
    }
}

void RandomInput::SampleMemory() {
    if (memory_) samples_.push_back({frame_, memory_()});
}

void RandomInput::NoteLogLine(const LogLine& line) {
    if (line.level < LogLevel::Error) return;
    // Guards the counts against lines logged from other threads. The order list keeps each message
    // once, by first appearance.
    std::lock_guard lock(errorsMutex_);
    if (errorCounts_[line.message]++ == 0) errorOrder_.push_back(line.message);
}

bool RandomInput::Finish(std::string& failure) {
    // Adds a closing sample unless Step already took one at this frame. The empty test must come
    // first, as back() needs an element.
    if (samples_.empty() || samples_.back().frame != frame_) SampleMemory();
    MemoryTrend trend = JudgeMemory(samples_, totalFrames_);
    // With judging off, the peaks are still reported but growth cannot fail the run.
    if (!judgeMemory_) trend.judged = trend.grew = false;
    std::vector<std::pair<std::string, int>> errors;
    {
        // Copied so that the lock is released before the logging below: NoteLogLine takes the same
        // mutex and would block on an error line logged under it.
        std::lock_guard lock(errorsMutex_);
        for (const std::string& message : errorOrder_)
            errors.emplace_back(message, errorCounts_[message]);
    }
    int errorLines = 0;
    for (const auto& [message, count] : errors)
        errorLines += count;
    Log::Info(SummaryLine(trend, errorLines));
    for (const auto& [message, count] : errors)
        Log::Warning(fmt::format("{}: error line written {} time(s): {}", NAME, count, message));
    // Errors are tested before memory, so a run with both reports just the errors as its failure.
    if (errorLines > 0) {
        failure =
            fmt::format("{} error line(s) were written ({} different)", errorLines, errors.size());
        return false;
    }
    if (trend.grew) {
        failure = fmt::format(
            "memory grew from a peak of {} in the middle third to {} in the last (more than "
            "{:.0f}% and {})",
            FormatMegabytes(trend.middlePeak), FormatMegabytes(trend.lastPeak),
            MEMORY_GROWTH_TOLERANCE * 100, FormatMegabytes(MEMORY_GROWTH_MIN_BYTES));
        return false;
    }
    return true;
}

std::string RandomInput::SummaryLine(const MemoryTrend& trend, int errorLines) const {
    std::string scenes;
    for (const std::string& scene : scenes_)
        scenes += (scenes.empty() ? "" : ", ") + scene;
    long longest = std::max(longestScreenFrames_, frame_ - screenSince_);
    // On a tie the recorded stay wins, and its scene is named instead of the active one.
    const std::string& longestScene =
        longest == longestScreenFrames_ ? longestScreenScene_ : SceneManager::ActiveSceneName();
    const int inputs = inputs_[ElementTap] + inputs_[PointTap] + inputs_[Key];
    return fmt::format(
        "{} summary: {} of game time, seed {}; {} inputs ({} element taps, {} point taps, {} "
        "keys), {} quit(s) refused; {} scene(s) visited ({}), {} scene load(s); {} ending(s) "
        "reached ({} different); RSS first {}, middle peak {}, last peak {}{}; longest on one "
        "screen {} ({}); {} error line(s)",
        NAME, FormatDuration(GameSeconds()), seed_, inputs, inputs_[ElementTap], inputs_[PointTap],
        inputs_[Key], Application::RefusedQuitCount() - refusedQuitsAtStart_, scenes_.size(),
        scenes, sceneLoads_, endings_, endingIds_.size(), FormatMegabytes(trend.firstPeak),
        FormatMegabytes(trend.middlePeak), FormatMegabytes(trend.lastPeak),
        trend.judged ? "" : " (not judged)",
        FormatDuration(static_cast<double>(longest) / FRAMES_PER_SECOND), longestScene, errorLines);
}

}  // namespace lantern
