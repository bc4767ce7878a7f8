// The map's day and night look: what each ReturnState does, the mask's night alpha,
// the torch beam's placement through the map camera, and the look in the bundled game
// scene, where the mask and the beam never take a tap meant for a location.
#include <gtest/gtest.h>

#include <cmath>

#include "bundled_game_scene_fixture.h"
#include "engine/ui/box_tap_area.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/ortho_camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/presentation/event_panel_controller.h"
#include "game/scenes/game_scene_file.h"
#include "game/scenes/night_look.h"
#include "game/story/day_night_controller.h"
#include "game/story/location.h"
#include "game/story/location_unlock_manager.h"
#include "game/story/torch_beam_controller.h"
#include "support/scene_session.h"

namespace lantern {
namespace {

constexpr float kPixelsPerUnit = 108;  // a 1080-pixel screen showing 10 world units

// A map, its camera and a UI root with the night look, as the game scene builds them.
class NightLook : public testing::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        camera_ = MakeNode("Main Camera")->AddComponent<OrthoCamera>();
        map_ = MakeNode("WorldMap");
        canvas_ = ui::CreateCanvas(SceneRoot(), "MainCanvas");
        ui::CreateRect(canvas_, "BottomMenu");
        spec_.maskColor = "#102030";
        spec_.torchPosition = {-3.4f, 0.39f};
        spec_.beamPicture = "Arts/UI/NightLook/TorchBeam";
        spec_.beamSize = {520, 200};
    }
    void Build() {
        BuildNightLook(SceneRoot(), canvas_, {{"WorldMap", map_}}, spec_);
        controller_ = testing::InScene<DayNightController>();
        ASSERT_NE(controller_, nullptr);
        mask_ = controller_->darkMaskImage.Get();
        beam_ = controller_->torchBeamObject.Get();
        ASSERT_TRUE(mask_ && beam_);
    }
    TorchBeamController* Torch() const { return beam_->GetComponent<TorchBeamController>(); }
    // Canvas points of the beam's torch end and of its far end on its middle line.
    Vec2 BeamStart() const { return Torch()->BeamRect()->LocalToCanvas().Apply({0, 0}); }
    Vec2 BeamEnd() const {
        RectTransform* rect = Torch()->BeamRect();
        return rect->LocalToCanvas().Apply({rect->Size().x, 0});
    }

    OrthoCamera* camera_ = nullptr;
    Node* map_ = nullptr;
    Node* canvas_ = nullptr;
    SceneNightLookData spec_;
    DayNightController* controller_ = nullptr;
    Image* mask_ = nullptr;
    Node* beam_ = nullptr;
};

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 0.05f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST_F(NightLook, TheSceneStartsByDayWithTheLookUnderTheMenusAndOutOfThePointersWay) {
    Build();
    EXPECT_FALSE(controller_->IsNight());
    EXPECT_FALSE(mask_->Enabled());
    EXPECT_FALSE(beam_->ActiveSelf());
    Node* look = canvas_->FindChild(NIGHT_LOOK_NODE);
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->SiblingIndex(), 0) << "drawn before the menus and panels";
    EXPECT_FALSE(mask_->raycastTarget);
    EXPECT_FALSE(beam_->GetComponent<Graphic>()->raycastTarget);
    EXPECT_EQ(mask_->Rect()->CanvasRect(), (Rect{0, 0, 1920, 1080}));
}

TEST_F(NightLook, EachReturnStateSwitchesTheLookOrKeepsIt) {
    Build();
    struct Case {
        bool nightBefore;
        const char* returnState;
        bool nightAfter;
    };
    const Case cases[] = {
        {false, "夜", true},    {true, "昼", false}, {true, "昼夜", false}, {false, "夜昼", false},
        {false, "深夜", true},  {true, "", true},    {false, "", false},    {true, "黄昏", true},
        {false, "黄昏", false}, {true, "day", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.returnState) + (c.nightBefore ? " by night" : " by day"));
        c.nightBefore ? controller_->SetNight() : controller_->SetDay();
        controller_->ApplyReturnState(c.returnState);
        EXPECT_EQ(controller_->IsNight(), c.nightAfter);
        EXPECT_EQ(mask_->Enabled(), c.nightAfter);
        EXPECT_EQ(beam_->ActiveSelf(), c.nightAfter);
    }
}

TEST_F(NightLook, NightSetsTheMasksAlphaAndKeepsItsColour) {
    struct Case {
        float nightAlpha;
        float alpha;
    };
    Build();
    for (Case c : {Case{120, 0.4706f}, Case{255, 1}, Case{0, 0}, Case{400, 1}}) {
        SCOPED_TRACE(c.nightAlpha);
        controller_->nightAlpha = c.nightAlpha;
        controller_->SetNight();
        EXPECT_NEAR(mask_->color.a, c.alpha, 0.001f);
        EXPECT_NEAR(mask_->color.r, 0x10 / 255.0f, 1e-6f);
        EXPECT_NEAR(mask_->color.g, 0x20 / 255.0f, 1e-6f);
        EXPECT_NEAR(mask_->color.b, 0x30 / 255.0f, 1e-6f);
    }
    controller_->SetDay();
    EXPECT_FALSE(mask_->Enabled());
    EXPECT_NEAR(mask_->color.b, 0x30 / 255.0f, 1e-6f) << "day leaves the colour alone";
}

TEST_F(NightLook, TheBeamStartsAtTheTorchAndPointsItsWayOnScreen) {
    Build();
    controller_->SetNight();
    // (-3.4, 0.39) in the world, with the camera at the origin.
    const Vec2 torch{960 - 3.4f * kPixelsPerUnit, 540 - 0.39f * kPixelsPerUnit};
    const float reach = 520;
    struct Case {
        Vec2 direction;
        float rotation;      // counter-clockwise on screen
        Vec2 screenHeading;  // where the far end lies from the torch (y down)
    };
    const float r = std::sqrt(0.5f);
    const Case cases[] = {
        {{1, 0}, 0, {1, 0}},    {{0, 1}, 90, {0, -1}}, {{-2, 0}, 180, {-1, 0}},
        {{1, -1}, -45, {r, r}}, {{0, 0}, 0, {1, 0}},   {{1e-6f, 0}, 0, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.direction.x << ", " << c.direction.y);
        Torch()->torchDirection = c.direction;
        Frames(1);
        EXPECT_NEAR(beam_->localRotation, c.rotation, 0.01f);
        ExpectNear(BeamStart(), torch);
        ExpectNear(BeamEnd(), torch + c.screenHeading * reach, 0.1f);
    }
}

TEST_F(NightLook, TheBeamFollowsTheCameraAndIsSizedByItsScales) {
    spec_.beamLengthScale = 1.5f;
    spec_.beamWidthScale = 2;
    Build();
    controller_->SetNight();
    EXPECT_EQ(Torch()->OriginalBeamSize(), Vec2(520, 200));
    Frames(1);
    EXPECT_EQ(Torch()->BeamRect()->Size(), Vec2(1040, 300));

    camera_->GetNode()->localPosition = {2, -1, 0};
    Frames(1);
    ExpectNear(BeamStart(),
               {960 + (-3.4f - 2) * kPixelsPerUnit, 540 - (0.39f + 1) * kPixelsPerUnit});
    // A wider view: fewer pixels per world unit, and the size stays as the scales say.
    camera_->orthographicSize = 10;
    Frames(1);
    ExpectNear(BeamStart(), {960 + (-5.4f) * 54, 540 - 1.39f * 54});
    EXPECT_EQ(Torch()->BeamRect()->Size(), Vec2(1040, 300));
}

TEST_F(NightLook, TheBeamDrawsNothingWhileItsMapIsHidden) {
    Build();
    controller_->SetNight();
    Frames(1);
    EXPECT_TRUE(beam_->GetComponent<Graphic>()->Enabled());
    map_->SetActive(false);  // a sub-map is shown
    Frames(1);
    EXPECT_FALSE(beam_->GetComponent<Graphic>()->Enabled());
    map_->SetActive(true);
    Frames(1);
    EXPECT_TRUE(beam_->GetComponent<Graphic>()->Enabled());
}

TEST_F(NightLook, WithoutATorchThereIsOnlyTheMask) {
    spec_.torchPosition.clear();
    BuildNightLook(SceneRoot(), canvas_, {{"WorldMap", map_}}, spec_);
    controller_ = testing::InScene<DayNightController>();
    ASSERT_NE(controller_, nullptr);
    EXPECT_EQ(controller_->torchBeamObject.Get(), nullptr);
    controller_->ApplyReturnState("夜");
    EXPECT_TRUE(controller_->IsNight());
    controller_->ApplyReturnState("昼");
    EXPECT_FALSE(controller_->IsNight());
}

// ---- The bundled game scene

class BundledDayNight : public testing::BundledGameSceneTest {
protected:
    Location* Place(const char* name) const {
        return testing::InScene<LocationUnlockManager>()->FindLocation(name);
    }
    void Tap(const Location* location) {
        const Vec2 at =
            OrthoCamera::Main()->WorldToScreen(location->GetComponent<BoxTapArea>()->WorldCenter());
        TapAt(at.x, at.y);
        RunSeconds(0.3);
    }
};

TEST_F(BundledDayNight, EventsSwitchTheMapAndTheLitMapStillTakesTaps) {
    DayNightController* dayNight = testing::InScene<DayNightController>();
    ASSERT_NE(dayNight, nullptr);
    EXPECT_FALSE(dayNight->IsNight());
    EventPanelController* panel = testing::InScene<EventPanelController>();
    ASSERT_NE(panel, nullptr);

    Tap(Place("雨巷茶馆"));  // a night event
    ASSERT_TRUE(panel->IsPanelActive());
    EXPECT_TRUE(dayNight->IsNight());
    Node* beam = dayNight->torchBeamObject.Get();
    ASSERT_NE(beam, nullptr);
    EXPECT_TRUE(beam->ActiveInHierarchy());
    panel->GetNode()->SetActive(false);
    panel->ResetPanel();

    // The stone bridge lies under the mask and under the beam; a tap still opens it.
    Frames(1);
    Location* bridge = Place("石桥码头");
    const Vec2 bridgeAt =
        OrthoCamera::Main()->WorldToScreen(bridge->GetComponent<BoxTapArea>()->WorldCenter());
    EXPECT_TRUE(beam->GetComponent<RectTransform>()->ContainsCanvasPoint(bridgeAt));
    Tap(bridge);
    ASSERT_TRUE(panel->IsPanelActive());
    EXPECT_EQ(panel->CurrentEventID(), "R1D1E03A");
    panel->GetNode()->SetActive(false);
    panel->ResetPanel();

    // The dawn the first night ends in, placed at the lantern shop as its outcome places it.
    Location* shop = Place("灯笼铺");
    shop->SetEventID("R1D1E01D");
    Tap(shop);  // a day event
    ASSERT_TRUE(panel->IsPanelActive());
    EXPECT_FALSE(dayNight->IsNight());
    EXPECT_FALSE(beam->ActiveSelf());
}

}  // namespace
}  // namespace lantern
