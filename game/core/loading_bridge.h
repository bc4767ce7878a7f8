#pragma once
// LoadingBridge: the hand-over from a scene that leaves to the loading scene.  The
// leaving scene writes where to go and, after a death, which death ended the game,
// then switches to "GameLoading".  Every writer sets both; nothing clears them after
// use.  Main thread only.
#include <optional>
#include <string>

#include "game/core/scene_names.h"

namespace lantern {

struct LoadingBridge {
    static constexpr const char* LOADING_SCENE = GAME_LOADING_SCENE_NAME;

    // The scene to load; none means "GameStart".
    static inline std::optional<std::string> TargetScene;
    // The death that ended the game; none or empty for an ordinary load.
    static inline std::optional<std::string> DeathId;
    // Kept for the hand-over's shape; nothing sets or reads it.
    static inline std::optional<std::string> TipType;

    static void Clear() {
        TargetScene.reset();
        DeathId.reset();
        TipType.reset();
    }
};

}  // namespace lantern
