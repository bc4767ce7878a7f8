#pragma once
// What the story engine asks of the subsystems built around it.  Each interface is the
// part of one manager the story uses; the manager implements it and registers itself
// through Collaborator<…> (collaborator.h).  All of them are optional.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.h"

namespace lantern {

class Location;
class Node;
struct CharacterData;

// CharacterSpawner: the team.
class TeamQueries {
public:
    virtual ~TeamQueries() = default;
    // Accepts a role id ("role01") or a member's name.
    virtual bool IsCharacterInTeam(std::string_view characterIdOrName) const = 0;
    // The character table's row of this id, or null.  A puzzle is always taken by the
    // protagonist, "role01", whoever was assigned to the option before.
    virtual const CharacterData* GetCharacterDataById(std::string_view characterId) const = 0;
    bool HasCharacterData(std::string_view characterId) const {
        return GetCharacterDataById(characterId) != nullptr;
    }
    // Remembers every member's HP, so an outcome can tell what changed.
    virtual void TakeHpSnapshot() = 0;
};

// ToolSpawner: the tools owned.
class ToolQueries {
public:
    virtual ~ToolQueries() = default;
    virtual bool HasTool(std::string_view toolId) const = 0;
};

// InfoSpawner: the information items owned.
class InfoQueries {
public:
    virtual ~InfoQueries() = default;
    virtual bool HasOwnedSubInfo(std::string_view infoId) const = 0;
};

// EventProgressManager: which options of an event are used up.
class ConsumedOptions {
public:
    virtual ~ConsumedOptions() = default;
    virtual std::vector<int> GetConsumedIndicesForEvent(std::string_view eventId) const = 0;
    virtual void MarkOptionConsumed(std::string_view eventId, int optionIndex) = 0;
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

// AudioManager: one-shot sound effects by resource path ("Audio/SFX/点击地点").
class SoundEffects {
public:
    virtual ~SoundEffects() = default;
    virtual void PlaySFX(const std::string& clipPath) = 0;
};

// VideoFileManager: where a packaged video was copied to.
class VideoFiles {
public:
    virtual ~VideoFiles() = default;
    // The full path in writable storage; the file may not exist.
    virtual std::string GetVideoPath(std::string_view fileName) const = 0;
    virtual bool VideoFileExists(const std::string& fullPath) const = 0;
};

}  // namespace lantern
