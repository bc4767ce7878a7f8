/*
 * Keeps the placed events as a short list searched linearly by location name. Adding looks the
 * name up first, so a location has at most one entry, and a changed event keeps its entry's place.
 * Changes to the list renew the stamp that the save role reports as its capture stamp.
 */
#include "game/story/story_model.h"

#include <algorithm>

namespace lantern {
namespace {

// A template so that const and mutable lists each get their own iterator kind.
template <typename List>
auto FindByName(List& list, std::string_view name) {
    return std::find_if(list.begin(), list.end(),
                        [name](const LocationEventOverride& o) { return o.locationName == name; });
}

}  // namespace

// The pointer leads into the list, so use it before the next change of the overrides.
const std::string* StoryModel::EventOverride(std::string_view locationName) const {
    auto it = FindByName(overrides, locationName);
    return it == overrides.end() ? nullptr : &it->overrideEventID;
}

void StoryModel::SetEventOverride(std::string_view locationName, std::string_view eventId,
                                  std::string_view configuredEventId) {
    if (eventId == configuredEventId) {
        ClearEventOverride(locationName);
        return;
    }
    auto it = FindByName(overrides, locationName);
    if (it != overrides.end()) {
        it->overrideEventID = eventId;
    } else {
        overrides.push_back({std::string(locationName), std::string(eventId)});
    }
    overridesState_.Renew();
}

void StoryModel::ClearEventOverride(std::string_view locationName) {
    auto it = FindByName(overrides, locationName);
    // Nothing removed means no new stamp.
    if (it == overrides.end()) return;
    overrides.erase(it);
    overridesState_.Renew();
}

std::vector<LocationEventOverride> StoryModel::CaptureOverrides() const {
    return overrides;
}

void StoryModel::RestoreOverrides(const std::vector<LocationEventOverride>& saved) {
    overrides.clear();
    for (const LocationEventOverride& record : saved) {
        if (record.locationName.empty() || record.overrideEventID.empty()) continue;
        auto it = FindByName(overrides, record.locationName);
        // Saved A→e1, B→e2, A→e3 gives A→e3, B→e2.
        if (it != overrides.end()) {
            it->overrideEventID = record.overrideEventID;  // a later record wins
        } else {
            overrides.push_back(record);
        }
    }
    overridesState_.Renew();
}

void StoryModel::ResetForNewGame() {
    skillUnlocked = false;
    overrides.clear();
    overridesState_.Renew();
}

}  // namespace lantern
