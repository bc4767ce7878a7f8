#pragma once
// Where views read the running game's mode.  The save manager owns the mode and
// registers itself here while it lives; before one exists the mode reads as Classic
// and there is no change event to subscribe to.
#include "engine/core/signal.h"
#include "game/core/gameplay_mode.h"

namespace lantern {

class GameplayModeSource {
public:
    virtual ~GameplayModeSource() = default;
    virtual GameplayMode GetCurrentMode() const = 0;
    virtual Event<GameplayMode>& OnModeChanged() = 0;

    // The registered source (the save manager), or null.
    static GameplayModeSource* Current();
    // Registers or (with null) clears the source; the save manager calls this when it
    // wakes and when it is destroyed.
    static void SetCurrent(GameplayModeSource* source);

    // The current mode, Classic when no source is registered.
    static GameplayMode CurrentMode();
    // Subscribes to mode changes when a source exists; otherwise an empty connection.
    [[nodiscard]] static Connection SubscribeModeChanged(Event<GameplayMode>::Handler handler);
};

}  // namespace lantern
