/*
 * Keeps one process-wide, unowned pointer to the mode's source and answers through it, falling
 * back to Classic or an empty connection while it is null.
 */
#include "game/core/gameplay_mode_source.h"

namespace lantern {
namespace {
GameplayModeSource* currentSource = nullptr;
}  // namespace

GameplayModeSource* GameplayModeSource::Current() {
    return currentSource;
}

void GameplayModeSource::SetCurrent(GameplayModeSource* source) {
    currentSource = source;
}

GameplayMode GameplayModeSource::CurrentMode() {
    return currentSource ? currentSource->GetCurrentMode() : GameplayMode::Classic;
}

// Binds to the present source; a later SetCurrent does not move the handler.
Connection GameplayModeSource::SubscribeModeChanged(Event<GameplayMode>::Handler handler) {
    if (!currentSource) return {};
    return currentSource->OnModeChanged().Subscribe(std::move(handler));
}

}  // namespace lantern
