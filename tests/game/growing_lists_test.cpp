// Lists that grow with a story scroll inside their frames: a team larger than the
// character grid holds, more tools or members than the augment strip's two rows, more
// clue cards than the deduction board's four rows, a clue longer than the code lock's
// note.  Each list, filled past its frame,
// scrolls; at every offset nothing of it shows outside its viewport or over what lies
// beside it (the bar, the slots), and each entry is wholly in view at some point.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bundled_game_scene_fixture.h"
#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/rect_clip.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "game/core/collaborator.h"
#include "game/core/team_queries.h"
#include "game/party/character_spawner.h"
#include "game/presentation/augment_area_controller.h"
#include "game/presentation/event_panel_controller.h"
#include "game/puzzles/password_puzzle_controller.h"
#include "game/puzzles/reasoning_puzzle_controller.h"
#include "game/reading/reading_settings.h"
#include "game/templates/password_puzzle_template.h"
#include "game/templates/reasoning_templates.h"
#include "support/scene_session.h"

namespace lantern {
namespace {

Rect CanvasRectOf(const Node* node) {
    return node->GetComponent<RectTransform>()->CanvasRect();
}

bool Meets(const Rect& a, const Rect& b) {
    return std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x) > 0.5f &&
           std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y) > 0.5f;
}

class GrowingLists : public testing::BundledGameSceneTest {
protected:
    // A team of `extra` more members than the bundled story has, each a copy of the
    // protagonist under a name of its own.
    void GrowTheTeam(int extra) {
        CharacterSpawner* spawner = testing::InScene<CharacterSpawner>();
        ASSERT_NE(spawner, nullptr);
        std::vector<CharacterData> rows = spawner->GetAllCharacters();
        ASSERT_FALSE(rows.empty());
        const CharacterData model = rows.front();
        for (int i = 0; i < extra; ++i) {
            CharacterData row = model;
            row.id = "extra" + std::to_string(i);
            row.name = "路人" + std::to_string(i);
            rows.push_back(row);
        }
        spawner->SetCharacterTable(rows);
        for (int i = 0; i < extra; ++i)
            spawner->AddCharacterToTeam("路人" + std::to_string(i));
    }

    // Drags the list to its end a step at a time, checking each offset.
    void ExpectItScrollsInsideItsFrame(ScrollView* view, const std::vector<Node*>& keepClear) {
        ASSERT_NE(view, nullptr);
        Frames(2);
        ASSERT_TRUE(view->CanScroll());
        EXPECT_TRUE(view->indicator->GetNode()->ActiveInHierarchy());
        Node* content = view->content->GetNode();
        const std::size_t count = content->ChildCount();
        ASSERT_GT(count, 0u);
        std::vector<bool> seen(count, false);
        auto check = [&] {
            const Rect viewport = CanvasRectOf(view->GetNode());
            for (std::size_t i = 0; i < count; ++i) {
                Node* entry = content->Child(i);
                const Rect rect = CanvasRectOf(entry);
                const std::optional<Rect> shown = RectClip::Visible(entry, rect);
                if (!shown) continue;
                seen[i] = seen[i] || *shown == rect;
                EXPECT_GE(shown->y, viewport.y - 0.01f);
                EXPECT_LE(shown->y + shown->height, viewport.y + viewport.height + 0.01f);
                for (Node* clear : keepClear)
                    EXPECT_FALSE(Meets(*shown, CanvasRectOf(clear))) << "entry " << i;
            }
        };
        check();
        for (int step = 0; step < 60 && view->Offset() < view->MaxOffset(); ++step) {
            const Rect viewport = CanvasRectOf(view->GetNode());
            // Between two entries' columns is as good as on one: the list takes it.
            const Vec2 from{viewport.x + viewport.width / 2, viewport.y + viewport.height - 10};
            PointerRouter::PointerDown(from);
            PointerRouter::PointerMove({from.x, from.y - 30});
            PointerRouter::PointerMove({from.x, from.y - 60});
            PointerRouter::PointerUp({from.x, from.y - 60});
            Frames(1);
            check();
        }
        EXPECT_FLOAT_EQ(view->Offset(), view->MaxOffset());
        for (std::size_t i = 0; i < count; ++i)
            EXPECT_TRUE(seen[i]) << "entry " << i << " never wholly in view";
    }
};

TEST_F(GrowingLists, ALargeTeamScrollsInTheCharacterGrid) {
    GrowTheTeam(20);
    testing::InScene<CharacterSpawner>()->ShowCharacterList();
    Frames(1);
    Node* viewport = Find("MainCanvas/BottomMenu/Views/CharacterView/CharacterList/Cells");
    ASSERT_NE(viewport, nullptr);
    ExpectItScrollsInsideItsFrame(viewport->GetComponent<ScrollView>(),
                                  {Find("MainCanvas/BottomMenu/Bar")});
    // Shown again, it starts from the top.
    testing::InScene<CharacterSpawner>()->ShowCharacterList();
    EXPECT_FLOAT_EQ(viewport->GetComponent<ScrollView>()->Offset(), 0);
}

TEST_F(GrowingLists, ALargeTeamScrollsInTheAugmentStrip) {
    GrowTheTeam(14);
    EventPanelController* panel = testing::InScene<EventPanelController>();
    ASSERT_NE(panel, nullptr);
    auto* augment = panel->GetComponent<AugmentAreaController>();
    ASSERT_NE(augment, nullptr);
    panel->GetNode()->SetActive(true);
    augment->augmentArea->SetActive(true);
    augment->OnCharacterSlotClicked();
    Frames(2);
    Node* entries = augment->listContentParent.Get();
    ASSERT_NE(entries, nullptr);
    EXPECT_GT(entries->ChildCount(), 10u) << "more than two rows of five";
    ExpectItScrollsInsideItsFrame(entries->GetComponentInParent<ScrollView>(),
                                  {augment->confirmAugmentButton->GetNode()});
}

TEST_F(GrowingLists, ManyCardsScrollOnTheDeductionBoard) {
    Node* node = Templates::Instantiate(PUZZLE_REASONING_TEMPLATE, Find("MainCanvas"));
    auto* board = node->GetComponent<PuzzleReasoningController>();
    const TeamQueries* team = testing::ScenePartner<TeamQueries>();
    board->Initialize("LG_ShuiLu", team ? team->GetCharacterDataById("role01") : nullptr);
    Frames(2);
    // A group of a larger story: cards past the board's four rows of three.
    for (std::size_t i = board->nodesContainer->ChildCount(); i < 17; ++i)
        ASSERT_NE(Templates::Instantiate(REASONING_CARD_TEMPLATE, board->nodesContainer.Get()),
                  nullptr);
    ExpectItScrollsInsideItsFrame(
        board->nodesContainer->GetComponentInParent<ScrollView>(),
        {board->slotA->GetNode(), board->slotB->GetNode(), board->combineButton->GetNode()});
}

TEST_F(GrowingLists, ALongClueScrollsOnTheCodeLocksNote) {
    Node* node = Templates::Instantiate(PASSWORD_PUZZLE_TEMPLATE, Find("MainCanvas"));
    ASSERT_NE(node, nullptr);
    auto* lock = node->GetComponent<PasswordPuzzleController>();
    const TeamQueries* team = testing::ScenePartner<TeamQueries>();
    lock->Initialize("PWD_YaoPu", team ? team->GetCharacterDataById("role01") : nullptr);
    Frames(2);
    Label* clue = lock->descriptionText.Get();
    ASSERT_NE(clue, nullptr);
    auto* view = clue->GetNode()->GetComponentInParent<ScrollView>();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->CanScroll()) << "the bundled clue fits the note";
    EXPECT_FALSE(view->indicator->GetNode()->ActiveInHierarchy());

    // A story's clue of twenty lines: it scrolls, and at the end its last line shows.
    std::string text;
    for (int line = 1; line <= 20; ++line)
        text += "第" + std::to_string(line) + "行：铜锁上的刻痕。\n";
    clue->SetText(text);
    Frames(2);
    ASSERT_TRUE(view->CanScroll());
    EXPECT_TRUE(view->indicator->GetNode()->ActiveInHierarchy());
    view->ScrollToEnd();
    Frames(1);
    const Rect viewport = CanvasRectOf(view->GetNode());
    const Rect label = CanvasRectOf(clue->GetNode());
    EXPECT_LE(label.y + clue->TextSize().y, viewport.y + viewport.height);
    EXPECT_GE(label.y + clue->TextSize().y, viewport.y + viewport.height - 80)
        << "the last line at the note's foot";
}

// 字号 大 reaches the lists: the information entries' and the tools' descriptions are
// built larger, and each cell grows to hold its text rather than letting it run out.
TEST_F(GrowingLists, AtTheLargerTextSizeListCellsGrowWithTheirLargerText) {
    SettingsStore::Reload();
    ReadingSettings::SetSize(TextSize::Large);
    struct Case {
        const char* cellTemplate;
        std::vector<const char*> path;  // of the description below the cell
        float defaultSize;
    };
    const Case cases[] = {
        {"Prefabs/InfoParentCell", {"DescriptionText"}, 28},
        {"Prefabs/InfoChildCell", {"Text"}, 28},
        {"Prefabs/ToolGridCell", {"Text", "DescriptionText"}, 26},
    };
    std::string text;
    for (int i = 0; i < 6; ++i)
        text += "药铺后门那把铜转盘锁上，只有零、一、五、七四个数字被磨得发亮。";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cellTemplate);
        Node* cell = Templates::Instantiate(c.cellTemplate, Find("MainCanvas"));
        ASSERT_NE(cell, nullptr);
        Node* node = cell;
        for (const char* name : c.path)
            node = node ? node->FindChild(name) : nullptr;
        Label* label = node ? node->GetComponent<Label>() : nullptr;
        ASSERT_NE(label, nullptr);
        EXPECT_FLOAT_EQ(label->fontSize, c.defaultSize * 1.2f);
        label->SetText(text);
        Frames(2);
        const Rect box = CanvasRectOf(cell);
        const Rect area = CanvasRectOf(label->GetNode());
        EXPECT_LE(area.y + label->TextSize().y, box.y + box.height) << "the text stays inside";
        cell->Destroy();
    }
    ReadingSettings::SetSize(TextSize::Normal);
}

}  // namespace
}  // namespace lantern
