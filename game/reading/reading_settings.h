#pragma once
// ReadingSettings: how the reader likes the story shown — typing speed, auto-advance,
// skipping seen text, text size and reduced motion.  Kept in the settings store, each
// change written at once; OnChanged tells whatever shows text to apply it.  Left at their
// defaults, the panels behave as they always did.
#include <array>

#include "engine/core/signal.h"

namespace lantern {

enum class TextSpeed { Slow, Medium, Normal, Instant };
enum class TextSize { Normal, Large };

struct TextSpeedStep {
    TextSpeed speed;
    const char* name;
    float secondsPerCharacter;  // 0 with Instant: the page is shown whole
};

inline constexpr std::array<TextSpeedStep, 4> TEXT_SPEEDS{{
    {TextSpeed::Slow, "慢", 0.06f},
    {TextSpeed::Medium, "中", 0.025f},
    {TextSpeed::Normal, "快", 0.001f},  // the panel's own speed, the default
    {TextSpeed::Instant, "即时", 0.0f},
}};

struct TextSizeStep {
    TextSize size;
    const char* name;
    float scale;  // of the event panel's and the lists' text
};

inline constexpr std::array<TextSizeStep, 2> TEXT_SIZES{{
    {TextSize::Normal, "标准", 1.0f},
    {TextSize::Large, "大", 1.2f},
}};

class ReadingSettings {
public:
    static constexpr const char* TEXT_SPEED_KEY = "ReadingTextSpeed";
    static constexpr const char* AUTO_ADVANCE_KEY = "ReadingAutoAdvance";
    static constexpr const char* SKIP_SEEN_KEY = "ReadingSkipSeen";
    static constexpr const char* TEXT_SIZE_KEY = "ReadingTextSize";
    static constexpr const char* REDUCED_MOTION_KEY = "ReducedMotion";

    static TextSpeed Speed();
    static void SetSpeed(TextSpeed speed);
    static const TextSpeedStep& SpeedStep();

    static bool AutoAdvance();
    static void SetAutoAdvance(bool on);
    static bool SkipSeen();
    static void SetSkipSeen(bool on);

    static TextSize Size();
    static void SetSize(TextSize size);
    static const TextSizeStep& SizeStep();

    // The reader's own choice once made; until then the system's preference (the web
    // build reports the browser's prefers-reduced-motion through the hook below).
    static bool ReducedMotion();
    static void SetReducedMotion(bool on);
    static void SetSystemPrefersReducedMotion(bool prefers);

    // Raised after any of the values changed.
    static Event<>& OnChanged();

private:
    static void StoreFlag(const char* key, bool on);
    static inline thread_local bool systemPrefersReducedMotion_ = false;
};

}  // namespace lantern
