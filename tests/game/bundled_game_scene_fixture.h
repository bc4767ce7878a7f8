#pragma once
// A headless test over the real game scene, built from the bundled content as a new
// game starts it, with two frames run so every manager has loaded its table and, unless
// the test says otherwise, the opening narrative read to its end, so the player is on
// the world map.
#include "engine/core/templates.h"
#include "engine/resources/resources.h"
#include "engine/storage/storage.h"
#include "game/presentation/event_panel_controller.h"
#include "game/scenes/game_scene.h"
#include "support/headless_fixture.h"
#include "support/scene_session.h"

namespace lantern::testing {

class BundledGameSceneTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        Storage::SetContentRoot(LANTERN_CONTENT_DIR);
        Resources::ClearCache();
        Templates::Clear();
        BeforeBuild();
        if (HasFatalFailure()) return;
        RegisterGameScene();
        BuildGameScene(SceneRoot());
        Frames(2);
        if (ReadsOpening()) ReadOpeningNarrative();
    }
    // Runs before the scene is built, on the bundled content (a test sets the window's
    // shape here, or opens a window).
    virtual void BeforeBuild() {}
    // False leaves the new game on its opening narrative.
    virtual bool ReadsOpening() const { return true; }
    // Clicks through the narrative as a reader does (each page shown whole, then turned,
    // then the continue click) until the panel closes.
    void ReadOpeningNarrative() {
        EventPanelController* panel = testing::InScene<EventPanelController>();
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
