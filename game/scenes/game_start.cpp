/*
 * Chooses how play begins from the state of the save manager and reports the choice to the caller.
 * A loaded record wins over a new game, and the starting belongings are handed out on the new-game
 * path alone, through the spawners found below the scene root.
 */
#include "game/scenes/game_start.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "game/flow/save_manager.h"
#include "game/party/info_spawner.h"
#include "game/party/tool_spawner.h"

namespace lantern {

GameStartKind StartGame(Node* sceneRoot, const StartingBelongings& starting) {
    SaveManager* saves = SaveManager::Instance();
    if (!saves) {
        Log::Error("SaveManager 未初始化！");
        return GameStartKind::NotStarted;
    }
    if (saves->CurrentSaveData()) {
        saves->RestoreLoadedSaveNow();
        return GameStartKind::RestoredSave;
    }
    // The reset comes before the gifts; the other way round it would run over managers that
    // already hold them.
    saves->ResetAllManagersForNewGame();
    GiveStartingBelongings(sceneRoot, starting);
    return GameStartKind::NewGame;
}

void GiveStartingBelongings(Node* sceneRoot, const StartingBelongings& starting) {
    auto* tools = sceneRoot->GetComponentInChildren<ToolSpawner>(true);
    for (const std::string& id : starting.tools) {
        // A missing spawner takes the same path as an unknown id: each id gets its own warning and
        // the loop goes on.
        if (tools && tools->GetToolData(id)) {
            tools->AddTool(id);
        } else {
            Log::Warning("起始道具不存在：" + id);
        }
    }
    auto* infos = sceneRoot->GetComponentInChildren<InfoSpawner>(true);
    for (const std::string& id : starting.infos) {
        if (infos && infos->GetInfoData(id)) {
            infos->AddOwnedSubInfo(id);
        } else {
            Log::Warning("起始信息不存在：" + id);
        }
    }
}

}  // namespace lantern
