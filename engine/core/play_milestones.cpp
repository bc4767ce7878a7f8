/*
 * Copies each reported milestone into strings and hands it to the subscribers of a per-thread
 * event created on first use.
 */
#include "engine/core/play_milestones.h"

namespace lantern {

void PlayMilestones::Reached(std::string_view kind, std::string_view id) {
    OnReached().Invoke(std::string(kind), std::string(id));
}

Event<const std::string&, const std::string&>& PlayMilestones::OnReached() {
    thread_local Event<const std::string&, const std::string&> reached;
    return reached;
}

}  // namespace lantern
