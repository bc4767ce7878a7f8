/*
 * Checks each listed id against its spawner's table before adding it, so an unknown id or a
 * missing spawner costs a warning and the loop carries on.
 */
#include "game/scenes/starting_belongings.h"

#include "engine/core/log.h"
#include "game/party/info_spawner.h"
#include "game/party/tool_spawner.h"

namespace lantern {

void StartingBelongings::Update() {
    ToolSpawner* toolSpawner = ToolSpawner::Instance();
    for (const std::string& id : tools) {
        if (toolSpawner && toolSpawner->GetToolData(id)) {
            toolSpawner->AddTool(id);
        } else {
            Log::Warning("起始道具不存在：" + id);
        }
    }
    InfoSpawner* infoSpawner = InfoSpawner::Instance();
    for (const std::string& id : infos) {
        if (infoSpawner && infoSpawner->GetInfoData(id)) {
            infoSpawner->AddOwnedSubInfo(id);
        } else {
            Log::Warning("起始信息不存在：" + id);
        }
    }
    // Without this, the next frame's update would add both lists again.
    Destroy();
}

}  // namespace lantern
