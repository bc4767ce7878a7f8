#pragma once
// LocationUnlockManager: the names of the unlocked locations, the scene's locations by
// name, and the reveals still to play.  A new unlock shows the locked picture at once
// and makes the place tappable; its reveal waits until the place can be seen with the
// event panel closed (after the panel closes or the map changes).
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_part.h"
#include "engine/core/signal.h"
#include "game/core/change_stamp.h"
#include "game/core/collaborator.h"
#include "game/core/save_participant.h"
#include "game/core/session_partners.h"
#include "game/story/story_collaborators.h"

namespace lantern {

class GameSession;

class LocationUnlockManager : public ScenePart<LocationUnlockManager>,
                              public UnlockQueries,
                              public SaveParticipant {
public:
    // The session whose partners these are; the scene builder hands it over (left
    // unset, the manager finds its scene's session when it wakes).
    GameSession* session = nullptr;

    bool IsUnlocked(std::string_view locationName) const override;
    void Unlock(std::string_view locationName) override;
    void Lock(std::string_view locationName) override;
    Event<const std::string&>& OnLocationUnlocked() override { return onLocationUnlocked; }
    bool IsPendingAnimation(std::string_view locationName) const override;
    void TryPlayPendingAnimations() override;
    Location* FindLocation(std::string_view locationName) const override;

    // ---- Saving
    std::vector<std::string> CaptureForSaveData() const;
    // A loaded game plays no reveals.  Names that belong to no location of the scene
    // are kept.
    void RestoreFromSaveData(const std::vector<std::string>& unlocked);
    // Everything locked, then the given names unlocked without a reveal.
    void ResetToNewGame(const std::vector<std::string>& initialUnlockedLocations = {});

    // ---- Save participant: the unlocked names; a new game locks every location.
    void CaptureInto(SaveData& record) const override;
    void RestoreFrom(const SaveData& record) override;
    void ResetForNewGame() override { ResetToNewGame(); }
    uint64_t CaptureStamp() const override { return unlockedState_.Value(); }

    // Every location of the scene by name, active or not.
    const std::map<std::string, Ref<Location>, std::less<>>& LocationDict() const {
        return locationDict;
    }

protected:
    // Collects the scene's locations: make the manager once they are all built.
    void AwakeInstance() override;
    void OnDestroyInstance() override { saveRole.Withdraw(); }

private:
    std::set<std::string, std::less<>> unlockedLocations;
    ChangeStamp unlockedState_;  // renewed with every change of the names above
    std::map<std::string, Ref<Location>, std::less<>> locationDict;
    Event<const std::string&> onLocationUnlocked;
    std::set<std::string, std::less<>> pendingAnimationLocations;
    SessionPartners::Registration<UnlockQueries> registration;
    SaveParticipants::Registration saveRole;
};

}  // namespace lantern
