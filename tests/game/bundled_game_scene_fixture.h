#pragma once
// A headless test over the real game scene, built from the bundled content as a new
// game starts it, with two frames run so every manager has loaded its table and the
// opening narrative read to its end, so the player is on the world map.
#include "engine/core/templates.h"
#include "engine/resources/resources.h"
#include "engine/storage/storage.h"
#include "game/presentation/event_panel_controller.h"
#include "game/scenes/game_scene.h"
#include "support/headless_fixture.h"

namespace lantern::testing {

class BundledGameSceneTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        BeforeBuild();
        Storage::SetContentRoot(LANTERN_CONTENT_DIR);
        Resources::ClearCache();
        Templates::Clear();
        RegisterGameScene();
        BuildGameScene(SceneRoot());
        Frames(2);
        ReadOpeningNarrative();
    }
    // Runs before the scene is built (a test sets the window's shape here).
    virtual void BeforeBuild() {}
    // Clicks through the narrative as a reader does (each page shown whole, then turned,
    // then the continue click) until the panel closes.
    void ReadOpeningNarrative() {
        EventPanelController* panel = EventPanelController::Instance();
        for (int click = 0; panel && panel->IsPanelActive() && click < 40; ++click) {
            panel->OnDescriptionClicked();
            Frames(2);
        }
        ASSERT_TRUE(panel && !panel->IsPanelActive()) << "the opening narrative did not end";
    }
    void TearDown() override {
        Templates::Clear();
        Resources::ClearCache();
        HeadlessTest::TearDown();
    }
};

}  // namespace lantern::testing
