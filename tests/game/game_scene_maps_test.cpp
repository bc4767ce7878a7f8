// The bundled game scene's maps and locks as a new game starts them: the places that
// need unlocking are locked, every other place opens, and the theatre, once unlocked
// the way an outcome unlocks it, is entered by a tap.
#include <gtest/gtest.h>

#include "bundled_game_scene_fixture.h"
#include "engine/core/node.h"
#include "engine/ui/box_tap_area.h"
#include "engine/ui/ortho_camera.h"
#include "engine/ui/sprite_renderer.h"
#include "game/presentation/event_panel_controller.h"
#include "game/scenes/game_scene_file.h"
#include "game/story/location.h"
#include "game/story/location_unlock_manager.h"
#include "game/story/map_manager.h"
#include "support/scene_session.h"

namespace lantern {
namespace {

class GameSceneMaps : public testing::BundledGameSceneTest {
protected:
    void Tap(Location* location) {
        const Vec2 at =
            OrthoCamera::Main()->WorldToScreen(location->GetComponent<BoxTapArea>()->WorldCenter());
        TapAt(at.x, at.y);
    }
};

TEST_F(GameSceneMaps, ANewGameLocksThePlacesThatNeedUnlockingAndOpensTheRest) {
    ASSERT_NE(testing::InScene<MapManager>(), nullptr);
    ASSERT_NE(testing::InScene<LocationUnlockManager>(), nullptr);
    EXPECT_TRUE(testing::InScene<MapManager>()->IsInWorldMap());
    EXPECT_FALSE(Find("Theater")->ActiveSelf());

    // The counts come from the scene file, so a place added to the story keeps this true.
    const GameSceneFile file = LoadGameSceneFile();
    std::size_t declaredLocked = 0;
    for (const SceneLocationData& declared : file.locations)
        if (declared.requireUnlock && declared.map == "WorldMap" && !declared.hiddenWhileLocked)
            ++declaredLocked;
    ASSERT_GT(declaredLocked, 0u);  // the bundled story locks places: the check means something

    const auto& places = testing::InScene<LocationUnlockManager>()->LocationDict();
    EXPECT_EQ(places.size(), file.locations.size());  // the sub-maps' places too, not yet shown
    std::size_t locked = 0;
    for (const auto& [name, location] : places) {
        ASSERT_TRUE(location) << name;
        if (!location->GetNode()->ActiveInHierarchy()) continue;
        EXPECT_EQ(location->IsTappable(), !location->requireUnlock) << name;
        if (location->requireUnlock) {
            ++locked;
            EXPECT_EQ(location->GetComponent<SpriteRenderer>()->sprite, location->lockedSprite)
                << name;
        }
    }
    EXPECT_EQ(locked, declaredLocked);  // the town's locked places; the sub-maps are hidden
}

TEST_F(GameSceneMaps, TheUnlockedTheatreIsEnteredByATap) {
    LocationUnlockManager* unlocks = testing::InScene<LocationUnlockManager>();
    Location* theatre = unlocks->FindLocation("戏园");
    ASSERT_NE(theatre, nullptr);
    Tap(theatre);  // locked: nothing happens
    RunSeconds(0.3);
    EXPECT_TRUE(testing::InScene<MapManager>()->IsInWorldMap());

    unlocks->Unlock("戏园");
    unlocks->TryPlayPendingAnimations();  // the event panel is closed: the reveal plays
    RunSeconds(1);
    Tap(theatre);
    RunSeconds(0.3);
    EXPECT_EQ(testing::InScene<MapManager>()->GetCurrentMapName(), "Theater");
    EXPECT_TRUE(Logged("[MapManager] 切换地图，当前地图: Theater，调用 TryPlayPendingAnimations"));
    EXPECT_FALSE(Find("WorldMap")->ActiveSelf());
    ASSERT_TRUE(Find("Theater")->ActiveInHierarchy());
    Frames(1);
    EXPECT_TRUE(unlocks->FindLocation("戏台")->IsTappable());
    EXPECT_FALSE(unlocks->FindLocation("化妆间")->IsTappable());
    EXPECT_FALSE(unlocks->FindLocation("台底")->IsTappable());

    // A place on the theatre's map opens its event.
    Tap(unlocks->FindLocation("戏台"));
    RunSeconds(0.3);
    EXPECT_EQ(testing::InScene<EventPanelController>()->CurrentEventID(), "R1D1E10A");
}

}  // namespace
}  // namespace lantern
