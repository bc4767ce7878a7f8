// Location: its event id override, kept in the session's story model, and the tap that
// opens its event in the session's flow.
#include "engine/core/log.h"
#include "game/story/location.h"
#include "game/story/story_flow.h"

namespace lantern {

// ---- The event id override

const std::string& Location::GetCurrentEventID() const {
    const std::string* placed =
        session && !locationName.empty() ? session->Model().EventOverride(locationName) : nullptr;
    return placed ? *placed : eventID;
}

void Location::SetEventID(const std::string& id) {
    // A location without a name cannot be found by an outcome or a save.
    if (session && !locationName.empty())
        session->Model().SetEventOverride(locationName, id, eventID);
}

void Location::ResetEventID() {
    if (eventID.empty()) return;
    if (session) session->Model().ClearEventOverride(locationName);
}

// ---- The visit

void Location::HandleEvent() {
    if (session) {
        session->Flow().HandleEvent(this, GetCurrentEventID());
    } else {
        Log::Error("地点 " + locationName + " 不属于任何游戏会话，无法打开事件");
    }
}

}  // namespace lantern
