#pragma once
// What the story engine asks of the subsystems built around it.  Each interface is the
// part of one manager the story uses.  All of them are optional.  The scene's managers
// (unlocks, maps, day and night, the prompt banner, the endings) set themselves in their
// session's partners (session_partners.h); the process-wide ones (used-up options, save
// slots, video files) register through Collaborator<…> (collaborator.h).  The ones the
// party and the services answer too live in game/core and are included here.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.h"
#include "game/core/info_queries.h"
#include "game/core/sound_effects.h"
#include "game/core/team_queries.h"
#include "game/core/tool_queries.h"
#include "game/story/story_tables.h"

namespace lantern {

class Location;
class Node;

// EventProgressManager: which options of an event are used up.  An option chosen now is
// used up at once on screen, but it goes into the save only once the outcomes it led to
// have ended: a game killed on the way (and resumed from slot 0, which keeps no visit)
// offers it again instead of losing the way on for good.
class ConsumedOptions {
public:
    virtual ~ConsumedOptions() = default;
    // The indices shown disabled: the settled ones and those of the chain in progress.
    virtual std::vector<int> GetConsumedIndicesForEvent(std::string_view eventId) const = 0;
    // Used up and saved from now on.
    virtual void MarkOptionConsumed(std::string_view eventId, int optionIndex) = 0;
    // Used up by the option just chosen, whose outcomes are still going on.
    virtual void MarkOptionPending(std::string_view eventId, int optionIndex) = 0;
    // The chain came back to this event's options: its first pending mark and every one
    // made after it are settled.  An event with no pending mark changes nothing.
    virtual void CommitPendingFrom(std::string_view eventId) = 0;
    // The chain has ended: every pending mark is settled.
    virtual void CommitPending() = 0;
};

// DayNightController: the day or night look an event asks for.
class ReturnStateTarget {
public:
    virtual ~ReturnStateTarget() = default;
    virtual void ApplyReturnState(std::string_view returnState) = 0;
};

// LocationUnlockManager: locked locations and their waiting reveals.
class UnlockQueries {
public:
    virtual ~UnlockQueries() = default;
    virtual bool IsUnlocked(std::string_view locationName) const = 0;
    virtual bool IsPendingAnimation(std::string_view locationName) const = 0;
    virtual void TryPlayPendingAnimations() = 0;
    // Raised with the name of each location that becomes unlocked.
    virtual Event<const std::string&>& OnLocationUnlocked() = 0;
    // A name with no location is kept all the same (and saved); nothing is shown for it.
    virtual void Unlock(std::string_view locationName) = 0;
    virtual void Lock(std::string_view locationName) = 0;
    // The scene's location of this name, active or not, or null: where a post event goes.
    virtual Location* FindLocation(std::string_view locationName) const = 0;
};

// MapManager: which map is shown.
class MapNavigator {
public:
    virtual ~MapNavigator() = default;
    // Any map object, also one that is not a configured sub-map; null does nothing.
    virtual void EnterSubMap(Node* subMapRoot) = 0;
    // A configured sub-map by its object name; an unknown name keeps the map.
    virtual void EnterSubMap(std::string_view subMapName) = 0;
    virtual void ReturnToWorld() = 0;
    virtual bool IsInWorldMap() const = 0;
    // "World" on the world map, else the sub-map's object name (empty with no map).
    virtual std::string GetCurrentMapName() const = 0;
    virtual Node* GetCurrentMapRoot() const = 0;
};

// SaveManager: the automatic slot 0 and the others.
class SaveSlots {
public:
    virtual ~SaveSlots() = default;
    virtual void SaveToSlot(int slot) = 0;
};

// VideoFileManager: where a packaged video was copied to.
class VideoFiles {
public:
    virtual ~VideoFiles() = default;
    // The full path in writable storage; the file may not exist.
    virtual std::string GetVideoPath(std::string_view fileName) const = 0;
    virtual bool VideoFileExists(const std::string& fullPath) const = 0;
};

// PromptPanel: the short hint banner, by text id.
class PromptBanner {
public:
    virtual ~PromptBanner() = default;
    virtual void ShowById(std::string_view textId) = 0;
};

// The ending panels: an outcome of the nature "End" closes the event panel and hands
// its row here.  Without one, an ending only closes the panel.
class EndingPanels {
public:
    virtual ~EndingPanels() = default;
    virtual void ShowEndPanel(const RewardRef& reward) = 0;
};

// What happens when the protagonist's HP falls to 0 (the revive offer).  The story
// flow owns the team's single death notification and hands it here; after a revive the
// handler asks its session's flow to go on with the visit on screen (ReviveVisit: its
// event again, or its puzzle restarted).
class DeathHandler {
public:
    virtual ~DeathHandler() = default;
    virtual void OnCharacterDied() = 0;
};

}  // namespace lantern
