/*
 * Reads the game scene's JSON into a spec that begins with the struct defaults; failures are
 * logged, not returned.
 */
#include "game/scenes/game_scene_file.h"

#include "engine/core/log.h"
#include "engine/json/json_reader.h"
#include "engine/resources/resources.h"

namespace lantern {

GameSceneFile LoadGameSceneFile() {
    GameSceneFile spec;
    if (const auto text = Resources::LoadText(GAME_SCENE_RESOURCE)) {
        JsonReader reader;
        if (!reader.ReadRecord(*text, spec, JsonKeyMatch::Exact))
            Log::Error("解析 GameScene.json 失败: " + reader.Error());
        reader.LogWarnings("GameScene.json");
    } else {
        Log::Error("场景文件未找到：Scenes/GameScene.json");
    }
    // Locations name "WorldMap" by default, so an unnamed world map needs that name to be found.
    if (spec.worldMap.name.empty()) spec.worldMap.name = "WorldMap";
    return spec;
}

}  // namespace lantern
