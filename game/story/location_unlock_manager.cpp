/*
 * Keeps a set of unlocked names and a second set of those whose reveal has yet to play, beside a
 * dictionary from name to scene location. Unlock adds to both sets and signals listeners,
 * TryPlayPendingAnimations later drops names from the second as their places come into view, and
 * Lock removes a name from both. Loading and starting a new game rebuild the first set and leave
 * the second empty. The dictionary is filled on waking, and the lookups by name depend on it.
 */
#include "game/story/location_unlock_manager.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "game/save/save_data.h"
#include "game/story/event_view.h"
#include "game/story/game_session.h"
#include "game/story/location.h"

namespace lantern {

void LocationUnlockManager::AwakeInstance() {
    if (!session) session = GameSession::Of(GetNode());
    if (session) registration = session->Partners().Register<UnlockQueries>(this);
    saveRole = SaveParticipants::Join(SaveOrder::UnlockedLocations, this);
    std::vector<Location*> locations;
    GetNode()->SceneRoot()->GetComponentsInChildren<Location>(locations, true);
    for (Location* location : locations) {
        const std::string& name = location->locationName;
        // The first location to claim a name keeps it; a later one with the same name stays out of
        // the dictionary, so FindLocation never returns it.
        if (name.empty() || locationDict.contains(name)) {
            Log::Warning("重复的地点名称或名称为空：" + name);
            continue;
        }
        locationDict.emplace(name, location);
    }
}

Location* LocationUnlockManager::FindLocation(std::string_view locationName) const {
    auto it = locationDict.find(locationName);
    return it == locationDict.end() ? nullptr : it->second.Get();
}

bool LocationUnlockManager::IsUnlocked(std::string_view locationName) const {
    return unlockedLocations.contains(locationName);
}

bool LocationUnlockManager::IsPendingAnimation(std::string_view locationName) const {
    return pendingAnimationLocations.contains(locationName);
}

void LocationUnlockManager::Unlock(std::string_view locationName) {
    std::string name(locationName);
    // A repeated unlock ends here, so it neither signals again nor queues a second reveal.
    if (!unlockedLocations.insert(name).second) return;
    unlockedState_.Renew();
    // Queued before the signal, so a listener that asks IsPendingAnimation already gets true.
    pendingAnimationLocations.insert(name);
    onLocationUnlocked.Invoke(name);
}

void LocationUnlockManager::Lock(std::string_view locationName) {
    auto it = unlockedLocations.find(locationName);
    if (it == unlockedLocations.end()) return;
    unlockedLocations.erase(it);
    unlockedState_.Renew();
    if (auto pending = pendingAnimationLocations.find(locationName);
        pending != pendingAnimationLocations.end())
        pendingAnimationLocations.erase(pending);
    // Both sets are updated by now, so a location that asks about itself while refreshing sees the
    // locked state.
    if (Location* location = FindLocation(locationName)) location->UpdateVisibility(false);
}

void LocationUnlockManager::TryPlayPendingAnimations() {
    // The view in use decides: the panel on screen, or the headless view of a scripted run.
    const EventView* view = session ? session->Partners().Get<EventView>() : nullptr;
    if (view && view->IsOpen()) return;
    std::vector<std::string> started;
    for (const std::string& name : pendingAnimationLocations) {
        Location* location = FindLocation(name);
        // A name skipped here stays pending and is tried again on the next call.
        if (!location || !location->GetNode()->ActiveInHierarchy() || !location->IsInCurrentMap())
            continue;
        // A place on a map not shown before takes its look at its first frame, which
        // is still to come: give it the locked look now, so the reveal starts there.
        if (location->requireUnlock) location->UpdateVisibility(true);
        location->PlayUnlockAnimation();
        started.push_back(name);
    }
    // Erased only after the walk, because removing the current name inside the loop would
    // invalidate its iterator.
    for (const std::string& name : started)
        pendingAnimationLocations.erase(name);
}

std::vector<std::string> LocationUnlockManager::CaptureForSaveData() const {
    // The set yields sorted names without duplicates, so the saved list does not depend on the
    // order of the unlocks.
    return {unlockedLocations.begin(), unlockedLocations.end()};
}

void LocationUnlockManager::RestoreFromSaveData(const std::vector<std::string>& unlocked) {
    // Only names the scene knows are taken out before the loaded ones are merged in. With
    // locations A and B and the set {A, X}, loading {B} leaves {B, X}.
    for (const auto& [name, location] : locationDict) {
        if (auto it = unlockedLocations.find(name); it != unlockedLocations.end())
            unlockedLocations.erase(it);
        if (location) location->UpdateVisibility(false);
    }
    unlockedLocations.insert(unlocked.begin(), unlocked.end());
    unlockedState_.Renew();
    // Cleared before the places are refreshed, since one still pending would show its locked
    // picture.
    pendingAnimationLocations.clear();
    for (const std::string& name : unlocked) {
        if (Location* location = FindLocation(name)) location->UpdateVisibility(true);
    }
}

void LocationUnlockManager::ResetToNewGame(
    const std::vector<std::string>& initialUnlockedLocations) {
    std::vector<std::string> names;
    for (const auto& entry : locationDict)
        names.push_back(entry.first);
    for (const std::string& name : names)
        Lock(name);
    for (const std::string& name : initialUnlockedLocations)
        Unlock(name);
    pendingAnimationLocations.clear();
    // The unlocks above showed the locked look a reveal starts from; with no reveal
    // coming, show the places as they are.
    for (const std::string& name : initialUnlockedLocations) {
        if (Location* location = FindLocation(name)) location->UpdateVisibility(true);
    }
}

}  // namespace lantern

namespace lantern {

void LocationUnlockManager::CaptureInto(SaveData& record) const {
    record.unlockedLocations = CaptureForSaveData();
}

void LocationUnlockManager::RestoreFrom(const SaveData& record) {
    RestoreFromSaveData(record.unlockedLocations);
}

}  // namespace lantern
