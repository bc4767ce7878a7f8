#pragma once
// GameplayModeSource: the mode of the running game and the announcement of its
// changes, for the views that word chances and effects by mode.  Its owner registers
// through Collaborator<GameplayModeSource>; before one exists the mode reads as
// Classic and there is nothing to subscribe to.
#include "engine/core/signal.h"
#include "game/core/collaborator.h"
#include "game/core/gameplay_mode.h"

namespace lantern {

class GameplayModeSource {
public:
    virtual ~GameplayModeSource() = default;
    virtual GameplayMode GetCurrentMode() const = 0;
    virtual Event<GameplayMode>& OnModeChanged() = 0;
};

// The current mode, Classic without a source.
inline GameplayMode CurrentGameplayMode() {
    const GameplayModeSource* source = Collaborator<GameplayModeSource>::Get();
    return source ? source->GetCurrentMode() : GameplayMode::Classic;
}

// Subscribes to mode changes when a source exists; otherwise an empty connection.
[[nodiscard]] inline Connection SubscribeModeChanged(Event<GameplayMode>::Handler handler) {
    GameplayModeSource* source = Collaborator<GameplayModeSource>::Get();
    return source ? source->OnModeChanged().Subscribe(std::move(handler)) : Connection{};
}

}  // namespace lantern
