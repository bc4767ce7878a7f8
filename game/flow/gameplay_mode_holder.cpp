/*
 * Holds one mode value that a switch, a restored save or a new game overwrites. Each path writes
 * the field before raising the event, so a listener that calls GetCurrentMode reads the new mode.
 * Awake registers the two roles that OnDestroy withdraws.
 */
#include "game/flow/gameplay_mode_holder.h"

#include "game/flow/save_data.h"

namespace lantern {

void GameplayModeHolder::Awake() {
    source_ = Collaborator<GameplayModeSource>::Register(this);
    saveRole_ = SaveParticipants::Join(SaveOrder::Mode, this);
}

void GameplayModeHolder::OnDestroy() {
    source_.Withdraw();
    saveRole_.Withdraw();
}

void GameplayModeHolder::SwitchToNextMode() {
    mode_ = mode_ == GameplayMode::Classic ? GameplayMode::Modern : GameplayMode::Classic;
    modeChanged_.Invoke(mode_);
}

void GameplayModeHolder::CaptureInto(SaveData& record) const {
    record.gameplayMode = mode_;
}

// Announces even when the record's mode equals the current one, unlike ResetForNewGame.
void GameplayModeHolder::RestoreFrom(const SaveData& record) {
    mode_ = record.gameplayMode;
    modeChanged_.Invoke(mode_);
}

void GameplayModeHolder::ResetForNewGame() {
    // Views already on screen word their texts by the old mode until told.
    const bool changed = mode_ != PendingNewGameMode;
    mode_ = PendingNewGameMode;
    if (changed) modeChanged_.Invoke(mode_);
}

}  // namespace lantern
