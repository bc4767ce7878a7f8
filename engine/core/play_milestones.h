#pragma once
// PlayMilestones: the game's word that a run got somewhere worth counting (an ending
// reached), for tools that play unattended and report how far their play went.  The
// game itself never listens.  Main thread only.
#include <string>
#include <string_view>

#include "engine/core/signal.h"

namespace lantern {

class PlayMilestones {
public:
    // The kinds the game notes.
    static constexpr std::string_view ENDING = "ending";

    // `kind` is one of the kinds above; `id` names which one (an ending's id).
    static void Reached(std::string_view kind, std::string_view id);
    static Event<const std::string&, const std::string&>& OnReached();
};

}  // namespace lantern
