// The game scene's file, read as the scene reads it.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "game/scenes/game_scene_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lantern;
    fuzz::Sandbox::Get().PutContent("Scenes/GameScene.json", fuzz::PaddedText(data, size));
    const GameSceneFile spec = LoadGameSceneFile();
    fuzz::Check(!spec.worldMap.name.empty(), "the world map always has a name");
    return 0;
}
