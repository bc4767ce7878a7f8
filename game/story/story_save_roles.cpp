#include "game/story/story_save_roles.h"

#include "game/core/session_partners.h"
#include "game/save/save_data.h"
#include "game/story/location.h"
#include "game/story/story_collaborators.h"
#include "game/story/story_model.h"

namespace lantern {

void LocationOverridesRole::CaptureInto(SaveData& record) const {
    record.locationEventOverrides = model_.CaptureOverrides();
}

void LocationOverridesRole::RestoreFrom(const SaveData& record) {
    const UnlockQueries* locations = partners_.Get<UnlockQueries>();
    std::vector<LocationEventOverride> known;
    known.reserve(record.locationEventOverrides.size());
    for (const LocationEventOverride& entry : record.locationEventOverrides) {
        // Without the unlock manager there is no list of the scene's locations to check
        // against; the entry is kept, and a location of that name still finds it.
        if (!locations || locations->FindLocation(entry.locationName)) known.push_back(entry);
    }
    model_.RestoreOverrides(known);
}

uint64_t LocationOverridesRole::CaptureStamp() const {
    return model_.OverridesStamp();
}

void LocationOverridesRole::ResetForNewGame() {
    model_.ResetOverrides();
}

void SkillFlagRole::CaptureInto(SaveData& record) const {
    record.skillUnlocked = model_.SkillUnlocked();
}

void SkillFlagRole::RestoreFrom(const SaveData& record) {
    model_.SetSkillUnlocked(record.skillUnlocked);
}

void SkillFlagRole::ResetForNewGame() {
    model_.SetSkillUnlocked(false);
}

}  // namespace lantern
