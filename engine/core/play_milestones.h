#pragma once
// PlayMilestones: the game's word that a run got somewhere worth counting (an ending
// reached, a death, an event shown), for tools that play unattended and report how far
// their play went.  The game itself never listens.  Main thread only.
#include <string>
#include <string_view>

#include "engine/core/signal.h"

namespace lantern {

class PlayMilestones {
public:
    // The kinds the game notes.
    static constexpr std::string_view ENDING = "ending";  // an ending or the game over
    static constexpr std::string_view DEATH = "death";    // a death a revive may undo
    static constexpr std::string_view REVIVE = "revive";  // a death undone
    static constexpr std::string_view PUZZLE = "puzzle";  // a puzzle opened
    static constexpr std::string_view EVENT = "event";    // a story event shown

    // `kind` is one of the kinds above; `id` names which one (an ending's, a puzzle's, an
    // event's id; for a death or revive, the event it happened in).
    static void Reached(std::string_view kind, std::string_view id);
    static Event<const std::string&, const std::string&>& OnReached();
};

}  // namespace lantern
