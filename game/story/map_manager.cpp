/*
 * Shows one map root at a time by switching nodes on and off, with currentMap remembering the one
 * in view. Waking indexes the sub-maps by name and starts on the world map. Entering a map or
 * returning to the world goes through Show first and asks for pending reveals second; the order
 * matters because a reveal needs its place active in the current map. Loading a save uses these
 * same calls.
 */
#include "game/story/map_manager.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "game/save/save_data.h"
#include "game/story/game_session.h"

namespace lantern {
namespace {

void TryPlayPendingReveals(GameSession* session) {
    if (UnlockQueries* unlocks = session ? session->Partners().Get<UnlockQueries>() : nullptr)
        unlocks->TryPlayPendingAnimations();
}

}  // namespace

void MapManager::AwakeInstance() {
    if (!session) session = GameSession::Of(GetNode());
    if (session) registration = session->Partners().Register<MapNavigator>(this);
    saveRole = SaveParticipants::Join(SaveOrder::Map, this);
    for (const Ref<Node>& subMap : subMapRoots) {
        // The first of two maps with one name wins.
        if (subMap) subMapDict.try_emplace(subMap->Name(), subMap);
    }
    if (worldMapRoot) {
        worldMapRoot->SetActive(true);
        currentMap = worldMapRoot;
    }
    // Walks the configured list rather than the dictionary, so a map left out for its repeated
    // name is hidden too.
    for (const Ref<Node>& subMap : subMapRoots) {
        if (subMap) subMap->SetActive(false);
    }
}

// The map shown before is hidden unless it is the one asked for: hiding and showing
// the same map again would needlessly stop what its locations are doing.
void MapManager::Show(Node* map) {
    Node* previous = currentMap.Get();
    if (previous && previous != map) previous->SetActive(false);
    map->SetActive(true);
    currentMap = map;
}

void MapManager::EnterSubMap(std::string_view subMapName) {
    auto it = subMapDict.find(subMapName);
    if (it != subMapDict.end() && it->second) {
        Show(it->second.Get());
    } else {
        Log::Warning("未找到名为 " + std::string(subMapName) + " 的子地图！");
    }
    TryPlayPendingReveals(session);
}

// The node is taken as given, without a lookup in subMapDict.
void MapManager::EnterSubMap(Node* subMap) {
    if (!subMap) return;
    Show(subMap);
    Log::Info("[MapManager] 切换地图，当前地图: " + subMap->Name() +
              "，调用 TryPlayPendingAnimations");
    TryPlayPendingReveals(session);
}

void MapManager::ReturnToWorld() {
    if (!worldMapRoot) {
        Log::Warning("未设置大世界根对象！");
        return;
    }
    Show(worldMapRoot.Get());
    TryPlayPendingReveals(session);
}

bool MapManager::IsInWorldMap() const {
    // The first test keeps an unset current map from counting as the world map when worldMapRoot
    // is unset as well.
    return currentMap && currentMap == worldMapRoot;
}

std::string MapManager::GetCurrentMapName() const {
    if (IsInWorldMap()) return WORLD_MAP_NAME;
    return currentMap ? currentMap->Name() : std::string();
}

void MapManager::CaptureForSaveData(bool& isWorld, std::string& mapName) const {
    isWorld = IsInWorldMap();
    // With no map shown the result is false and an empty name, which RestoreFrom answers by
    // leaving the map alone.
    mapName = !isWorld && currentMap ? currentMap->Name() : std::string();
}

}  // namespace lantern

namespace lantern {

void MapManager::CaptureInto(SaveData& record) const {
    std::string mapName;
    CaptureForSaveData(record.isInWorldMap, mapName);
    record.currentMapName = std::move(mapName);
}

void MapManager::RestoreFrom(const SaveData& record) {
    if (record.isInWorldMap) {
        ReturnToWorld();
    } else if (record.currentMapName && !record.currentMapName->empty()) {
        EnterSubMap(*record.currentMapName);
    }
}

}  // namespace lantern
