#pragma once
// The story model's two places in the save roll: the events outcomes placed at
// locations, and the skill flag.  They are two places because the record restores them
// on either side of the mode: the locations before its announcement, the skill flag
// after it.  The scene's StoryFlow owns both with its model.
#include "game/core/save_participant.h"

namespace lantern {

class SessionPartners;
class StoryModel;

class LocationOverridesRole : public SaveParticipant {
public:
    // `partners`: the session's, whose unlock manager knows the scene's locations.
    LocationOverridesRole(StoryModel& model, const SessionPartners& partners)
        : model_(model), partners_(partners) {}
    void CaptureInto(SaveData& record) const override;
    // Replaces every placed event by the record's, an empty list included: a game loaded
    // in the middle of another keeps none of that game's placements.  Entries naming a
    // location the scene does not have are dropped.
    void RestoreFrom(const SaveData& record) override;
    // Every location back to the event it started with.
    void ResetForNewGame() override;
    uint64_t CaptureStamp() const override;

private:
    StoryModel& model_;
    const SessionPartners& partners_;
};

class SkillFlagRole : public SaveParticipant {
public:
    explicit SkillFlagRole(StoryModel& model) : model_(model) {}
    void CaptureInto(SaveData& record) const override;
    void RestoreFrom(const SaveData& record) override;
    void ResetForNewGame() override;

private:
    StoryModel& model_;
};

}  // namespace lantern
