#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/platform/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "support/headless_fixture.h"

namespace lantern {
namespace {

// Two panels, the second drawn over the first, each with a close button; a list of
// three options on the first.
class KeyShortcutTest : public testing::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        KeyDispatcher::Install();
        canvas = ui::CreateCanvas(SceneRoot(), "Canvas");
        lower = Panel("Lower", {0, 0}, {1920, 1080});
        upper = Panel("Upper", {600, 300}, {600, 400});
        Node* list = ui::CreateRect(lower, "Options");
        list->GetComponent<RectTransform>()->Place({0, 0}, {0, 800}, {1920, 200});
        list->AddComponent<ChoiceKeys>();
        for (int i = 0; i < 3; ++i) {
            Button* option = ui::CreateButton(list, "Option" + std::to_string(i), "option");
            option->GetComponent<RectTransform>()->Place({0, 0}, {100.0f + 400 * i, 50},
                                                         {300, 100});
            option->AddListener([this, i] { chosen.push_back(i); });
            options.push_back(option);
        }
        fallback = KeyDispatcher::AddFallback("Escape", [this] { ++settingsOpened; });
        Frames(1);
    }
    void TearDown() override {
        KeyDispatcher::RemoveFallback(fallback);
        HeadlessTest::TearDown();
    }

    Node* Panel(std::string name, Vec2 at, Vec2 size) {
        Image* panel = ui::CreateImage(canvas, name);
        panel->GetComponent<RectTransform>()->Place({0, 0}, at, size);
        Button* close = ui::CreateButton(panel->GetNode(), "Close", "关闭");
        close->GetComponent<RectTransform>()->Place({0, 0}, {10, 10}, {100, 50});
        close->AddListener([this, name] { closed.push_back(name); });
        KeyShortcut::AddCancel(close->GetNode());
        return panel->GetNode();
    }

    void Press(const char* key) {
        Input::RaiseKeyDown({key});
        Frames(1);
    }

    Node* canvas = nullptr;
    Node* lower = nullptr;
    Node* upper = nullptr;
    std::vector<Button*> options;
    std::vector<int> chosen;
    std::vector<std::string> closed;
    int settingsOpened = 0;
    int fallback = 0;
};

TEST_F(KeyShortcutTest, EscapeClosesTheTopMostPanelThenFallsBackToTheSettings) {
    Press("Escape");
    EXPECT_EQ(closed, (std::vector<std::string>{"Upper"}));
    // A close button that would ignore a tap leaves Escape to the panel below.
    upper->GetComponentInChildren<Button>()->SetInteractable(false);
    Press("Escape");
    EXPECT_EQ(closed, (std::vector<std::string>{"Upper", "Lower"}));
    closed = {"Upper"};
    upper->SetActive(false);
    Press("Escape");
    EXPECT_EQ(closed, (std::vector<std::string>{"Upper", "Lower"}));
    EXPECT_EQ(settingsOpened, 0);
    lower->SetActive(false);
    Press("Escape");
    EXPECT_EQ(settingsOpened, 1);
    // A held key repeats; the shortcut acts once a press.
    Input::RaiseKeyDown({"Escape", false, false, false, true});
    EXPECT_EQ(settingsOpened, 1);
}

TEST_F(KeyShortcutTest, NumberKeysChooseTheActiveOptionsInOrderWhenUncovered) {
    upper->SetActive(false);
    options[0]->GetNode()->SetActive(false);  // the first listed is now the second made
    Press("1");
    Press("Keypad 2");
    Press("3");  // there are only two
    EXPECT_EQ(chosen, (std::vector<int>{1, 2}));
    options[1]->SetInteractable(false);
    Press("1");  // a used-up option: as a tap on it, nothing
    EXPECT_EQ(chosen, (std::vector<int>{1, 2}));

    // A panel over the option hides it from its key as it does from a tap.
    Image* cover = ui::CreateImage(canvas, "Cover");
    cover->GetComponent<RectTransform>()->Place({0, 0}, {0, 800}, {1920, 280});
    Press("2");
    EXPECT_EQ(chosen, (std::vector<int>{1, 2}));
}

TEST_F(KeyShortcutTest, NumberKeysCountOnlyTheChildrenATapCouldChoose) {
    upper->SetActive(false);
    Node* list = options[0]->GetNode()->Parent();
    Image* heading = ui::CreateImage(list, "Heading");
    heading->GetNode()->SetSiblingIndex(0);
    Press("1");
    EXPECT_EQ(chosen, (std::vector<int>{0}));
}

// A modal panel with no cancel of its own: Escape must not press the close button it
// covers, which the player cannot see; it does what it does on an empty screen.
TEST_F(KeyShortcutTest, ABarrierKeepsEscapeFromTheCoveredPanels) {
    upper->GetComponentInChildren<Button>()->GetNode()->SetActive(false);
    upper->AddComponent<KeyBarrier>();
    Press("Escape");
    EXPECT_TRUE(closed.empty());
    EXPECT_EQ(settingsOpened, 1);
    Press("1");  // other keys pass it: the options beside it are in sight
    EXPECT_EQ(chosen, (std::vector<int>{0}));
    upper->SetActive(false);
    Press("Escape");
    EXPECT_EQ(closed, (std::vector<std::string>{"Lower"}));
    EXPECT_EQ(settingsOpened, 1);
}

TEST_F(KeyShortcutTest, AModifiedKeyIsLeftToTheWindow) {
    upper->SetActive(false);
    Input::RaiseKeyDown({"1", true});
    EXPECT_TRUE(chosen.empty());
}

TEST_F(KeyShortcutTest, TheButtonUnderARestingPointerShowsIt) {
    upper->SetActive(false);
    Button* option = options[0];
    const Color normal = option->targetGraphic->tint;
    PointerRouter::Hover({250, 900});
    Frames(1);
    EXPECT_TRUE(option->IsHovered());
    EXPECT_NE(option->targetGraphic->tint, normal);
    PointerRouter::Hover({250, 100});  // over the panel, off the option
    Frames(1);
    EXPECT_FALSE(option->IsHovered());
    EXPECT_EQ(option->targetGraphic->tint, normal);
    PointerRouter::Hover({250, 900});
    PointerRouter::EndHover();
    Frames(1);
    EXPECT_EQ(option->targetGraphic->tint, normal);
}

}  // namespace
}  // namespace lantern
