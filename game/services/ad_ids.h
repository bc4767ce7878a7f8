#pragma once
// The ids of this build with the ad network, kept in the settings store so a build or
// a tester can change them without touching code.  Each key falls back to the value of
// the desktop development account.  APP_KEY is a credential: nothing logs it.
#include <string>

namespace lantern {

struct AdIds {
    static constexpr const char* APP_ID_KEY = "AdAppId";
    static constexpr const char* APP_KEY_KEY = "AdAppKey";
    static constexpr const char* PLACEMENT_ID_KEY = "AdPlacementId";
    static constexpr const char* REWARD_VIDEO_PLACEMENT_KEY = "AdRewardVideoPlacementId";

    static constexpr int APP_ID_LENGTH = 14;
    static constexpr int APP_KEY_LENGTH = 33;
    static constexpr int PLACEMENT_ID_LENGTH = 14;

    std::string APP_ID;        // the application with the network
    std::string APP_KEY;       // its key
    std::string PLACEMENT_ID;  // the placement that carries per-placement custom data
    std::string placementId;   // the rewarded-video placement

    static AdIds FromSettings();
};

// Exactly `length` characters of 0-9 and a-f.
bool IsLowerHexId(const std::string& text, int length);

}  // namespace lantern
