// The code lock's panel, built from its template and used through its keys: the digit
// pad, a bank over two pages, a spaced bank, an unannounced length, a wrong code with
// its HP loss, flash and popup, a right code, giving up, and a restart.
#include <gtest/gtest.h>

#include "engine/platform/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/puzzles/password_panel_fixture.h"
#include "game/puzzles/password_puzzle_controller.h"
#include "support/reduced_motion_scope.h"

namespace lantern {
namespace {

using testing::KEYS;
using testing::PANEL;
using testing::PAPER;

// Tests open a lock with Open or OpenWith, tap its real buttons through Press, Click and Type,
// then read labels, HP and `successes_` to see what the controller did. The helpers below look
// nodes up by path at each call, so they follow whichever panel is open now. All but Panel() and
// PageInfo() dereference the found node at once and need an open panel. A closed panel leaves the
// tree only when a frame runs, so tests call Frames(1) or RunSeconds before they expect Panel() to
// be null.
class PasswordPanel : public testing::PasswordPanelTest {
protected:
    Node* Panel() { return Find(PANEL); }
    Button* KeyButton(int n) {
        return Find(std::string(KEYS) + "Key" + std::to_string(n))->GetComponent<Button>();
    }
    // Asks for the state in the hierarchy, so a child under a hidden parent also reads as not
    // shown.
    bool Shown(const std::string& path) {
        return Find(std::string(KEYS) + path)->ActiveInHierarchy();
    }
    InputField* CodeField() {
        return Find(std::string(PAPER) + "InputField")->GetComponent<InputField>();
    }
    Label* PaperLabel(const char* name) {
        return Find(std::string(PAPER) + name)->GetComponent<Label>();
    }
    std::string PageInfo() { return LabelText(std::string(PAPER) + "PageInfo"); }
};

TEST_F(PasswordPanel, TheDigitPadShowsZeroToEightAndItsTenthKeyTypesNine) {
    PasswordPuzzleController* lock = Open("DIGITS");
    ASSERT_NE(lock, nullptr);
    // Key n carries the digit n - 1: Key1 shows 0 and Key9 shows 8, which leaves 9 for the tenth
    // key.
    for (int n = 1; n <= 9; ++n)
        EXPECT_EQ(Key(n), std::to_string(n - 1));
    EXPECT_EQ(PageInfo(), "1/1");
    EXPECT_FALSE(Shown("NextPageButton/Arrow"));
    EXPECT_TRUE(Shown("NextPageButton/Text"));
    EXPECT_EQ(LabelText(std::string(KEYS) + "NextPageButton/Text"), "9");
    EXPECT_EQ(LabelText(std::string(PAPER) + "InputField/Placeholder"), "请输入4位密码");
    EXPECT_EQ(CodeField()->characterLimit, 4);
    EXPECT_EQ(LabelText(std::string(PAPER) + "ClueNote/ClueScroll/Content/DescriptionText"),
              "四位的铜锁。");
    EXPECT_EQ(LabelText(std::string(PAPER) + "HpText"), "30");
    // The same code is typed as the right one in the success test below.
    EXPECT_TRUE(Logged("谜题 [DIGITS] 的正确密码是：0715"));

    // The tenth key gives 9, Key1 gives 0 and Key9 gives 8, hence 908; the delete key then takes
    // off the last character only.
    ASSERT_TRUE(Press("NextPageButton"));
    ASSERT_TRUE(Press("Key1"));
    ASSERT_TRUE(Press("Key9"));
    EXPECT_EQ(Field(), "908");
    EXPECT_EQ(PageInfo(), "1/1") << "the tenth key types, it turns no page";
    ASSERT_TRUE(Press("DeleteButton"));
    EXPECT_EQ(Field(), "90");
}

TEST_F(PasswordPanel, TwelveLettersFillOnePageAndThreeKeysOfTheNext) {
    Open("LETTERS");
    EXPECT_EQ(PageInfo(), "1/2");
    EXPECT_TRUE(Shown("NextPageButton/Arrow"));
    EXPECT_FALSE(Shown("NextPageButton/Text"));
    for (int n = 1; n <= 9; ++n)
        EXPECT_EQ(Key(n), std::string(1, static_cast<char>('A' + n - 1)));
    ASSERT_TRUE(Press("Key1"));
    ASSERT_TRUE(Press("NextPageButton"));
    EXPECT_EQ(PageInfo(), "2/2");
    EXPECT_EQ(Key(1), "J");
    EXPECT_EQ(Key(3), "L");
    for (int n = 4; n <= 9; ++n) {
        EXPECT_EQ(Key(n), "") << n;
        EXPECT_FALSE(KeyButton(n)->IsInteractable()) << "a blank key does nothing";
    }
    ASSERT_TRUE(Press("Key1"));
    EXPECT_EQ(Field(), "AJ") << "a key types the character it shows now";
    // Turning past the last page wraps to the first, and Key9, blank and disabled on page 2, must
    // become usable again.
    ASSERT_TRUE(Press("NextPageButton"));
    EXPECT_EQ(PageInfo(), "1/2");
    EXPECT_EQ(Key(1), "A");
    EXPECT_TRUE(KeyButton(9)->IsInteractable());
}

TEST_F(PasswordPanel, ASpacedBankIsThreeKeysOnOnePageAndNoDigitPad) {
    PasswordPuzzleController* lock = Open("SPACED");
    EXPECT_EQ(Key(1), "1");
    EXPECT_EQ(Key(2), "2");
    EXPECT_EQ(Key(3), "3");
    EXPECT_EQ(Key(4), "");
    EXPECT_TRUE(Shown("NextPageButton/Arrow")) << "the tenth key turns pages";
    // With a single page the turn wraps onto itself, so the page text stays 1/1. On a digit pad
    // the same tap would have typed a 9.
    ASSERT_TRUE(Press("NextPageButton"));
    EXPECT_EQ(PageInfo(), "1/1");
    EXPECT_EQ(Field(), "") << "and types nothing";
    Type(*lock, "321");
    ASSERT_TRUE(Press("ConfirmButton"));
    EXPECT_EQ(successes_, std::vector<std::string>{"EV_SPACED"});
}

TEST_F(PasswordPanel, AnUnannouncedLengthStillLimitsTheFieldAndAShortCodeIsJudged) {
    // The same panel first shows an announced length, then this lock: the placeholder
    // goes back to its designed text.
    PasswordPuzzleController* lock = Open("DIGITS");
    // Called on the open controller because Open would build a second panel; only a reused one can
    // show that the settings of DIGITS are replaced.
    lock->Initialize("HIDDEN_LENGTH", Protagonist());
    EXPECT_EQ(LabelText(std::string(PAPER) + "InputField/Placeholder"), "按下方的键输入密码");
    // The 4 that DIGITS set is gone, so the stop at four characters checked below cannot come from
    // this number.
    EXPECT_EQ(CodeField()->characterLimit, 0);
    Type(*lock, "12345");
    EXPECT_EQ(Field(), "1234") << "a fifth key press is ignored";
    // 1234 becomes 123, one short. A lock that hides its length cannot ignore this without giving
    // the length away, so the code is judged and costs 5: 30 - 5 = 25.
    ASSERT_TRUE(Press("DeleteButton"));
    ASSERT_TRUE(Press("ConfirmButton"));
    EXPECT_EQ(Hp(), 25) << "three characters are judged, and wrong";
    EXPECT_TRUE(successes_.empty());
}

TEST_F(PasswordPanel, AShortCodeIsIgnoredWhenTheLengthIsAnnounced) {
    PasswordPuzzleController* lock = Open("DIGITS");
    // Three of four characters. HP and text both stay as they were, so confirming stopped before
    // any judgement, where the lock with the hidden length charged 5 for as many characters.
    Type(*lock, "071");
    ASSERT_TRUE(Press("ConfirmButton"));
    EXPECT_EQ(Hp(), 30);
    EXPECT_EQ(Field(), "071") << "nothing happens";
}

TEST_F(PasswordPanel, AWrongCodeAtTwelveHpCostsFiveWithAFlashAndAPopup) {
    SetHp(12);
    PasswordPuzzleController* lock = Open("DIGITS");
    EXPECT_EQ(LabelText(std::string(PAPER) + "HpText"), "12");
    Image* field = Find(std::string(PAPER) + "InputField")->GetComponent<Image>();
    // Copied before the wrong code, since the flash replaces the sprite and the test must
    // recognise the normal one when it returns.
    const std::string normalPicture = field->sprite;
    Label* popup = PaperLabel("DamagePopup");
    const Vec2 hpAnchor = PaperLabel("HpText")->Rect()->anchoredPosition;

    Type(*lock, "1234");
    ASSERT_TRUE(Press("ConfirmButton"));
    EXPECT_EQ(Hp(), 7);
    EXPECT_EQ(LabelText(std::string(PAPER) + "HpText"), "7");
    EXPECT_EQ(Field(), "") << "the field is emptied for the next try";
    EXPECT_EQ(popup->text(), "心力-5");
    EXPECT_EQ(popup->color.a, 0) << "the popup fades in from nothing";
    // The popup starts 20 units above the HP text and slides from there to `slideOffset`, its
    // place once fully shown.
    EXPECT_EQ(popup->Rect()->anchoredPosition, hpAnchor + Vec2(0, 20));
    EXPECT_EQ(field->sprite, lock->errorSprite);

    // The waits add up from the wrong code: at 0.2 s the flash is over, at 0.6 s the popup has
    // faded in and reached its place, at 1.6 s it has faded out.
    RunSeconds(0.2);
    EXPECT_EQ(field->sprite, normalPicture) << "the flash is over after 0.15 s";
    RunSeconds(0.4);
    EXPECT_NEAR(popup->color.a, 1, 1e-3);
    EXPECT_NEAR(popup->Rect()->anchoredPosition.y, hpAnchor.y + lock->slideOffset.y, 1e-3);
    RunSeconds(1.0);
    EXPECT_NEAR(popup->color.a, 0, 1e-3) << "gone after staying and fading";
    EXPECT_TRUE(successes_.empty());
    EXPECT_NE(Panel(), nullptr) << "the lock stays for another try";

    // A second wrong code while the first popup still shows restarts it cleanly.
    Type(*lock, "1111");
    ASSERT_TRUE(Press("ConfirmButton"));
    // Long enough for the popup to be part way in, so an alpha of 0 after the next failure proves
    // a restart and not a continued fade.
    RunSeconds(0.1);
    Type(*lock, "2222");
    ASSERT_TRUE(Press("ConfirmButton"));
    // From 7 HP the first code leaves 2, and the second takes 5 from 2, which stops at 0. No time
    // has run since, so the panel and `popup` still exist.
    EXPECT_EQ(Hp(), 0) << "never below 0";
    EXPECT_EQ(popup->color.a, 0);
}

TEST_F(PasswordPanel, WithReducedMotionTheFieldHoldsItsErrorLookAndThePopupStandsStill) {
    // Declared before the panel opens and kept to the end of the test, so the failure, the wait
    // and the hiding all run under it.
    testing::ReducedMotionScope reduced;
    SetHp(12);
    PasswordPuzzleController* lock = Open("DIGITS");
    Image* field = Find(std::string(PAPER) + "InputField")->GetComponent<Image>();
    const std::string normalPicture = field->sprite;
    Label* popup = PaperLabel("DamagePopup");
    // The end point of the normal slide; without motion the popup must stand there from its first
    // frame.
    const Vec2 rest = PaperLabel("HpText")->Rect()->anchoredPosition + lock->slideOffset;

    Type(*lock, "1234");
    ASSERT_TRUE(Press("ConfirmButton"));
    EXPECT_EQ(Hp(), 7);
    EXPECT_EQ(popup->text(), "心力-5");
    EXPECT_EQ(popup->color.a, 1) << "shown whole at once";
    EXPECT_EQ(popup->Rect()->anchoredPosition, rest);
    // At 0.5 s the error look still holds, well past the normal 0.15 s; at 1.1 s both the look and
    // the popup are gone, with no fade between.
    RunSeconds(0.5);
    EXPECT_EQ(field->sprite, lock->errorSprite) << "no 0.15 s blink";
    EXPECT_EQ(popup->color.a, 1);
    EXPECT_EQ(popup->Rect()->anchoredPosition, rest);
    RunSeconds(0.6);
    EXPECT_EQ(field->sprite, normalPicture);
    EXPECT_EQ(popup->color.a, 0) << "gone without fading";
}

TEST_F(PasswordPanel, TheRightCodeReportsItsEventOnceAndClosesThePanel) {
    PasswordPuzzleController* lock = Open("DIGITS");
    Type(*lock, "0715");
    // The component is kept so that both clicks reach the same button before a frame can remove
    // the panel. A second report would leave two entries in `successes_`.
    Button* confirm = Find(std::string(KEYS) + "ConfirmButton")->GetComponent<Button>();
    ASSERT_TRUE(confirm->Click());
    confirm->Click();  // a second tap in the same frame reports nothing more
    EXPECT_EQ(successes_, std::vector<std::string>{"EV_DIGITS"});
    EXPECT_EQ(Hp(), 30);
    Frames(1);
    EXPECT_EQ(Panel(), nullptr);
}

TEST_F(PasswordPanel, TheRandomCodeIsTheNumberOnTheClue) {
    PasswordPuzzleController* lock = Open("RANDOM");
    // Compared as text because the leading zero counts: 427 would be one character short.
    EXPECT_EQ(lock->Model().CorrectPassword(), "0427");
    Type(*lock, "0427");
    ASSERT_TRUE(Press("ConfirmButton"));
    EXPECT_EQ(successes_, std::vector<std::string>{"EV_RANDOM"});
}

TEST_F(PasswordPanel, ADrawnNumberIsTheCodeAndTheClueShowsTheSameNumber) {
    PasswordPuzzleController* lock = Open("RANDOM_DRAWN");
    // The number is drawn, so the test reads it from the model. Lock and clue have to share one
    // draw; a clue that drew its own number would make the lock unsolvable for a player who reads
    // it.
    const std::string code = lock->Model().CorrectPassword();
    ASSERT_EQ(code.size(), 4u);
    EXPECT_EQ(infos_->GetProcessedDescription("DRAWN"), "第" + code + "号")
        << "the clue read later shows the code the lock took";
    Type(*lock, code);
    ASSERT_TRUE(Press("ConfirmButton"));
    EXPECT_EQ(successes_, std::vector<std::string>{"EV_DRAWN"});
}

TEST_F(PasswordPanel, TheLastHpClosesTheLockHalfASecondLater) {
    SetHp(5);
    PasswordPuzzleController* lock = Open("DIGITS");
    Type(*lock, "1111");
    ASSERT_TRUE(Press("ConfirmButton"));
    EXPECT_EQ(Hp(), 0);
    EXPECT_EQ(Field(), "1111") << "the field is not emptied for a try that cannot come";
    // The results of these two presses are left unchecked, since a refused tap is as good as one
    // without effect; only the unchanged field matters.
    Press("Key2");
    Press("ConfirmButton");
    EXPECT_EQ(Field(), "1111") << "the keys do nothing more";
    // The checks stand on either side of the half second: open at 0.4 s, removed by 0.6 s.
    RunSeconds(0.4);
    EXPECT_NE(Panel(), nullptr);
    RunSeconds(0.2);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_TRUE(successes_.empty());
}

TEST_F(PasswordPanel, WithoutAMemberTheHpReadsUnknownAndAWrongCodeClosesTheLock) {
    OpenWith("DIGITS", nullptr);
    EXPECT_EQ(LabelText(std::string(PAPER) + "HpText"), "?");
    Type(*static_cast<PasswordPuzzleController*>(Panel()->GetComponent<PasswordPuzzleController>()),
         "1111");
    ASSERT_TRUE(Press("ConfirmButton"));
    EXPECT_TRUE(Logged("无法扣血：当前角色为空"));
    // The protagonist must not pay in place of the absent member. The panel then closes within one
    // frame, without the half second given when HP runs out.
    EXPECT_EQ(Hp(), 30);
    Frames(1);
    EXPECT_EQ(Panel(), nullptr);
}

// By its close key, or by Escape as on every panel with a way out.
TEST_F(PasswordPanel, GivingUpClosesWithoutAReport) {
    // Needed for the second pass, where Escape reaches the panel as a raised key and not as a tap.
    KeyDispatcher::Install();
    for (bool byKeyboard : {false, true}) {
        Open("DIGITS");
        Frames(1);
        if (byKeyboard) {
            Input::RaiseKeyDown({"Escape"});
        } else {
            ASSERT_TRUE(Click(std::string(PAPER) + "CloseButton"));
        }
        Frames(1);
        EXPECT_EQ(Panel(), nullptr) << byKeyboard;
        EXPECT_TRUE(successes_.empty());
    }
}

TEST_F(PasswordPanel, AnUnknownLockRemovesItsPanel) {
    // The panel is instantiated before its lock is looked up, so the failed lookup has to remove a
    // panel that already exists, and the next frame takes it away.
    Open("NO_SUCH_LOCK");
    EXPECT_TRUE(Logged("未找到ID为 NO_SUCH_LOCK 的密码谜题数据"));
    Frames(1);
    EXPECT_EQ(Panel(), nullptr);
}

TEST_F(PasswordPanel, ARestartAfterAReviveStartsTheSameLockAfresh) {
    SetHp(12);
    PasswordPuzzleController* lock = Open("LETTERS");
    Type(*lock, "AJ");
    ASSERT_EQ(PageInfo(), "2/2");  // on page 2 with two letters typed
    // What a revive does: HP 30, the old panel gone, the same lock for the same member.
    team_->ReviveMainCharacter();
    // The frame after Destroy matters: the new panel gets the same path, and a lookup by path must
    // not meet the old one.
    Panel()->Destroy();
    Frames(1);
    lock = Open("LETTERS");
    EXPECT_EQ(PageInfo(), "1/2");
    EXPECT_EQ(Field(), "");
    EXPECT_EQ(LabelText(std::string(PAPER) + "HpText"), "30");

    // Initialising the same panel again binds each key once, not twice.
    lock->Initialize("LETTERS", Protagonist());
    // With each key bound twice, this single tap would type AA.
    ASSERT_TRUE(Press("Key1"));
    EXPECT_EQ(Field(), "A");
    // Completes the code AJL. Type turns to page 2 for J and finds L there as well.
    Type(*lock, "JL");
    ASSERT_TRUE(Press("ConfirmButton"));
    EXPECT_EQ(successes_, std::vector<std::string>{"EV_LETTERS"});
}

}  // namespace
}  // namespace lantern
