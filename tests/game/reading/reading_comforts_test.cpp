// The reader's comforts on the event panel of a small story: the backlog's pages and
// choices, the record of seen pages across games, skipping and auto-advance.
#include "game/comforts/reading_comforts.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "../story_scene_fixture.h"
#include "engine/platform/input.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/scroll_view.h"
#include "game/comforts/backlog_view.h"
#include "game/presentation/text_paging.h"
#include "game/reading/reading_settings.h"
#include "game/reading/seen_text_record.h"

namespace lantern {
namespace {

constexpr const char* EVENTS = R"({"s": [
  {"事件ID": "E1", "事件描述内容": "第一行\n第二行\n第三行\n第四行\n第五行\n第六行\n第七行",
   "事件选项1": {"displayText": "推门", "successId": "R_TEXT", "successProbability": 1},
   "事件选项2": {"displayText": "快走", "successId": "R_BACK", "successProbability": 1}}
]})";
constexpr const char* REWARDS = R"([
  {"奖励ID": "R_TEXT", "性质": "Must", "事件描述内容": "门后是空的。"},
  {"奖励ID": "R_BACK", "性质": "Back"}
])";

class Reading : public testing::StorySceneTest {
protected:
    void SetUp() override {
        StorySceneTest::SetUp();
        SettingsStore::Reload();
        Input::SetCtrlHeld(false);
        PutTable("events", EVENTS);
        PutTable("rewards", REWARDS);
        BuildScene();
        KeyDispatcher::Install();
        location_ = MakeLocation("门", "E1");
        comforts_ = panelNode_->GetComponent<ReadingComforts>();
    }
    void TearDown() override {
        Input::SetCtrlHeld(false);
        StorySceneTest::TearDown();
    }
    void Open() {
        flow_->HandleEvent(location_, "E1");
        Frames(2);
    }
    // Types the page out, then turns it, until the options are listed.
    void ReadToOptions() { ClickThroughDescription(); }
    void Choose(int index) {
        ASSERT_GT(OptionButtons().size(), static_cast<size_t>(index));
        OptionButtons()[static_cast<size_t>(index)]->Click();
        Frames(2);
    }
    Location* location_ = nullptr;
    ReadingComforts* comforts_ = nullptr;
};

TEST_F(Reading, TheBacklogHoldsThePagesAndTheChoiceInTheOrderShown) {
    ASSERT_NE(comforts_, nullptr);
    Open();
    ReadToOptions();
    Choose(0);
    const auto& entries = comforts_->History().Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].text.substr(0, 9), "第一行");
    EXPECT_EQ(entries[1].text, "第七行");
    EXPECT_FALSE(entries[0].continuesText);
    EXPECT_TRUE(entries[1].continuesText);
    EXPECT_EQ(entries[2].kind, HistoryEntry::Kind::Choice);
    EXPECT_EQ(entries[2].text, "推门");
    EXPECT_EQ(entries[3].text, "门后是空的。");

    // The panel's button opens it, the newest page at the bottom; Escape closes it.
    Click("MainCanvas/EventPanel/SlideRoot/Paper/BacklogButton");
    Frames(4);
    ASSERT_TRUE(comforts_->IsBacklogOpen());
    Node* cells = Find("MainCanvas/Backlog/Sheet/Paper/Pages/Content");
    ASSERT_NE(cells, nullptr);
    // The description's two pages read on in one cell, with no gap where the page turned.
    ASSERT_EQ(cells->ChildCount(), 3u);
    EXPECT_EQ(cells->Child(0)->GetComponentInChildren<Label>(true)->text(),
              entries[0].text + "\n" + entries[1].text);
    EXPECT_EQ(cells->Child(1)->GetComponentInChildren<Label>(true)->text(),
              std::string(BacklogView::CHOICE_MARK) + "推门");
    EXPECT_EQ(cells->Child(2)->GetComponentInChildren<Label>(true)->text(), "门后是空的。");
    auto* scroll = Find("MainCanvas/Backlog/Sheet/Paper/Pages")->GetComponent<ScrollView>();
    EXPECT_EQ(scroll->Offset(), scroll->MaxOffset());
    KeyDispatcher::Dispatch("Escape");
    Frames(1);
    EXPECT_FALSE(comforts_->IsBacklogOpen());
    EXPECT_TRUE(panel_->IsPanelActive());  // the panel stays as it was

    // H opens it again, a tap beside the sheet closes it.
    KeyDispatcher::Dispatch("H");
    Frames(1);
    ASSERT_TRUE(comforts_->IsBacklogOpen());
    Click("MainCanvas/Backlog/BackgroundButton");
    Frames(1);
    EXPECT_FALSE(comforts_->IsBacklogOpen());
}

TEST_F(Reading, PagesSeenInOneGameAreSeenInTheNextAndSkippingStopsAtTheOptions) {
    Open();
    EXPECT_FALSE(comforts_->CurrentPageWasSeen());
    ReadToOptions();
    EXPECT_TRUE(SeenTextRecord::IsSeen(SeenTextRecord::EventPageId("E1", 0)));
    EXPECT_TRUE(SeenTextRecord::IsSeen(SeenTextRecord::EventPageId("E1", 1)));
    EXPECT_FALSE(SeenTextRecord::IsSeen(SeenTextRecord::EventPageId("E1", 2)));

    // The record is a file of the data folder: another game, even another scene, reads it.
    flow_->CloseEventPanel();
    Frames(2);
    Open();
    EXPECT_TRUE(comforts_->CurrentPageWasSeen());

    // Ctrl held: both seen pages go by at once, and the options stop it.
    Input::SetCtrlHeld(true);
    Frames(6);
    EXPECT_FALSE(panel_->IsShowingDescription());
    EXPECT_EQ(OptionButtons().size(), 2u);
    // The outcome text was never seen: skipping stops on it.
    Choose(0);
    Frames(6);
    EXPECT_TRUE(panel_->IsShowingContinueText());
    EXPECT_FALSE(comforts_->CurrentPageWasSeen());
    EXPECT_TRUE(SeenTextRecord::IsSeen(SeenTextRecord::OutcomePageId("R_TEXT", 0)));
}

TEST_F(Reading, AutoAdvanceTurnsATypedPageAfterItsPauseAndAnyTapStopsIt) {
    ReadingSettings::SetAutoAdvance(true);
    Open();
    RunSeconds(0.5);  // typed out by now
    ASSERT_FALSE(panel_->IsTyping());
    EXPECT_EQ(panel_->CurrentPageIndex(), 0);
    const float pause = comforts_->AutoAdvanceDelay();
    EXPECT_GT(pause, ReadingComforts::AUTO_BASE_SECONDS);
    RunSeconds(pause + 0.1);
    EXPECT_EQ(panel_->CurrentPageIndex(), 1);
    // It turns the last page to the options, and never chooses one.
    RunSeconds(30);
    EXPECT_EQ(OptionButtons().size(), 2u);
    EXPECT_TRUE(panel_->IsPanelActive());

    // A tap on the panel stops it, and the setting says so.
    Choose(0);
    TapAt(40, 540);  // beside the card, on the panel
    Frames(2);
    EXPECT_FALSE(ReadingSettings::AutoAdvance());
    RunSeconds(10);
    EXPECT_TRUE(panel_->IsShowingContinueText());

    // A toggles it.
    KeyDispatcher::Dispatch("A");
    EXPECT_TRUE(ReadingSettings::AutoAdvance());
    KeyDispatcher::Dispatch("A");
    EXPECT_FALSE(ReadingSettings::AutoAdvance());
}

TEST_F(Reading, InstantSpeedShowsAPageWholeAndTheSettingsReachThePanelAtOnce) {
    EXPECT_FLOAT_EQ(panel_->typewriterSpeed, 0.001f);  // the default is the panel's speed
    ReadingSettings::SetSpeed(TextSpeed::Instant);
    EXPECT_TRUE(panel_->typeInstantly);
    Open();
    EXPECT_FALSE(panel_->IsTyping());
    EXPECT_EQ(Description()->VisibleCount(), Description()->CharacterCount());
    ReadingSettings::SetSpeed(TextSpeed::Slow);
    EXPECT_FALSE(panel_->typeInstantly);
    EXPECT_FLOAT_EQ(panel_->typewriterSpeed, 0.06f);
    ReadingSettings::SetReducedMotion(true);
    EXPECT_TRUE(panel_->reducedMotion);
    // No slide-in: the card stands where it rests from the first frame on.
    flow_->CloseEventPanel();
    Frames(2);
    Open();
    const float shown = panel_->panelRoot->anchoredPosition.x;
    RunSeconds(1);
    EXPECT_EQ(panel_->panelRoot->anchoredPosition.x, shown);
    // Kept in the settings store.
    SettingsStore::Reload();
    EXPECT_EQ(ReadingSettings::Speed(), TextSpeed::Slow);
    EXPECT_TRUE(ReadingSettings::ReducedMotion());
}

TEST_F(Reading, TheLargerTextSizeCutsFewerCharactersALineAndFewerLinesAPage) {
    const float defaultSize = Description()->fontSize;
    ReadingSettings::SetSize(TextSize::Large);
    EXPECT_GT(Description()->fontSize, defaultSize);
    EXPECT_LT(panel_->CharsPerLine(), CHARS_PER_LINE);
    EXPECT_EQ(panel_->LinesPerPage(), 5);
    EXPECT_EQ(panel_->LinesWithOptions(), 3);
    // Seven lines: five on the first page, two on the second.
    Open();
    ASSERT_EQ(panel_->Pages().size(), 2u);
    EXPECT_EQ(std::count(panel_->Pages()[0].begin(), panel_->Pages()[0].end(), '\n'), 4);
    // A line longer than the larger measure goes on in the next.
    const std::string line(static_cast<size_t>(CHARS_PER_LINE) * 3, 'x');
    const auto pages = SplitTextIntoPages(line, 5, false, panel_->CharsPerLine(), 3);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].find('\n'), static_cast<size_t>(panel_->CharsPerLine()));
    // Back to the default: the panel's own measure.
    ReadingSettings::SetSize(TextSize::Normal);
    EXPECT_FLOAT_EQ(Description()->fontSize, defaultSize);
    EXPECT_EQ(panel_->CharsPerLine(), CHARS_PER_LINE);
    EXPECT_EQ(panel_->LinesPerPage(), MAX_LINES_NO_OPTIONS);
}

}  // namespace
}  // namespace lantern
