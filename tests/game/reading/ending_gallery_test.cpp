// The ending gallery: an ending counts when its panel opens, is kept in the data folder
// whatever becomes of the slots, and the start menu's gallery shows it among the bundled
// endings, the others as "？？？".
#include "game/reading/ending_gallery.h"

#include <gtest/gtest.h>

#include "engine/core/templates.h"
#include "engine/resources/resources.h"
#include "engine/storage/file_read.h"
#include "engine/storage/storage.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_factory.h"
#include "game/comforts/ending_gallery_view.h"
#include "game/party/end_panel_controller.h"
#include "game/story/death_table.h"
#include "game/templates/start_menu_templates.h"
#include "support/headless_fixture.h"

namespace lantern {
namespace {

class EndingGalleryTest : public testing::HeadlessTest {
protected:
    // Reads the bundled content, with the resource cache and the templates cleared first so that
    // nothing from an earlier test is reused. Two rows are the least the tests can work with: they
    // use Row(1) as the reached ending and card 0 as one still hidden.
    void SetUp() override {
        HeadlessTest::SetUp();
        Storage::SetContentRoot(LANTERN_CONTENT_DIR);
        Resources::ClearCache();
        Templates::Clear();
        RegisterEndingGalleryTemplates();
        table_ = store_.LoadDeathTable();
        ASSERT_TRUE(table_ && table_->deaths && table_->deaths->size() >= 2);
    }
    // Templates and resources are held process-wide, so they are cleared here as well, before the
    // base fixture is taken down, and the next test starts without them.
    void TearDown() override {
        Templates::Clear();
        Resources::ClearCache();
        HeadlessTest::TearDown();
    }
    const DeathData& Row(size_t i) const { return (*table_->deaths)[i]; }
    // Gives null when the template yields no node or the node lacks the view, so callers assert on
    // the result before using it.
    EndingGalleryView* OpenGallery() {
        Node* canvas = ui::CreateCanvas(SceneRoot(), "MainCanvas");
        Node* gallery = Templates::Instantiate(ENDING_GALLERY_TEMPLATE, canvas);
        Frames(2);
        return gallery ? gallery->GetComponent<EndingGalleryView>() : nullptr;
    }
    DeathTableStore store_;
    const DeathTable* table_ = nullptr;
};

TEST_F(EndingGalleryTest, AnEndingCountsWhenItsPanelOpensAndStaysInTheDataFolder) {
    // The starting state matters: without it, a record left over from elsewhere would let the
    // check after Setup pass.
    EXPECT_FALSE(EndingGallery::IsReached(Row(1).deathId));
    auto* panel = MakeNode("EndPanel")->AddComponent<EndPanelController>();
    panel->Setup(&Row(1));
    EXPECT_TRUE(EndingGallery::IsReached(Row(1).deathId));
    // A game over is no ending of the table, and counts nothing.
    panel->Setup("游戏结束", "…");
    const auto file = ReadWholeFile(DataDir() / EndingGallery::FILE_NAME);
    ASSERT_TRUE(file);
    // The whole file is compared, not searched: one id and one line break. Anything the second
    // Setup had added would make it differ.
    EXPECT_EQ(*file, Row(1).deathId + "\n");
}

TEST_F(EndingGalleryTest, TheGalleryShowsTheReachedEndingAndHidesTheOthers) {
    // Recorded directly, without a panel. Taking the second row leaves an unreached ending ahead
    // of it, so a gallery that merely filled its cards from the front would fail.
    EndingGallery::Record(Row(1).deathId);
    EndingGalleryView* view = OpenGallery();
    ASSERT_NE(view, nullptr);
    // The total comes from the table, so endings can be added to the content without touching this
    // test; with 12 rows the text would read "结局 1/12".
    const int endings = static_cast<int>(table_->deaths->size());
    EXPECT_EQ(view->ReachedCount(), 1);
    EXPECT_EQ(view->EndingCount(), endings);
    EXPECT_EQ(view->countText->text(), "结局 1/" + std::to_string(endings));
    Node* cards = view->scroll->content->GetNode();
    // There is a card for every ending, reached or not, and card i stands for row i, which the
    // lookups by index below rely on.
    ASSERT_EQ(static_cast<int>(cards->ChildCount()), endings);
    auto text = [&](size_t card, const char* name) {
        return cards->Child(card)->FindChild(name)->GetComponent<Label>()->text();
    };
    EXPECT_EQ(text(0, "Title"), EndingGalleryView::UNKNOWN_TEXT);
    EXPECT_EQ(text(0, "Text"), "");
    EXPECT_EQ(text(1, "Title"), Row(1).endingName);
    EXPECT_EQ(text(1, "Text"), Row(1).endingDesc);
}

}  // namespace
}  // namespace lantern
