#pragma once
// LoadingBridge: the hand-over between a scene that leaves and the loading scene.  The
// leaving scene writes where to go (and, after a death, which death ended the game) and
// switches to "GameLoading", which reads it.  Every writer sets both values; nothing
// clears them after use.
#include <optional>
#include <string>

namespace lantern {

struct LoadingBridge {
    static constexpr const char* LOADING_SCENE = "GameLoading";

    static inline std::optional<std::string> TargetScene;  // none: "GameStart"
    static inline std::optional<std::string> DeathId;      // none or empty: an ordinary load
    static inline std::optional<std::string> TipType;      // kept, never read

    static void Clear() {
        TargetScene.reset();
        DeathId.reset();
        TipType.reset();
    }
};

}  // namespace lantern
