/*
 * Plays a seeded stretch of random input frame by frame and judges it at the end. Step is called
 * before each frame until it returns false; it samples memory and, when a pause has run out, has
 * Act list the tap targets, choose an input and send it. Scene and milestone signals fill the
 * tallies meanwhile, and NoteLogLine, which other threads may call, collects error lines under
 * errorsMutex_. Finish then reads all of this for the summary and the verdict.
 */
#include "engine/harness/random_input.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/application.h"
#include "engine/core/node.h"
#include "engine/core/play_milestones.h"
#include "engine/core/random_mapping.h"
#include "engine/core/scene_manager.h"
#include "engine/harness/process_memory.h"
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
// random (empty spots, covered elements) and the keyboard, less often while the screen
// has something never tapped.
constexpr int ELEMENT_TAP_PERCENT = 70;
constexpr int POINT_TAP_PERCENT = 15;
constexpr int FRESH_ELEMENT_TAP_PERCENT = 90;
constexpr int FRESH_POINT_TAP_PERCENT = 5;

// Enough of a tapped element's text to tell a story option from another in the log.
constexpr std::size_t TAP_EXCERPT_CHARACTERS = 16;

constexpr long MEMORY_SAMPLES_IN_A_SHORT_RUN = 12;

uint64_t Mix(uint64_t hash, uint64_t value) {
    return (hash ^ value) * 0x100000001b3ULL;  // FNV-1a's prime
}

std::string FormatDuration(double seconds) {
    return fmt::format("{:.1f} s", seconds);
}
}  // namespace

// Frames are rounded up, less 1e-6 so that floating-point noise does not add one. The sampling
// interval is a twelfth of the run, held between 1 and 600 frames: 60 s is 3600 frames sampled
// every 300, while 600 s would give 3000 and is cut to 600. Step divides by it, so it must not be
// 0. totalFrames_ has to stay declared before sampleEveryFrames_, which is computed from it.
RandomInput::RandomInput(double seconds, uint64_t seed, MemoryProbe memory, bool judgeMemory)
    : totalFrames_(static_cast<long>(std::ceil(seconds * FRAMES_PER_SECOND - 1e-6))),
      sampleEveryFrames_(
          std::clamp(totalFrames_ / MEMORY_SAMPLES_IN_A_SHORT_RUN, 1L, 10L * FRAMES_PER_SECOND)),
      seed_(seed),
      generator_(seed),
      memory_(std::move(memory)),
      judgeMemory_(judgeMemory),
      refusedQuitsAtStart_(Application::RefusedQuitCount()) {
    Application::RefuseQuit(NAME);
    // The scene already active was loaded before the subscription below, so it is entered by hand;
    // it counts as entered but not in sceneLoads_.
    EnterScene(SceneManager::ActiveSceneName());
    sceneLoaded_ = SceneManager::OnSceneLoaded().Subscribe([this](const std::string& scene) {
        Log::Info(fmt::format("{} {}: scene {}", NAME, FormatDuration(GameSeconds()), scene));
        ++sceneLoads_;
        EnterScene(scene);
    });
    milestone_ = PlayMilestones::OnReached().Subscribe(
        [this](const std::string& kind, const std::string& id) {
            // The first milestone of a kind creates its tally. The same id reached twice gives
            // count 2 but one entry in ids.
            Tally& tally = milestones_[kind];
            ++tally.count;
            tally.ids.insert(id);
            // Among the inputs, so a reader of the log sees what each input led to.
            Log::Info(fmt::format("{} {}: {} {}", NAME, FormatDuration(GameSeconds()), kind, id));
        });
    Log::Info(fmt::format("{}: {} of game time, seed {}", NAME,
                          FormatDuration(static_cast<double>(totalFrames_) / FRAMES_PER_SECOND),
                          seed_));
}

RandomInput::~RandomInput() {
    Application::AllowQuit();
}

// Both ends can come up. Each call moves generator_ on, so adding, dropping or reordering a draw
// changes what a seed plays from there on.
int RandomInput::Draw(int minInclusive, int maxInclusive) {
    return static_cast<int>(UniformInteger(generator_, minInclusive, maxInclusive));
}

void RandomInput::EnterScene(const std::string& scene) {
    if (scene.empty()) return;
    auto found = std::find_if(scenes_.begin(), scenes_.end(),
                              [&](const auto& entered) { return entered.first == scene; });
    if (found == scenes_.end())
        scenes_.emplace_back(scene, 1);
    else
        ++found->second;
}

bool RandomInput::Step() {
    // Sampling comes before the end check so that the end is sampled too: a 3600-frame run samples
    // at 0, 300 and so on up to 3600, the last in the call that returns false.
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
    std::vector<std::string> keys;
    keys.reserve(targets.size());
    uint64_t signature = std::hash<std::string>{}(SceneManager::ActiveSceneName());
    // keys[i] stays the key of targets[i], which lets one picked index serve both lists below.
    for (const TapTarget& target : targets)
        signature =
            Mix(signature,
                std::hash<std::string>{}(keys.emplace_back(TapNovelty::KeyOf(*target.node))));
    NoteScreen(signature);

    // A screen with something never tapped is worth playing through; stray taps and keys
    // are for screens whose every element is worn.
    const bool fresh = novelty_.AnyFresh(keys);
    const int elementPercent = fresh ? FRESH_ELEMENT_TAP_PERCENT : ELEMENT_TAP_PERCENT;
    const int pointPercent = fresh ? FRESH_POINT_TAP_PERCENT : POINT_TAP_PERCENT;
    // With a fresh element, 0 to 89 taps an element, 90 to 94 a point and 95 to 99 presses a key;
    // otherwise the bounds are 70 and 85, leaving keys 15 in 100.
    const int roll = Draw(0, 99);
    Kind kind = roll < elementPercent                  ? ElementTap
                : roll < elementPercent + pointPercent ? PointTap
                                                       : Key;
    // With nothing to pick from, the tap goes to a point instead. This is done before counting, so
    // inputs_ holds what was really sent.
    if (kind == ElementTap && targets.empty()) kind = PointTap;
    ++inputs_[kind];
    const std::string when = FormatDuration(GameSeconds());
    if (kind == ElementTap) {
        const std::size_t picked = novelty_.Pick(keys, UniformUnit(generator_));
        novelty_.NoteInput(signature, keys[picked]);
        const TapTarget& target = targets[picked];
        const std::string excerpt = TapNovelty::Excerpt(keys[picked], TAP_EXCERPT_CHARACTERS);
        // Logged before the tap, as the other inputs are, so lines the tap causes come after it in
        // the log.
        Log::Info(fmt::format("{} {}: tap {}{}{}{}", NAME, when, target.node->Path(),
                              excerpt.empty() ? "" : " \"", excerpt, excerpt.empty() ? "" : "\""));
        PointerRouter::Tap(target.at);
        return;
    }
    novelty_.NoteInput(signature, {});
    if (kind == PointTap) {
        // Braces evaluate left to right, so x is drawn before y on every compiler; as function
        // arguments the two draws could swap and a seed would play differently.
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

// Runs only when an input is due, so a stay is measured from the first input that saw the screen
// to the latest: seen at frames 100, 160 and 240, it lasted 140. Leaving and coming back starts a
// new stay.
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
    if (memory_) samples_.push_back({frame_, memory_(), HeapInUseBytes()});
}

void RandomInput::NoteLogLine(const LogLine& line) {
    if (line.level < LogLevel::Error) return;
    std::lock_guard lock(errorsMutex_);
    if (errorCounts_[line.message]++ == 0) errorOrder_.push_back(line.message);
}

bool RandomInput::Finish(std::string& failure) {
    if (samples_.empty() || samples_.back().frame != frame_) SampleMemory();
    MemoryTrend trend = JudgeMemory(samples_, totalFrames_);
    // Clearing both flags marks the summary "(not judged)" and makes the growth check below pass.
    if (!judgeMemory_) trend.judged = trend.grew = false;
    std::vector<std::pair<std::string, int>> errors;
    {
        // Copied out so that logging happens with the lock released: a log line reaches
        // NoteLogLine with the runner's logMutex_ already held, and holding this lock while asking
        // for that one could deadlock with an error line from another thread.
        std::lock_guard lock(errorsMutex_);
        for (const std::string& message : errorOrder_)
            errors.emplace_back(message, errorCounts_[message]);
    }
    int errorLines = 0;
    for (const auto& [message, count] : errors)
        errorLines += count;
    Log::Info(SummaryLine(trend, errorLines));
    // Warning, not Error: these lines come back through NoteLogLine as well and must not count as
    // new errors.
    for (const auto& [message, count] : errors)
        Log::Warning(fmt::format("{}: error line written {} time(s): {}", NAME, count, message));
    // Errors are checked first, so a run that also grew its memory names only the errors.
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

// ", later thirds +1.2 MB a game minute (heap in use +0.3)"; nothing without a slope.
std::string RandomInput::SlopeText(const MemoryTrend& trend) {
    if (!trend.sloped) return "";
    // A slope of 291 bytes a frame is 291 * 3600 / 1048576, about +1.0 MB a minute.
    constexpr double framesAMinute = 60.0 * FRAMES_PER_SECOND;
    constexpr double mb = 1024.0 * 1024.0;
    std::string text = fmt::format(", later thirds {:+.1f} MB a game minute",
                                   trend.slopeBytesPerFrame * framesAMinute / mb);
    if (trend.heapSloped)
        text += fmt::format(" (heap in use {:+.1f})",
                            trend.heapSlopeBytesPerFrame * framesAMinute / mb);
    return text;
}

std::string RandomInput::SummaryLine(const MemoryTrend& trend, int errorLines) const {
    std::string scenes;
    for (const auto& [scene, entered] : scenes_)
        scenes += fmt::format("{}{} ×{}", scenes.empty() ? "" : ", ", scene, entered);
    auto tally = [this](std::string_view kind) {
        // find rather than [], which would insert and cannot be used on a const map; a kind never
        // reached counts zero.
        auto found = milestones_.find(std::string(kind));
        return found == milestones_.end() ? Tally{} : found->second;
    };
    const Tally endings = tally(PlayMilestones::ENDING);
    // Every other kind the game noted, by name: "death 2 (1 different), event 40 (31
    // different)".
    std::string others;
    for (const auto& [kind, counted] : milestones_) {
        if (kind == PlayMilestones::ENDING) continue;
        others += fmt::format("{}{} {} ({} different)", others.empty() ? "" : ", ", kind,
                              counted.count, counted.ids.size());
    }
    std::string endingIds;
    for (const std::string& id : endings.ids)
        endingIds += (endingIds.empty() ? "" : ", ") + id;
    // The stay in progress is recorded only as far as the last input, so it is measured again up
    // to the final frame; if that wins, its scene is the active one.
    long longest = std::max(longestScreenFrames_, frame_ - screenSince_);
    const std::string& longestScene =
        longest == longestScreenFrames_ ? longestScreenScene_ : SceneManager::ActiveSceneName();
    const int inputs = inputs_[ElementTap] + inputs_[PointTap] + inputs_[Key];
    return fmt::format(
        "{} summary: {} of game time, seed {}; {} inputs ({} element taps, {} point taps, {} "
        "keys), {} quit(s) refused; {} scene(s) entered ({}), {} scene load(s); {} ending(s) "
        "reached ({} different{}{}); milestones: {}; RSS first {}, middle peak {}, last peak "
        "{}{}{}; longest on one screen {} ({}); {} error line(s)",
        NAME, FormatDuration(GameSeconds()), seed_, inputs, inputs_[ElementTap], inputs_[PointTap],
        inputs_[Key], Application::RefusedQuitCount() - refusedQuitsAtStart_, scenes_.size(),
        scenes, sceneLoads_, endings.count, endings.ids.size(), endingIds.empty() ? "" : ": ",
        endingIds, others.empty() ? "none" : others, FormatMegabytes(trend.firstPeak),
        FormatMegabytes(trend.middlePeak), FormatMegabytes(trend.lastPeak),
        trend.judged ? "" : " (not judged)", SlopeText(trend),
        FormatDuration(static_cast<double>(longest) / FRAMES_PER_SECOND), longestScene, errorLines);
}

}  // namespace lantern
