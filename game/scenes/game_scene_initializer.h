#pragma once
// GameSceneInitializer: the game scene's start, once per entry into the scene.  The
// builder runs it as the last step of the build (game_start.h): it restores the record
// loaded before the scene, or starts a new game, which then opens with the narrative of
// the opening event, played by the story flow in its view — its description and scene
// picture only — and leaves the player on the world map once it has been read.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/scenes/game_start.h"

namespace lantern {

class GameSceneInitializer : public Component {
public:
    static constexpr const char* DEFAULT_OPENING_EVENT = "1R1D1E000A";

    // ---- Configuration
    std::string openingEventID = DEFAULT_OPENING_EVENT;

    // The start itself; a new game's narrative begins on the next frame.
    GameStartKind Initialize(const StartingBelongings& starting);
    // Waits a frame, then shows the opening narrative (errors are logged and end it).
    Routine PlayOpeningNarrative();

private:
    RoutineHandle narrative_;
};

}  // namespace lantern
