#pragma once
// Ending the program from the game.  The saves already handed to the save manager's
// writer reach the disk first; the frame loop then ends after this frame, as every way
// out does (app_lifecycle.h).
#include "engine/core/component.h"
#include "engine/core/signal.h"

namespace lantern {

void QuitApplication();

// ExitGame: a one-action component; a button on its node quits when clicked.
class ExitGame : public Component {
public:
    void QuitGame() { QuitApplication(); }

protected:
    void Awake() override;
    void OnDestroy() override { click_.Disconnect(); }

private:
    Connection click_;
};

}  // namespace lantern
