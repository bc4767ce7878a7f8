#pragma once
// StoryModel: the story's own game state that a save keeps, apart from every view —
// the skill flag and the events that outcomes placed at locations.  A plain class: the
// scene's StoryFlow owns one, the save manager captures it into its record, restores
// it from one and resets it for a new game.
#include <string>
#include <string_view>
#include <vector>

#include "game/core/change_stamp.h"
#include "game/save/save_data.h"  // LocationEventOverride

namespace lantern {

class StoryModel {
public:
    // Member skills raise chances and cost HP only once the story has taught them.
    bool SkillUnlocked() const { return skillUnlocked; }
    void SetSkillUnlocked(bool unlocked) { skillUnlocked = unlocked; }

    // The event a named location opens instead of its configured one, or null.
    const std::string* EventOverride(std::string_view locationName) const;
    // Places an event at a location (post events, a loaded save).  Setting a location
    // back to the event it started with is the same as clearing it, so the record only
    // ever holds real differences.
    void SetEventOverride(std::string_view locationName, std::string_view eventId,
                          std::string_view configuredEventId);
    void ClearEventOverride(std::string_view locationName);

    // ---- Save shape: every override in the order it was first placed.
    std::vector<LocationEventOverride> CaptureOverrides() const;
    // Replaces every override with the saved ones (records without a name or an event
    // are skipped: they could never have been saved by this game).
    void RestoreOverrides(const std::vector<LocationEventOverride>& overrides);
    // A new game: no skill, every location back to its configured event.
    void ResetForNewGame();
    // Every location back to its configured event; the skill flag stays.
    void ResetOverrides() {
        overrides.clear();
        overridesState_.Renew();
    }
    // Renewed with every change of the overrides.
    uint64_t OverridesStamp() const { return overridesState_.Value(); }

private:
    bool skillUnlocked = false;
    std::vector<LocationEventOverride> overrides;  // a handful; kept in placing order
    ChangeStamp overridesState_;
};

}  // namespace lantern
