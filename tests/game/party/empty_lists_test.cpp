// The tool and information views of the real bottom menu, empty: each shows its quiet
// line instead of a bare panel, and the line goes as soon as there is something to
// list and comes back when the last thing goes.
#include <functional>
#include <string>

#include "engine/ui/label.h"
#include "menu_fixture.h"
#include "support/scene_session.h"

namespace lantern::testing {
namespace {

class EmptyLists : public MenuTest {
protected:
    // The live children of `list` that are the empty line, by the name given.
    static int Notes(Node* list, std::string_view name) {
        int notes = 0;
        for (std::size_t i = 0; i < list->ChildCount(); ++i) {
            const Node* child = list->Child(i);
            notes += !child->IsDestroyPending() && child->Name() == name;
        }
        return notes;
    }
    // The text the list shows in its empty line, or "" when there is none on screen.
    static std::string NoteText(Node* list, std::string_view name) {
        for (std::size_t i = 0; i < list->ChildCount(); ++i) {
            Node* child = list->Child(i);
            if (child->IsDestroyPending() || child->Name() != name) continue;
            auto* label = child->GetComponentInChildren<Label>(true);
            if (label && child->ActiveInHierarchy()) return label->text();
        }
        return "";
    }
};

struct ListCase {
    const char* view;
    std::function<Node*()> list;
    std::function<void()> open, close, addOne, removeIt;
};

ToolSpawner* Tools() {
    return testing::InScene<ToolSpawner>();
}
InfoSpawner* Infos() {
    return testing::InScene<InfoSpawner>();
}

const ListCase kCases[] = {
    {"tools", [] { return Tools()->cellParent.Get(); }, [] { Tools()->ShowToolList(); },
     [] { Tools()->HideToolList(); }, [] { Tools()->AddTool("t3"); },
     [] { Tools()->RemoveTool("t3"); }},
    // A child item lists its parent entry.
    {"information", [] { return Infos()->listContainer.Get(); }, [] { Infos()->ShowInfoList(); },
     [] { Infos()->HideInfoList(); }, [] { Infos()->AddOwnedSubInfo("C1"); },
     [] { Infos()->RemoveOwnedSubInfo("C1"); }},
};

TEST_F(EmptyLists, AnEmptyViewSaysSoUntilSomethingArrivesAndAgainWhenItGoes) {
    for (const ListCase& c : kCases) {
        SCOPED_TRACE(c.view);
        c.open();
        Frames(1);
        Node* list = c.list();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(Notes(list, "EmptyListNote"), 1);
        const std::string text = NoteText(list, "EmptyListNote");
        EXPECT_FALSE(text.empty()) << "the line has words";
        EXPECT_EQ(LiveChildCount(list), 1) << "nothing but the line";

        // Something arrives while the view is open: the line goes at once.
        c.addOne();
        EXPECT_EQ(Notes(list, "EmptyListNote"), 0);
        EXPECT_EQ(LiveChildCount(list), 1) << "the new entry";
        Frames(1);
        EXPECT_EQ(NoteText(list, "EmptyListNote"), "");

        // It leaves again: the line is back, the same words.
        c.removeIt();
        EXPECT_EQ(NoteText(list, "EmptyListNote"), text);
        EXPECT_EQ(LiveChildCount(list), 1);

        // Owned while the view was closed: opening it shows the entry, no line.
        c.close();
        c.addOne();
        c.open();
        EXPECT_EQ(Notes(list, "EmptyListNote"), 0);
        EXPECT_EQ(LiveChildCount(list), 1);
        c.removeIt();
        c.close();
    }
}

// Not wired to a line (another scene's menu), each view falls back as before: the
// tool list stays bare and the information list shows its grey "暂无信息".
TEST_F(EmptyLists, WithoutALineTemplateTheViewsFallBack) {
    tools->emptyStateTemplate.clear();
    infos->emptyStateTemplate.clear();
    tools->ShowToolList();
    EXPECT_EQ(ToolCells(), 0);
    infos->ShowInfoList();
    ASSERT_EQ(InfoCells(), 1);
    EXPECT_EQ(NoteText(infos->listContainer.Get(), "EmptyStateText"), "暂无信息");
    // A template path that names nothing registered counts as none.
    tools->emptyStateTemplate = "Prefabs/NoSuchLine";
    tools->ShowToolList();
    EXPECT_EQ(ToolCells(), 0);
}

}  // namespace
}  // namespace lantern::testing
