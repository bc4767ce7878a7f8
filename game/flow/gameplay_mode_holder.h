#pragma once
// GameplayModeHolder: the gameplay mode of the running game (Classic or Modern) and
// the announcement of its changes.  The views that word chances and effects by mode
// read it through GameplayModeSource; it travels with the save as `gameplayMode`.
//
// A new game takes the mode the player picked for it (PendingNewGameMode); a restored
// game takes the record's and announces it after every other manager is restored.
#include "engine/core/component.h"
#include "engine/core/signal.h"
#include "game/core/collaborator.h"
#include "game/core/gameplay_mode_source.h"
#include "game/core/save_participant.h"

namespace lantern {

class GameplayModeHolder : public Component, public GameplayModeSource, public SaveParticipant {
public:
    // The mode the start menu picked for the next new game.
    static inline GameplayMode PendingNewGameMode = GameplayMode::Classic;

    GameplayMode GetCurrentMode() const override { return mode_; }
    Event<GameplayMode>& OnModeChanged() override { return modeChanged_; }
    // Classic becomes Modern and Modern Classic; announced.
    void SwitchToNextMode();

    void CaptureInto(SaveData& record) const override;
    void RestoreFrom(const SaveData& record) override;
    void ResetForNewGame() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    GameplayMode mode_ = GameplayMode::Classic;
    Event<GameplayMode> modeChanged_;
    Collaborator<GameplayModeSource>::Registration source_;
    SaveParticipants::Registration saveRole_;
};

}  // namespace lantern
