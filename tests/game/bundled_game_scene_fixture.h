#pragma once
// A headless test over the real game scene, built from the bundled content as a new
// game starts it, with two frames run so every manager has loaded its table.
#include "engine/core/templates.h"
#include "engine/resources/resources.h"
#include "engine/storage/storage.h"
#include "game/scenes/game_scene.h"
#include "support/headless_fixture.h"

namespace lantern::testing {

class BundledGameSceneTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        Storage::SetContentRoot(LANTERN_CONTENT_DIR);
        Resources::ClearCache();
        Templates::Clear();
        RegisterGameScene();
        BuildGameScene(SceneRoot());
        Frames(2);
    }
    void TearDown() override {
        Templates::Clear();
        Resources::ClearCache();
        HeadlessTest::TearDown();
    }
};

}  // namespace lantern::testing
