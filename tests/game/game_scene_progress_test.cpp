// Used-up options in the bundled game scene.  The pawnshop's box is a condition branch on
// the copper key being owned: when it holds the option is used up and shows disabled on
// the next visit, which opens the same event.  The lantern shop's first option branches
// on the old newspaper clue: when that fails it stays available.
#include <gtest/gtest.h>

#include "bundled_game_scene_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/party/tool_spawner.h"
#include "game/presentation/event_panel_controller.h"
#include "game/story/event_progress_manager.h"
#include "game/story/location.h"
#include "game/story/location_unlock_manager.h"
#include "support/scene_session.h"

namespace lantern {
namespace {

constexpr const char* kShopEvent = "R1D1E01A";
constexpr const char* kAskOption = "走进里屋，向苏伯问起那一夜";
constexpr const char* kPawnshopEvent = "R1D1E07A";
constexpr const char* kBoxOption = "用铜钥匙打开挂红绳的寄存箱";
constexpr const char* kLeaveOption = "出门";

class GameSceneProgress : public testing::BundledGameSceneTest {
protected:
    void SetUp() override {
        BundledGameSceneTest::SetUp();
        panel_ = testing::InScene<EventPanelController>();
        progress_ = EventProgressManager::Instance();
        shop_ = testing::InScene<LocationUnlockManager>()->FindLocation("灯笼铺");
        pawnshop_ = testing::InScene<LocationUnlockManager>()->FindLocation("当铺");
        ASSERT_TRUE(panel_ && progress_ && shop_ && pawnshop_);
        // The pawnshop opens once 林小满 has spoken; the test walks in at once.
        testing::InScene<LocationUnlockManager>()->Unlock("当铺");
        RunSeconds(1);
    }

    // Taps a place and reads its event to the options.
    void Visit(Location* place, const char* event) {
        place->OnPointerClick({});
        RunSeconds(0.3);
        ASSERT_EQ(panel_->CurrentEventID(), event);
        ReadToOptions();
    }
    void VisitShop() { Visit(shop_, kShopEvent); }
    void VisitPawnshop() { Visit(pawnshop_, kPawnshopEvent); }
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
    Location* pawnshop_ = nullptr;
};

TEST_F(GameSceneProgress, ABranchWhoseConditionHoldsIsDisabledOnTheNextVisit) {
    testing::InScene<ToolSpawner>()->AddTool("Tool04");
    VisitPawnshop();
    Button* box = OptionButton(kBoxOption);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsInteractable());
    Choose(kBoxOption);
    // The branch for the key in hand: the ticket in the box, then the pawnshop's list.
    EXPECT_EQ(progress_->GetConsumedIndicesForEvent(kPawnshopEvent), std::vector<int>{1});
    ReadToOptions();
    EXPECT_EQ(panel_->CurrentEventID(), kPawnshopEvent);
    Choose(kLeaveOption);
    ASSERT_FALSE(panel_->IsPanelActive());

    VisitPawnshop();
    box = OptionButton(kBoxOption);
    ASSERT_NE(box, nullptr) << "a used option is still listed";
    EXPECT_FALSE(box->IsInteractable());
    EXPECT_FALSE(box->Click());
    EXPECT_EQ(panel_->CurrentEventID(), kPawnshopEvent);
    Button* leave = OptionButton(kLeaveOption);
    ASSERT_NE(leave, nullptr);
    EXPECT_TRUE(leave->IsInteractable());

    // A new game frees it again.
    leave->Click();
    RunSeconds(0.3);
    progress_->ResetToNewGame();
    VisitPawnshop();
    EXPECT_TRUE(OptionButton(kBoxOption)->IsInteractable());
}

TEST_F(GameSceneProgress, ABranchWhoseConditionFailsStaysAvailable) {
    VisitShop();
    Choose(kAskOption);
    EXPECT_EQ(panel_->CurrentEventID(), "R1D1E01E");  // the branch without the clue
    EXPECT_TRUE(progress_->GetAllData().empty());
}

}  // namespace
}  // namespace lantern
