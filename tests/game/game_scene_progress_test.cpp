// Used-up options in the bundled game scene.  The teahouse's talk with the boatman is a
// condition branch on 周铁 being in the team: when it holds the option is used up and
// shows disabled on the next visit.  The lantern shop's first option branches on the
// old newspaper clue: when that fails it stays available.
#include <gtest/gtest.h>

#include "bundled_game_scene_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/party/character_spawner.h"
#include "game/presentation/event_panel_controller.h"
#include "game/story/event_progress_manager.h"
#include "game/story/location.h"
#include "game/story/location_unlock_manager.h"
#include "support/scene_session.h"

namespace lantern {
namespace {

constexpr const char* kShopEvent = "R1D1E01A";
constexpr const char* kAskOption = "走进里屋，向苏伯问起那一夜";
constexpr const char* kTeahouseEvent = "R1D1E02A";
constexpr const char* kBoatmanOption = "走到窗边，和那个撑船的汉子搭话";

class GameSceneProgress : public testing::BundledGameSceneTest {
protected:
    void SetUp() override {
        BundledGameSceneTest::SetUp();
        panel_ = testing::InScene<EventPanelController>();
        progress_ = EventProgressManager::Instance();
        shop_ = testing::InScene<LocationUnlockManager>()->FindLocation("灯笼铺");
        teahouse_ = testing::InScene<LocationUnlockManager>()->FindLocation("雨巷茶馆");
        ASSERT_TRUE(panel_ && progress_ && shop_ && teahouse_);
    }

    // Taps a place and reads its event to the options.
    void Visit(Location* place, const char* event) {
        place->OnPointerClick({});
        RunSeconds(0.3);
        ASSERT_EQ(panel_->CurrentEventID(), event);
        ReadToOptions();
    }
    void VisitShop() { Visit(shop_, kShopEvent); }
    void VisitTeahouse() { Visit(teahouse_, kTeahouseEvent); }
    // Clicks the text until the options are listed: through an event's pages, or
    // through an outcome text and on to what follows it.
    void ReadToOptions() {
        for (int i = 0;
             i < 50 && (panel_->IsShowingDescription() || panel_->IsWaitingForContinueClick());
             ++i) {
            panel_->OnDescriptionClicked();
            Frames(1);
        }
        Frames(1);
    }
    // The option buttons listed, by their label (markup included).
    Button* OptionButton(std::string_view text) const {
        Node* container = panel_->optionsContainer.Get();
        for (size_t i = 0; i < container->ChildCount(); ++i) {
            Node* child = container->Child(i);
            if (child->IsDestroyPending()) continue;
            const Label* label = child->GetComponentInChildren<Label>(true);
            if (label && label->text().find(text) != std::string::npos)
                return child->GetComponent<Button>();
        }
        return nullptr;
    }
    void Choose(std::string_view text) {
        Button* button = OptionButton(text);
        ASSERT_NE(button, nullptr) << text;
        ASSERT_TRUE(button->Click()) << text;
        RunSeconds(0.3);
    }

    EventPanelController* panel_ = nullptr;
    EventProgressManager* progress_ = nullptr;
    Location* shop_ = nullptr;
    Location* teahouse_ = nullptr;
};

TEST_F(GameSceneProgress, ABranchWhoseConditionHoldsIsDisabledOnTheNextVisit) {
    testing::InScene<CharacterSpawner>()->AddCharacterToTeam("周铁");
    VisitTeahouse();
    Button* talk = OptionButton(kBoatmanOption);
    ASSERT_NE(talk, nullptr);
    EXPECT_TRUE(talk->IsInteractable());
    Choose(kBoatmanOption);
    // The branch for the boatman in the team: his nod, then the teahouse's list again.
    EXPECT_EQ(progress_->GetConsumedIndicesForEvent(kTeahouseEvent), std::vector<int>{1});
    ReadToOptions();
    EXPECT_EQ(panel_->CurrentEventID(), kTeahouseEvent);
    Choose("喝完茶，离开茶馆");
    ASSERT_FALSE(panel_->IsPanelActive());

    VisitTeahouse();
    talk = OptionButton(kBoatmanOption);
    ASSERT_NE(talk, nullptr) << "a used option is still listed";
    EXPECT_FALSE(talk->IsInteractable());
    EXPECT_FALSE(talk->Click());
    EXPECT_EQ(panel_->CurrentEventID(), kTeahouseEvent);
    Button* leave = OptionButton("喝完茶，离开茶馆");
    ASSERT_NE(leave, nullptr);
    EXPECT_TRUE(leave->IsInteractable());

    // A new game frees it again.
    leave->Click();
    RunSeconds(0.3);
    progress_->ResetToNewGame();
    VisitTeahouse();
    EXPECT_TRUE(OptionButton(kBoatmanOption)->IsInteractable());
}

TEST_F(GameSceneProgress, ABranchWhoseConditionFailsStaysAvailable) {
    VisitShop();
    Choose(kAskOption);
    EXPECT_EQ(panel_->CurrentEventID(), "R1D1E01E");  // the branch without the clue
    EXPECT_TRUE(progress_->GetAllData().empty());
}

}  // namespace
}  // namespace lantern
