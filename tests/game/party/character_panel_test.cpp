/*
 * Drives the character detail panel inside the built menu and reads back what it shows. Tests
 * change the team, hp, game mode or current event through the spawner or a fake source, then check
 * the panel's texts, portrait, button fading and animations. The fakes are registered before the
 * panel is shown for the character under test, since the panel looks for its sources from then on.
 * Frames and RunSeconds move time forward, so the timed checks depend on the total run so far.
 */
#include "game/party/character_main_panel.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/collaborator.h"
#include "game/core/current_event_source.h"
#include "game/core/gameplay_mode_source.h"
#include "game/party/dimmed_look.h"
#include "menu_fixture.h"

namespace lantern::testing {
namespace {

// The test sets the event between clicks; nullopt stands for no current event.
struct FakeEventSource : CurrentEventSource {
    std::optional<std::string> event;
    std::optional<std::string> CurrentEventId() const override { return event; }
};

// Setting mode tells nobody. A test sets mode first and then invokes changed, so a listener that
// asks for the current mode gets the new one.
struct FakeModeSource : GameplayModeSource {
    GameplayMode mode = GameplayMode::Classic;
    Event<GameplayMode> changed;
    GameplayMode GetCurrentMode() const override { return mode; }
    Event<GameplayMode>& OnModeChanged() override { return changed; }
};

class CharacterPanelTest : public MenuTest {
protected:
    CharacterMainPanel* Panel() const { return characters->DetailPanel(); }
};

// The lookup name is 墨川, while the panel shows it with a space between the characters.
TEST_F(CharacterPanelTest, OpensOnTheProtagonistWithTeamPlaceAndHp) {
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Panel()->nameText->text(), "墨 川");
    EXPECT_EQ(Panel()->teamPositionText->text(), "队伍 (1/1)");
    EXPECT_EQ(Panel()->hpText->text(), "心力20");
    EXPECT_EQ(Panel()->skillEffectText->text(), "使用后观察类事件成功率提升15%");
    EXPECT_EQ(Panel()->portraitImage->sprite, "Arts/Role/role01");
}

// A is shown without joining, so the place is unknown but the team size stays 1. With a display
// index of -1 there is no position to page from, and Next must leave A on show.
TEST_F(CharacterPanelTest, NonMemberShowsQuestionMarkAndPagingDoesNothing) {
    characters->ShowCharacterDetail("A");
    EXPECT_EQ(Panel()->teamPositionText->text(), "队伍 (?/1)");
    EXPECT_FALSE(Panel()->hpText->GetNode()->ActiveSelf());
    EXPECT_TRUE(Logged("未找到头像：Arts/Role/role02"));
    Panel()->OnNextClicked();
    EXPECT_EQ(Panel()->currentCharacterName, "A");
    EXPECT_EQ(characters->CurrentDisplayIndex(), -1);
}

// The paging buttons fade while they lead back to the same member or nowhere, and
// brighten as soon as the team has someone else, the open panel following each change.
TEST_F(CharacterPanelTest, PagingButtonsFadeWhileThereIsNoOneElseToShow) {
    // Checks that both buttons agree before returning one of them, so each use below covers the
    // pair.
    auto faded = [this] {
        const bool prev = IsDimmed(Panel()->prevButton->GetNode());
        EXPECT_EQ(prev, IsDimmed(Panel()->nextButton->GetNode()));
        return prev;
    };
    EXPECT_TRUE(faded()) << "a team of one";
    // They still take clicks: a click shows the same member again.
    EXPECT_TRUE(Panel()->nextButton->IsInteractable());
    EXPECT_TRUE(Panel()->nextButton->Click());
    EXPECT_EQ(Panel()->currentCharacterName, "墨川");

    // Nothing reopens the panel here: the text has to go from 1/1 to 1/2 through the team change
    // alone.
    characters->AddCharacterToTeam("A");
    EXPECT_EQ(Panel()->teamPositionText->text(), "队伍 (1/2)");
    EXPECT_FALSE(faded()) << "someone joined";
    Panel()->OnNextClicked();
    EXPECT_EQ(Panel()->currentCharacterName, "A");
    EXPECT_FALSE(faded());

    // The member on show is the one removed, so the panel must move to someone still in the team.
    characters->RemoveCharacterFromTeam("A");
    EXPECT_EQ(Panel()->currentCharacterName, "墨川");
    EXPECT_TRUE(faded()) << "alone again";
    characters->AddCharacterToTeam("A");
    characters->ShowCharacterDetail("B");  // not in the team: paging does nothing
    EXPECT_TRUE(faded());
}

TEST_F(CharacterPanelTest, HpChangesRefreshOnlyTheProtagonistsPanel) {
    characters->SetCharacterCurrentHp("墨川", 12);
    EXPECT_EQ(Panel()->hpText->text(), "心力12");
    characters->AddCharacterToTeam("A");
    characters->ShowCharacterDetail("A");
    EXPECT_EQ(Panel()->teamPositionText->text(), "队伍 (2/2)");
    characters->SetCharacterCurrentHp("墨川", 11);
    EXPECT_EQ(Panel()->currentCharacterName, "A");
    // A is 2 of 2, so Next wraps to the first member. The text then reads 11, the value set while
    // A was on show.
    Panel()->OnNextClicked();  // wraps to the protagonist
    EXPECT_EQ(Panel()->hpText->text(), "心力11");
}

TEST_F(CharacterPanelTest, ModeSwitchRewritesTheEffectText) {
    FakeModeSource source;
    // The source has to be registered before the panel starts, or there would be nothing to
    // subscribe to. Being declared after source, the registration is also destroyed before it.
    auto registration = Collaborator<GameplayModeSource>::Register(&source);
    characters->AddCharacterToTeam("A");
    characters->ShowCharacterDetail("A");  // subscribes when it starts
    Frames(1);
    EXPECT_EQ(Panel()->skillEffectText->text(), "使墨川在力量类事件中成功率20%");
    source.mode = GameplayMode::Modern;
    source.changed.Invoke(GameplayMode::Modern);
    // Classic mode gives the figure, 20%, while Modern puts words in its place. The open panel
    // must change without being shown again.
    EXPECT_EQ(Panel()->skillEffectText->text(), "使墨川在力量类事件中成功率明显提升");
}

TEST_F(CharacterPanelTest, TalkPicksTheEventLineElseTheFirstGeneralOne) {
    FakeEventSource panel;
    auto registration = JoinScene<CurrentEventSource>(&panel);
    characters->AddCharacterToTeam("A");
    characters->ShowCharacterDetail("A");
    Frames(1);
    struct Case {
        std::optional<std::string> event;
        const char* line;
    };
    // E2 has a line of its own. E1 has none, so it gets the same first general line as having no
    // event.
    const Case cases[] = {{"E2", "E2的话"}, {"E1", "第一句闲话"}, {std::nullopt, "第一句闲话"}};
    for (const Case& c : cases) {
        panel.event = c.event;
        Panel()->OnTalkButtonClicked();
        EXPECT_EQ(Panel()->bubbleText->text(), c.line);
    }
    // With no lines to choose from, the result is empty rather than some default text.
    EXPECT_FALSE(CharacterMainPanel::SelectLine({}, "role02", std::nullopt).has_value());
}

TEST_F(CharacterPanelTest, TalkingAgainRestartsTheBubble) {
    characters->AddCharacterToTeam("A");
    characters->ShowCharacterDetail("A");
    Frames(1);
    Panel()->ShowBubble("一");
    RunSeconds(1);
    auto* group = Panel()->bubble->GetComponent<CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha, 1);
    Panel()->ShowBubble("二");
    EXPECT_FLOAT_EQ(group->alpha, 0);
    // This is 4 seconds after the first bubble but only 3 after the second. If the first sequence
    // were still running, it would hide the bubble here; the second one ends by its own fourth
    // second.
    RunSeconds(3.0);  // the first sequence would have ended by now
    EXPECT_TRUE(Panel()->IsBubbleVisible());
    RunSeconds(1.0);
    EXPECT_FALSE(Panel()->IsBubbleVisible());
}

// The tip fades as one: its text is never more opaque than its backing.
TEST_F(CharacterPanelTest, SkillUnlockTipFadesItsTextWithItsBacking) {
    ASSERT_NE(Panel(), nullptr);
    Node* tip = Panel()->tipImage->GetNode();
    Label* text = tip->GetComponentInChildren<Label>(true);
    ASSERT_NE(text, nullptr);
    // What is seen is the colour's own alpha times that of the canvas groups above it. Comparing
    // the products holds whichever of the two the fade changes.
    auto textAlpha = [&] { return text->color.a * CanvasGroup::AlphaAt(text->GetNode()); };
    auto tipAlpha = [&] { return Panel()->tipImage->color.a * CanvasGroup::AlphaAt(tip); };
    Panel()->PlaySkillUnlockTip();
    EXPECT_TRUE(tip->ActiveSelf());
    EXPECT_FLOAT_EQ(textAlpha(), 0);  // fading in from nothing
    RunSeconds(0.25);
    EXPECT_GT(textAlpha(), 0.05f);
    EXPECT_LT(textAlpha(), 0.95f);
    EXPECT_FLOAT_EQ(textAlpha(), tipAlpha());
    // The checks fall 0.25, 3 and 3.5 seconds after the tip starts: partly in, partly out, and
    // hidden.
    RunSeconds(0.5 + 2 + 0.25);  // fully in, held, half out
    EXPECT_LT(textAlpha(), 0.95f);
    EXPECT_FLOAT_EQ(textAlpha(), tipAlpha());
    RunSeconds(0.5);
    EXPECT_FALSE(tip->ActiveSelf());
}

}  // namespace
}  // namespace lantern::testing
