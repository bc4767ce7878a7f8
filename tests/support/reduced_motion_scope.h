#pragma once
// 减少动态 on for one test: the settings store read afresh from the test's data folder,
// the reader's choice set, and taken back at the end so later tests start with motion.
#include "engine/storage/settings_store.h"
#include "game/reading/reading_settings.h"

namespace lantern::testing {

struct ReducedMotionScope {
    ReducedMotionScope() {
        SettingsStore::Reload();
        ReadingSettings::SetReducedMotion(true);
    }
    ~ReducedMotionScope() { ReadingSettings::SetReducedMotion(false); }
    ReducedMotionScope(const ReducedMotionScope&) = delete;
    ReducedMotionScope& operator=(const ReducedMotionScope&) = delete;
};

}  // namespace lantern::testing
