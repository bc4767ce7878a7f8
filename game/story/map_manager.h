#pragma once
// MapManager: which of the scene's maps is shown — the world map or one of its
// sub-maps, exactly one at a time.  Every switch gives waiting unlock reveals a chance
// to play on the map now in view.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_part.h"
#include "game/core/collaborator.h"
#include "game/core/save_participant.h"
#include "game/core/session_partners.h"
#include "game/story/story_collaborators.h"

namespace lantern {

class GameSession;

class MapManager : public ScenePart<MapManager>, public MapNavigator, public SaveParticipant {
public:
    // ---- Configuration (set before the manager wakes)
    Ref<Node> worldMapRoot;
    std::vector<Ref<Node>> subMapRoots;
    // The session whose partners these are; the scene builder hands it over (left
    // unset, the manager finds its scene's session when it wakes).
    GameSession* session = nullptr;

    // ---- Operations
    void EnterSubMap(std::string_view subMapName) override;
    void EnterSubMap(Node* subMap) override;
    void ReturnToWorld() override;
    bool IsInWorldMap() const override;
    std::string GetCurrentMapName() const override;
    Node* GetCurrentMapRoot() const override { return currentMap.Get(); }

    // ---- Saving: the map shown, and the new game's map
    // isWorld: the world map is shown; mapName: the sub-map's name otherwise (else empty).
    void CaptureForSaveData(bool& isWorld, std::string& mapName) const;
    void ResetToNewGame() { ReturnToWorld(); }

    // ---- Save participant: the map shown.  A record of the world map returns to it; one
    // of a sub-map enters it by name (an unknown name keeps the map, with a warning); one
    // with neither leaves the map as the scene started.
    void CaptureInto(SaveData& record) const override;
    void RestoreFrom(const SaveData& record) override;
    void ResetForNewGame() override { ResetToNewGame(); }

    static constexpr const char* WORLD_MAP_NAME = "World";

protected:
    void AwakeInstance() override;
    void OnDestroyInstance() override { saveRole.Withdraw(); }

private:
    void Show(Node* map);

    std::map<std::string, Ref<Node>, std::less<>> subMapDict;
    Ref<Node> currentMap;
    SessionPartners::Registration<MapNavigator> registration;
    SaveParticipants::Registration saveRole;
};

}  // namespace lantern
