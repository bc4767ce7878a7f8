/*
 * Reads and writes the reader's preferences as small whole numbers in the settings store. Nothing
 * is cached: each getter goes back to the store through StoredStep, which replaces unusable values
 * with a default. Setters end in StoreStep, which saves and then raises OnChanged. The system's
 * motion preference is held in memory only.
 */
#include "game/reading/reading_settings.h"

#include <cmath>

#include "engine/storage/settings_store.h"

namespace lantern {
namespace {

// Rounds the stored float and accepts 0 to count - 1. For the text speed, with 4 steps, 1.2 reads
// as 1 (Medium) and 9 as the fallback, Normal.
int StoredStep(const char* key, int fallback, int count) {
    const float value = SettingsStore::GetFloat(key, static_cast<float>(fallback));
    if (!std::isfinite(value)) return fallback;
    const int step = static_cast<int>(std::lround(value));
    return step >= 0 && step < count ? step : fallback;
}

void StoreStep(const char* key, int step) {
    SettingsStore::SetFloat(key, static_cast<float>(step));
    SettingsStore::Save();
    // Raised last, so listeners that call the getters see the new value.
    ReadingSettings::OnChanged().Invoke();
}

}  // namespace

Event<>& ReadingSettings::OnChanged() {
    // Per thread, as the engine is: the simulator runs a game on each of its threads.
    static thread_local Event<> changed;
    return changed;
}

TextSpeed ReadingSettings::Speed() {
    return static_cast<TextSpeed>(StoredStep(TEXT_SPEED_KEY, static_cast<int>(TextSpeed::Normal),
                                             static_cast<int>(TEXT_SPEEDS.size())));
}

void ReadingSettings::SetSpeed(TextSpeed speed) {
    StoreStep(TEXT_SPEED_KEY, static_cast<int>(speed));
}

const TextSpeedStep& ReadingSettings::SpeedStep() {
    // Indexes by the enum's value, so TEXT_SPEEDS must keep the order of TextSpeed.
    return TEXT_SPEEDS[static_cast<size_t>(Speed())];
}

bool ReadingSettings::AutoAdvance() {
    return StoredStep(AUTO_ADVANCE_KEY, 0, 2) == 1;
}

void ReadingSettings::SetAutoAdvance(bool on) {
    StoreFlag(AUTO_ADVANCE_KEY, on);
}

bool ReadingSettings::SkipSeen() {
    return StoredStep(SKIP_SEEN_KEY, 0, 2) == 1;
}

void ReadingSettings::SetSkipSeen(bool on) {
    StoreFlag(SKIP_SEEN_KEY, on);
}

TextSize ReadingSettings::Size() {
    return static_cast<TextSize>(StoredStep(TEXT_SIZE_KEY, 0, static_cast<int>(TEXT_SIZES.size())));
}

const TextSizeStep& ReadingSettings::SizeStep() {
    return TEXT_SIZES[static_cast<size_t>(Size())];
}

void ReadingSettings::SetSize(TextSize size) {
    StoreStep(TEXT_SIZE_KEY, static_cast<int>(size));
}

bool ReadingSettings::ReducedMotion() {
    // A missing key means the reader has not chosen; a stored 0 is a choice and overrides the
    // system's preference.
    if (!SettingsStore::HasKey(REDUCED_MOTION_KEY)) return systemPrefersReducedMotion_;
    return StoredStep(REDUCED_MOTION_KEY, 0, 2) == 1;
}

void ReadingSettings::SetReducedMotion(bool on) {
    StoreFlag(REDUCED_MOTION_KEY, on);
}

void ReadingSettings::SetSystemPrefersReducedMotion(bool prefers) {
    // An unchanged report raises no event.
    if (systemPrefersReducedMotion_ == prefers) return;
    systemPrefersReducedMotion_ = prefers;
    OnChanged().Invoke();
}

void ReadingSettings::StoreFlag(const char* key, bool on) {
    StoreStep(key, on ? 1 : 0);
}

}  // namespace lantern
