#include "game/services/ad_ids.h"

#include "engine/storage/settings_store.h"

namespace lantern {

namespace {
// The desktop development account; release builds write their own into the settings.
constexpr const char* DEFAULT_APP_ID = "6c616e7465726e";
constexpr const char* DEFAULT_APP_KEY = "4d6f63686175616e6c616e7465726e303";
constexpr const char* DEFAULT_PLACEMENT_ID = "72657669766531";
// The rewarded-video placement is configured per build; this placeholder is the default.
constexpr const char* DEFAULT_REWARD_VIDEO_PLACEMENT = "your_reward_video_placement_id";
}  // namespace

AdIds AdIds::FromSettings() {
    AdIds ids;
    ids.APP_ID = SettingsStore::GetString(APP_ID_KEY, DEFAULT_APP_ID);
    ids.APP_KEY = SettingsStore::GetString(APP_KEY_KEY, DEFAULT_APP_KEY);
    ids.PLACEMENT_ID = SettingsStore::GetString(PLACEMENT_ID_KEY, DEFAULT_PLACEMENT_ID);
    ids.placementId =
        SettingsStore::GetString(REWARD_VIDEO_PLACEMENT_KEY, DEFAULT_REWARD_VIDEO_PLACEMENT);
    return ids;
}

bool IsLowerHexId(const std::string& text, int length) {
    if (static_cast<int>(text.size()) != length) return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

}  // namespace lantern
