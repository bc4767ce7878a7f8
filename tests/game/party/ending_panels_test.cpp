// The revive, repair and ending panels on their own: one revive panel at a time, the
// repair offer's text and answers, an ending row's default text, and what the way home
// hands to the loading scene.
#include <functional>

#include "engine/core/ref.h"
#include "engine/core/templates.h"
#include "engine/platform/input.h"
#include "engine/ui/button.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/ui_factory.h"
#include "game/core/collaborator.h"
#include "game/core/loading_bridge.h"
#include "game/core/rewarded_video_ads.h"
#include "game/party/end_panel_controller.h"
#include "game/party/revive_panel_controller.h"
#include "game/party/tool_repair_panel_controller.h"
#include "game/templates/party_templates.h"
#include "support/answering_ads.h"
#include "support/headless_fixture.h"

namespace lantern::testing {
namespace {

class EndingPanels : public HeadlessTest {
protected:
    // Templates and LoadingBridge keep static state that outlives a test, so both are cleared
    // before and after each one. The ending templates are registered again every time.
    void SetUp() override {
        HeadlessTest::SetUp();
        Templates::Clear();
        RegisterEndingTemplates();
        root = MakeNode("MainCanvas");
        LoadingBridge::Clear();
    }
    void TearDown() override {
        LoadingBridge::Clear();
        Templates::Clear();
        HeadlessTest::TearDown();
    }
    // Named MainCanvas because the paths given to Click, Find and LabelText begin with that name.
    Node* root = nullptr;
    AnsweringAds ads;
};

TEST_F(EndingPanels, OneRevivePanelAtATime) {
    Node* first = Templates::Instantiate(REVIVE_PANEL_TEMPLATE, root);
    Node* second = Templates::Instantiate(REVIVE_PANEL_TEMPLATE, root);
    int giveUps = 0;
    second->GetComponent<RevivePanelController>()->Setup("墨川", [&] { ++giveUps; }, {}, {});
    first->GetComponent<RevivePanelController>()->Setup("墨川", [&] { giveUps += 10; }, {}, {});
    EXPECT_TRUE(RevivePanelController::IsAnyPanelOpen());
    Frames(1);
    EXPECT_EQ(root->ChildCount(), 1u) << "the second copy removed itself";
    // Without a failure callback, a failed video gives up.
    ASSERT_TRUE(Click("MainCanvas/RevivePanel/Frame/Paper/WatchVideoButton"));
    EXPECT_FALSE(Find("MainCanvas/RevivePanel/Frame/Paper/GiveUpButton")
                     ->GetComponent<Button>()
                     ->IsInteractable());
    ads.Answer(false);
    EXPECT_EQ(giveUps, 10);
    EXPECT_FALSE(RevivePanelController::IsAnyPanelOpen());
}

TEST_F(EndingPanels, RepairOffer) {
    Node* panel = Templates::Instantiate(TOOL_REPAIR_PANEL_TEMPLATE, root);
    int cancels = 0, repairs = 0;
    panel->GetComponent<ToolRepairPanelController>()->Setup(
        "放大镜", 2, [&] { ++cancels; }, [&] { ++repairs; });
    EXPECT_EQ(LabelText("MainCanvas/ToolRepairPanel/Frame/Paper/MessageText"),
              "放大镜（2/3裂缝）即将损毁，损毁后将彻底失去它？");
    ASSERT_TRUE(Click("MainCanvas/ToolRepairPanel/Frame/Paper/WatchVideoButton"));
    EXPECT_EQ(ads.scenarios, (std::vector<std::string>{"tool_repair"}));
    ads.Answer(true);
    EXPECT_EQ(repairs, 1);
    EXPECT_EQ(cancels, 0);
    EXPECT_TRUE(Logged("广告观看完成，工具修补成功"));
    EXPECT_FALSE(ToolRepairPanelController::IsAnyPanelOpen());
}

TEST_F(EndingPanels, AnEndingRowsDefaultsAndTheWayHome) {
    Node* panel = Templates::Instantiate(END_PANEL_TEMPLATE, root);
    // Only the id and the name are filled in, so the description falls back to the default text
    // and the button for reviving by ad stays hidden.
    DeathData row;
    row.deathId = "END_LiZhen";
    row.endingName = "离镇";
    panel->GetComponent<EndPanelController>()->Setup(&row);
    panel->SetActive(true);
    EXPECT_EQ(LabelText("MainCanvas/EndPanel/EndingDescText"),
              "尚未探索全部故事，回到首页可重新开始");
    EXPECT_FALSE(Find("MainCanvas/EndPanel/ReviveByAdButton")->ActiveInHierarchy());
    ASSERT_TRUE(Click("MainCanvas/EndPanel/ReturnHomeButton"));
    EXPECT_EQ(LoadingBridge::TargetScene, std::optional<std::string>("GameStart"));
    EXPECT_EQ(LoadingBridge::DeathId, std::optional<std::string>("END_LiZhen"));

    // No row at all: the default title and text, no revive, an empty death id.
    panel->GetComponent<EndPanelController>()->Setup(static_cast<const DeathData*>(nullptr));
    EXPECT_EQ(LabelText("MainCanvas/EndPanel/EndingTitleText"), "结局");
    ASSERT_TRUE(Click("MainCanvas/EndPanel/ReturnHomeButton"));
    // The id is present but empty, which differs from the unset state that LoadingBridge::Clear
    // leaves in TargetScene.
    EXPECT_EQ(LoadingBridge::DeathId, std::optional<std::string>(""));
}

// Escape never ends something unseen: on the revive, repair and ending panels it
// neither gives up, nor loses the tool, nor leaves for the start screen, and it reaches
// no close button they cover; it does what Escape on an empty screen does.  The revive's
// confirmation, which ends nothing, closes on Escape and on Enter.
TEST_F(EndingPanels, EscapeEndsNothingUnseen) {
    KeyDispatcher::Install();
    int settings = 0;
    // Counts the Escapes that no panel or button took. The handler refers to a local variable, so
    // it has to be removed before the test returns.
    const int fallback = KeyDispatcher::AddFallback("Escape", [&] { ++settings; });
    Node* canvas = ui::CreateCanvas(SceneRoot(), "Keys");
    // This button closes on Escape when nothing covers it. A count above 0 would mean that the key
    // had slipped past a panel to what lies beneath.
    Button* covered = ui::CreateButton(canvas, "CoveredClose", "关闭");
    int coveredCloses = 0;
    covered->AddListener([&] { ++coveredCloses; });
    KeyShortcut::AddCancel(covered->GetNode());
    // Runs a frame after the key so that a node destroyed in response is really gone when the test
    // looks.
    auto press = [this](const char* key) {
        Input::RaiseKeyDown({key});
        Frames(1);
    };

    // Shared by giving up the revival and cancelling the repair; the ending panel is judged by
    // TargetScene, which must stay unset.
    int endings = 0;
    Node* revive = Templates::Instantiate(REVIVE_PANEL_TEMPLATE, canvas);
    revive->GetComponent<RevivePanelController>()->Setup("墨川", [&] { ++endings; }, {}, {});
    press("Escape");
    Node* repair = Templates::Instantiate(TOOL_REPAIR_PANEL_TEMPLATE, canvas);
    repair->GetComponent<ToolRepairPanelController>()->Setup("放大镜", 1, [&] { ++endings; }, {});
    press("Escape");
    Node* ending = Templates::Instantiate(END_PANEL_TEMPLATE, canvas);
    // The cast gives the null pointer a type, so the call resolves to the Setup that takes a
    // DeathData row.
    ending->GetComponent<EndPanelController>()->Setup(static_cast<const DeathData*>(nullptr));
    ending->SetActive(true);
    press("Escape");
    EXPECT_EQ(endings, 0);
    EXPECT_FALSE(LoadingBridge::TargetScene.has_value());
    EXPECT_TRUE(RevivePanelController::IsAnyPanelOpen());
    EXPECT_TRUE(ToolRepairPanelController::IsAnyPanelOpen());
    EXPECT_FALSE(ending->IsDestroyPending());
    EXPECT_EQ(coveredCloses, 0);
    // One Escape was pressed as each panel was added, with one, two and three open, and all three
    // reached the fallback.
    EXPECT_EQ(settings, 3);
    for (Node* panel : {ending, repair, revive})
        panel->Destroy();
    // The panels have to be gone before the confirmation is tried, since they would otherwise
    // still be on the canvas with it.
    Frames(1);

    for (const char* key : {"Escape", "Return"}) {
        Node* confirmation = Templates::Instantiate(REVIVE_SUCCESS_PANEL_TEMPLATE, canvas);
        // A Ref turns false once its node is destroyed, so it can be tested after the key where a
        // raw pointer would dangle.
        Ref<Node> alive = confirmation;
        Frames(1);
        press(key);
        EXPECT_FALSE(alive) << key;
    }
    // The confirmation used up the keys that closed it; the same Escape did not go on to the
    // button below.
    EXPECT_EQ(coveredCloses, 0);
    KeyDispatcher::RemoveFallback(fallback);
}

}  // namespace
}  // namespace lantern::testing
