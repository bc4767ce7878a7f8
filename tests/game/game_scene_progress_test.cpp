// Used-up options in the bundled game scene: the lantern shop's first option is a
// condition branch on the old newspaper clue.  When the condition holds the option is
// used up and shows disabled on the next visit; when it fails it stays available.
#include <gtest/gtest.h>

#include "bundled_game_scene_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/party/info_spawner.h"
#include "game/presentation/event_panel_controller.h"
#include "game/story/event_progress_manager.h"
#include "game/story/location.h"
#include "game/story/location_unlock_manager.h"

namespace lantern {
namespace {

constexpr const char* kShopEvent = "R1D1E01A";
constexpr const char* kAskOption = "走进里屋，向苏伯问起那一夜";

class GameSceneProgress : public testing::BundledGameSceneTest {
protected:
    void SetUp() override {
        BundledGameSceneTest::SetUp();
        panel_ = EventPanelController::Instance();
        progress_ = EventProgressManager::Instance();
        shop_ = LocationUnlockManager::Instance()->FindLocation("灯笼铺");
        ASSERT_TRUE(panel_ && progress_ && shop_);
    }

    // Taps the shop and reads its event to the options.
    void VisitShop() {
        shop_->OnPointerClick({});
        RunSeconds(0.3);
        ASSERT_EQ(panel_->CurrentEventID(), kShopEvent);
        ReadToOptions();
    }
    void ReadToOptions() {
        for (int i = 0; i < 50 && panel_->IsShowingDescription(); ++i) {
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
};

TEST_F(GameSceneProgress, ABranchWhoseConditionHoldsIsDisabledOnTheNextVisit) {
    InfoSpawner::Instance()->AddOwnedSubInfo("InfNews01");
    VisitShop();
    Button* ask = OptionButton(kAskOption);
    ASSERT_NE(ask, nullptr);
    EXPECT_TRUE(ask->IsInteractable());
    Choose(kAskOption);
    EXPECT_EQ(panel_->CurrentEventID(), "R1D1E01C");  // the branch for the owned clue
    EXPECT_EQ(progress_->GetConsumedIndicesForEvent(kShopEvent), std::vector<int>{0});

    ReadToOptions();
    Choose("告辞");
    ASSERT_FALSE(panel_->IsPanelActive());

    VisitShop();
    ask = OptionButton(kAskOption);
    ASSERT_NE(ask, nullptr) << "a used option is still listed";
    EXPECT_FALSE(ask->IsInteractable());
    EXPECT_FALSE(ask->Click());
    EXPECT_EQ(panel_->CurrentEventID(), kShopEvent);
    Button* leave = OptionButton("悄悄退出铺子");
    ASSERT_NE(leave, nullptr);
    EXPECT_TRUE(leave->IsInteractable());

    // A new game frees it again.
    leave->Click();
    RunSeconds(0.3);
    progress_->ResetToNewGame();
    VisitShop();
    EXPECT_TRUE(OptionButton(kAskOption)->IsInteractable());
}

TEST_F(GameSceneProgress, ABranchWhoseConditionFailsStaysAvailable) {
    VisitShop();
    Choose(kAskOption);
    EXPECT_EQ(panel_->CurrentEventID(), "R1D1E01E");  // the branch without the clue
    EXPECT_TRUE(progress_->GetAllData().empty());
}

}  // namespace
}  // namespace lantern
