/*
 * Drives the event panel through a whole reading: pages typed out, turned by clicks, then options
 * or a continue step. Two helpers generate numbered lines and event JSON, so every expected page
 * split and button text follows from a count. The fixture puts those events in the table, builds
 * the scene and activates the panel; the tests then send clicks and let frames or seconds pass
 * before looking at the label, buttons and flags. Order matters throughout, since a click during
 * typing only completes the page, and the next one moves on.
 */
#include <gtest/gtest.h>

#include <climits>
#include <tuple>

#include "story_scene_fixture.h"

namespace lantern {
namespace {

// Joins numbered lines with breaks between them and none at the end, so the text has exactly count
// lines: Lines(3) is "行0\n行1\n行2", and a count of 0 gives an empty string.
std::string Lines(int count, std::string_view prefix = "行") {
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += "\n";
        text += std::string(prefix) + std::to_string(i);
    }
    return text;
}

// Builds one event record as raw JSON text. Options are numbered from 1, and a count of 0 adds no
// option keys, which makes an event that ends with its text.
std::string EventJson(std::string_view id, const std::string& description, int optionCount) {
    std::string json = R"({"事件ID": ")" + std::string(id) +
                       R"(", "事件场景（可能有多张场景图片）": "cellar", "事件描述内容": ")";
    // Only line breaks are escaped, since a raw one is invalid inside a JSON string. A description
    // with a quote or a backslash would break the table.
    for (char c : description)
        json += c == '\n' ? std::string("\\n") : std::string(1, c);
    json += "\"";
    for (int i = 1; i <= optionCount; ++i)
        json += ", \"事件选项" + std::to_string(i) + R"(": {"displayText": "选项)" +
                std::to_string(i) + "*门*\"}";
    return json + "}";
}

// The events differ only in line and option counts, so a test picks a layout by its id.
class EventPanel : public testing::StorySceneTest {
protected:
    void SetUp() override {
        StorySceneTest::SetUp();
        // At six lines a page, 13 lines split into 6, 6 and 1, 11 into 6 and 5, and 10 into 6 and
        // 4. The remaining events fit on one page.
        PutTable("events",
                 "{\"s\": [" + EventJson("LONG", Lines(13), 3) + "," +
                     EventJson("FIVE", Lines(11), 2) + "," + EventJson("FOUR", Lines(10), 2) + "," +
                     EventJson("NONE", Lines(5), 0) + "," + EventJson("OPT1", Lines(4), 1) + "," +
                     EventJson("OPT3", Lines(4), 3) + "," + EventJson("OPT4", Lines(4), 4) + "," +
                     EventJson("OPT5", Lines(4), 5) + "]}");
        PutTable("rewards", "[]");
        BuildScene();
        panelNode_->SetActive(true);
    }
};

TEST_F(EventPanel, ClicksFinishTypingThenTurnPagesThenShowOptions) {
    panel_->Setup(Event("LONG"), std::nullopt);
    ASSERT_EQ(panel_->Pages().size(), 3u);  // 6, 6 and 1 lines
    // Few enough frames that the first page is caught half typed, which the first click below
    // depends on.
    Frames(3);
    EXPECT_TRUE(panel_->IsTyping());
    EXPECT_GT(Description()->VisibleCount(), 0);
    EXPECT_LT(Description()->VisibleCount(), Description()->CharacterCount());

    panel_->OnDescriptionClicked();  // finishes the page, does not turn it
    EXPECT_FALSE(panel_->IsTyping());
    EXPECT_EQ(panel_->CurrentPageIndex(), 0);
    EXPECT_EQ(Description()->VisibleCount(), Description()->CharacterCount());
    EXPECT_TRUE(panel_->IsHintRunning());

    panel_->OnDescriptionClicked();  // next page
    EXPECT_EQ(panel_->CurrentPageIndex(), 1);
    EXPECT_FALSE(panel_->IsHintRunning());
    RunSeconds(1);  // typed out by itself
    EXPECT_FALSE(panel_->IsTyping());
    EXPECT_TRUE(panel_->IsHintRunning());

    panel_->OnDescriptionClicked();
    // Long enough to type the three characters of "行12". If the page were still typing, the next
    // click would only complete it and no options would appear.
    RunSeconds(0.5);
    EXPECT_EQ(panel_->CurrentPageIndex(), 2);
    EXPECT_FALSE(panel_->IsHintRunning());  // never on the last page
    EXPECT_TRUE(OptionButtons().empty());

    panel_->OnDescriptionClicked();  // the last page finishes the description
    Frames(1);
    const auto buttons = OptionButtons();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(ButtonText(buttons[0]), "选项1<color=#AD5400>门</color>");
    EXPECT_FALSE(panel_->IsDescriptionExpanded());
    EXPECT_EQ(Description()->text(), "行12");  // one line leaves room for the options
}

// Asleep between the frames it asks for, the panel still types every character in time.
TEST_F(EventPanel, APageTypesToItsEndInAGameRunOnlyOnTheFramesItAsksFor) {
    panel_->typewriterSpeed = 0.05f;
    panel_->Setup(Event("FOUR"), std::nullopt);
    // At 0.05 s a character, half a second types about ten characters: past the 5 checked below,
    // yet short of the page's six two-character lines.
    IdleSeconds(0.5);
    EXPECT_TRUE(panel_->IsTyping());
    EXPECT_GT(Description()->VisibleCount(), 5);
    EXPECT_LT(Description()->VisibleCount(), Description()->CharacterCount());
    IdleSeconds(Description()->CharacterCount() * 0.05 + 0.5);
    EXPECT_FALSE(panel_->IsTyping());
    EXPECT_EQ(Description()->VisibleCount(), Description()->CharacterCount());
}

// What is left of the text once options appear depends on the last page's length: four lines stay
// above them, five are cleared away.
TEST_F(EventPanel, LastPageAboveOptions) {
    struct Case {
        const char* id;
        bool emptied;
    };
    // 11 lines: a last page of 5 lines; 10 lines: of 4 lines; 5 lines and no options.
    for (Case c : {Case{"FIVE", true}, Case{"FOUR", false}, Case{"NONE", true}}) {
        SCOPED_TRACE(c.id);
        panel_->Setup(Event(c.id), std::nullopt);
        ClickThroughDescription();
        EXPECT_EQ(Description()->text().empty(), c.emptied);
        // The text area stays expanded only for NONE, which has no buttons to make room for.
        EXPECT_EQ(panel_->IsDescriptionExpanded(), OptionButtons().empty());
    }
}

// Every option is a finger tall in the smallest window: the canvas is 1080 units tall at
// any window size, so 88 units are 44 pixels at 960×540.  More than three share their rows
// two by two; all stay on the paper, under the four lines kept above them, apart from each
// other, and a tap at an option's centre chooses it.
TEST_F(EventPanel, OptionsAreAFingerTallAndFitUnderTheTextOnThePaper) {
    std::vector<std::string> clicked;
    Connection reports = panel_->OnOptionClicked.Subscribe(
        [&](const OptionData& option, const EventRef&) { clicked.push_back(option.displayText); });
    Node* paper = Find("MainCanvas/EventPanel/SlideRoot/Paper");
    ASSERT_NE(paper, nullptr);
    for (auto [id, count, columns] : {std::tuple{"OPT1", 1, 1}, std::tuple{"OPT3", 3, 1},
                                      std::tuple{"OPT4", 4, 2}, std::tuple{"OPT5", 5, 2}}) {
        SCOPED_TRACE(id);
        // No slide-in, so the panel is at rest at once and the rectangles below are not measured
        // on the move.
        panel_->Setup(Event(id), std::nullopt, std::nullopt, false);
        ClickThroughDescription();
        Frames(1);
        ASSERT_EQ(Description()->text(), Lines(4)) << "the four lines stay above the options";
        const auto buttons = OptionButtons();
        ASSERT_EQ(buttons.size(), static_cast<size_t>(count));
        const Rect sheet = paper->GetComponent<RectTransform>()->CanvasRect();
        const Rect text = Description()->Rect()->CanvasRect();
        std::vector<Rect> boxes;
        for (Button* button : buttons) {
            const Rect box = button->GetComponent<RectTransform>()->CanvasRect();
            EXPECT_GE(box.height, 88.0f);
            EXPECT_GE(box.width, 600.0f);
            EXPECT_GE(box.x, sheet.x);
            EXPECT_LE(box.x + box.width, sheet.x + sheet.width);
            EXPECT_GE(box.y, text.y + text.height) << "under the text";
            EXPECT_LE(box.y + box.height, sheet.y + sheet.height);
            // Each box is compared with those before it, which covers every pair once. The strict
            // comparisons let boxes share an edge.
            for (const Rect& other : boxes)
                EXPECT_FALSE(box.x < other.x + other.width && other.x < box.x + box.width &&
                             box.y < other.y + other.height && other.y < box.y + box.height)
                    << "options overlap";
            boxes.push_back(box);
        }
        // Boxes level with the first one make up the first row, so the count is the number of
        // columns: 1 for three options, 2 for four or five.
        int inFirstRow = 0;
        for (const Rect& box : boxes)
            inFirstRow += box.y == boxes[0].y;
        EXPECT_EQ(inFirstRow, columns);
        // The subscription lasts through all the cases, so the previous case's choice has to go
        // first.
        clicked.clear();
        // With five options in rows of 2, 2 and 1, this is the one alone in the bottom row.
        const Rect last = boxes.back();
        TapAt(last.x + last.width / 2, last.y + last.height / 2);
        Frames(1);
        EXPECT_EQ(clicked, std::vector<std::string>{"选项" + std::to_string(count) + "*门*"});
    }
}

TEST_F(EventPanel, ConsumedOptionsAreShownButNotClickable) {
    std::vector<std::string> clicked;
    Connection reports =
        panel_->OnOptionClicked.Subscribe([&](const OptionData& option, const EventRef& event) {
            EXPECT_EQ(event->EventID, "LONG");
            clicked.push_back(option.displayText);
        });
    // Consumed options are given by zero-based index, so 1 stands for "选项2".
    panel_->Setup(Event("LONG"), std::set<int>{1});
    ClickThroughDescription();
    const auto buttons = OptionButtons();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_FALSE(buttons[1]->IsInteractable());
    EXPECT_FALSE(buttons[1]->Click());
    EXPECT_TRUE(buttons[2]->Click());
    // The refused click reported nothing, and the option arrives with its raw asterisks, not the
    // colour tags shown on the button.
    EXPECT_EQ(clicked, std::vector<std::string>{"选项3*门*"});
}

TEST_F(EventPanel, ContinueTextWithHpLinesRunsItsContinuationOnce) {
    int continued = 0;
    // The first number is signed, and -3 reads as a loss of 3. The second is a positive amount
    // that the text shows with a minus, so 2 becomes "心力-2".
    NegativeEffectsInfo info{-3, 2, "推理"};
    panel_->ShowDescriptionWithContinue(
        "￥证据￥在此", [&] { ++continued; }, info, "");
    const std::string text = panel_->Pages().back();
    EXPECT_EQ(text,
              "<b><color=#844121>证据</color></b>在此\n"
              "<color=#015D71><size=35>扣除心力-3</size></color>\n"
              "<color=#015D71><size=35>【推理】生效 心力-2</size></color>");
    panel_->OnDescriptionClicked();  // finish typing
    panel_->OnDescriptionClicked();  // finish the text
    EXPECT_TRUE(panel_->IsWaitingForContinueClick());
    EXPECT_TRUE(panel_->IsHintRunning());  // the hint invites the continue click
    EXPECT_EQ(continued, 0);
    panel_->OnDescriptionClicked();
    // One click more than needed, to show that the continuation does not run a second time.
    panel_->OnDescriptionClicked();
    EXPECT_EQ(continued, 1);
}

// A positive first number reads as a gain with a plus sign, and a zero second amount with an empty
// name adds no line.
TEST_F(EventPanel, ContinueTextHpGainAndBlankText) {
    int continued = 0;
    panel_->ShowDescriptionWithContinue(
        "回来了", [&] { ++continued; }, NegativeEffectsInfo{4, 0, ""}, "");
    EXPECT_EQ(panel_->Pages().back(), "回来了\n<color=#015D71><size=35>恢复心力+4</size></color>");
    // Nothing to read: the continuation runs at once, with or without an empty record.
    panel_->ShowDescriptionWithContinue(
        "  \n", [&] { ++continued; }, NegativeEffectsInfo{}, "");
    panel_->ShowDescriptionWithContinue(
        "", [&] { ++continued; }, std::nullopt, "");
    // Ideographic and no-break spaces are white space too.
    panel_->ShowDescriptionWithContinue(
        "\u3000\u3000\u00A0\n", [&] { ++continued; }, std::nullopt, "");
    // One run for each of the three blank texts. The first text was never clicked through, so its
    // continuation does not count.
    EXPECT_EQ(continued, 3);
}

TEST_F(EventPanel, OptionsOnlyShowTheDescriptionTailAfterAContinueText) {
    panel_->Setup(Event("LONG"), std::nullopt);
    ClickThroughDescription();
    // The result text replaces the description on the label, so the tail expected below has to
    // come from the event again.
    panel_->ShowDescriptionWithContinue(
        Lines(6, "果"), [] {}, std::nullopt, "");
    ClickThroughDescription();
    panel_->ShowOptionsOnly(Event("LONG"), std::set<int>{0});
    Frames(1);
    EXPECT_EQ(Description()->text(), Lines(13).substr(Lines(9).size() + 1));  // lines 9-12
    // No typing limit is left, so the tail shows in full at once.
    EXPECT_EQ(Description()->maxVisibleCharacters, INT_MAX);
    const auto buttons = OptionButtons();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_FALSE(buttons[0]->IsInteractable());
}

TEST_F(EventPanel, ScenePictureAndReset) {
    panel_->Setup(Event("LONG"), std::nullopt);
    EXPECT_TRUE(panel_->sceneImage->GetNode()->ActiveSelf());
    EXPECT_EQ(panel_->sceneImage->sprite, "Arts/Events/cellar");
    panel_->ShowDescriptionWithContinue(
        "x", [] {}, std::nullopt, "missing");
    EXPECT_TRUE(Logged("未找到事件场景图片：Arts/Events/missing"));
    // A picture that can't be found hides the image, so the cellar does not linger behind another
    // text.
    EXPECT_FALSE(panel_->sceneImage->GetNode()->ActiveSelf());

    panel_->ResetPanel();
    Frames(1);
    EXPECT_TRUE(OptionButtons().empty());
    EXPECT_EQ(Description()->text(), "");
    EXPECT_FALSE(panel_->IsWaitingForContinueClick());
    EXPECT_TRUE(panel_->IsDescriptionExpanded());
    // A reset clears what is shown but keeps the event's id.
    EXPECT_EQ(panel_->CurrentEventID(), "LONG");
}

TEST_F(EventPanel, SlideInStartsOffsetAndReturns) {
    RectTransform* root = panel_->panelRoot.Get();
    // Read before the setup, which moves the root 300 units to the left when it slides in.
    const Vec2 rest = root->anchoredPosition;
    panel_->Setup(Event("FOUR"), std::nullopt, std::nullopt, true);
    EXPECT_EQ(root->anchoredPosition, rest + Vec2(-300, 0));
    RunSeconds(0.4);
    EXPECT_NEAR(root->anchoredPosition.x, rest.x, 0.01);
    panel_->Setup(Event("FOUR"), std::nullopt, std::nullopt, false);
    EXPECT_EQ(root->anchoredPosition, rest);
}

}  // namespace
}  // namespace lantern
