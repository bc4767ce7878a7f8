/*
 * Checks the node tree: the order of component hooks, destruction, references to nodes that have
 * gone, changes made during an update pass, lookup by path and moves between parents. The tests
 * build small trees, step whole frames and compare what is left, in part through a shared journal
 * of hook names. Awake, OnEnable and OnDisable run inside the call that causes them, Start and
 * Update wait for a frame, and a destroyed node stays until the frame ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "support/headless_fixture.h"

namespace lantern {
namespace {

using testing::HeadlessTest;

// Writes every hook it receives, tagged with its name, into a shared journal.
class Recorder : public Component {
public:
    // The journal is held by reference, so several recorders write into one list and the order
    // between nodes can be checked, not just the order within one.
    Recorder(std::vector<std::string>& journal, std::string tag)
        : journal_(journal), tag_(std::move(tag)) {}
    int updates = 0;

protected:
    void Awake() override { journal_.push_back(tag_ + ".Awake"); }
    void OnEnable() override { journal_.push_back(tag_ + ".OnEnable"); }
    void Start() override { journal_.push_back(tag_ + ".Start"); }
    void Update() override {
        // Only the first update is written, which keeps the journal the same length however many
        // frames run; the counter goes on.
        if (updates++ == 0) journal_.push_back(tag_ + ".Update");
    }
    void OnDisable() override { journal_.push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override { journal_.push_back(tag_ + ".OnDestroy"); }

private:
    std::vector<std::string>& journal_;
    std::string tag_;
};

class SceneTree : public HeadlessTest {
protected:
    std::vector<std::string> j;  // outlives the runtime, which tears down in TearDown
};

TEST_F(SceneTree, HooksRunInOrderForATreeBuiltInOneFrame) {
    Node* root = MakeNode("Root");
    root->AddComponent<Recorder>(j, "root");
    Node* hidden = root->AddChild("Hidden");
    // Switched off before its component is added, so adding the recorder wakes nothing and the
    // journal below has no entry for it.
    hidden->SetActive(false);
    hidden->AddComponent<Recorder>(j, "hidden");
    root->AddChild("Child")->AddComponent<Recorder>(j, "child");
    EXPECT_EQ(j, (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake",
                                           "child.OnEnable"}));
    j.clear();
    // Both nodes start before either one updates. The second frame shows that Start is not
    // repeated.
    Frames(2);
    EXPECT_EQ(
        j, (std::vector<std::string>{"root.Start", "child.Start", "root.Update", "child.Update"}));
    j.clear();
    hidden->SetActive(true);  // first activation wakes it; Start waits for the next frame
    EXPECT_EQ(j, (std::vector<std::string>{"hidden.Awake", "hidden.OnEnable"}));
    Frames(1);
    // Root and child have had their first update and write nothing more, so the last entry belongs
    // to the newly shown node.
    EXPECT_EQ(j.back(), "hidden.Update");
    j.clear();
    root->SetActive(false);
    // Switching off the root reaches every active node below it, the parent first and then the
    // children in sibling order.
    EXPECT_EQ(j,
              (std::vector<std::string>{"root.OnDisable", "hidden.OnDisable", "child.OnDisable"}));
    j.clear();
    root->SetActive(true);
    // No Update entries appear either, because each recorder has already written its first one.
    Frames(1);
    // Start never runs twice.
    EXPECT_EQ(j, (std::vector<std::string>{"root.OnEnable", "hidden.OnEnable", "child.OnEnable"}));
}

TEST_F(SceneTree, DestroyDuringUpdateIsDeferredToFrameEndAndRefsGoNull) {
    struct Killer : Component {
        Node* victim = nullptr;
        bool sawVictimAfterDestroy = false;
        void Update() override {
            if (!victim) return;
            victim->Destroy();
            // Made after Destroy was called and still resolves, because the node is only marked
            // until the frame ends.
            sawVictimAfterDestroy = Ref<Node>(victim).Get() != nullptr;
            // The victim is gone after this frame, so the pointer is dropped and later updates
            // return early.
            victim = nullptr;
        }
    };
    Node* victim = MakeNode("Victim");
    auto* rec = victim->AddComponent<Recorder>(j, "v");
    // Once the frame has run, victim and rec are dangling pointers; only these Refs may still be
    // asked.
    Ref<Node> nodeRef(victim);
    Ref<Recorder> compRef(rec);
    auto* killer = MakeNode("Killer")->AddComponent<Killer>();
    killer->victim = victim;
    Frames(1);
    EXPECT_TRUE(killer->sawVictimAfterDestroy);  // still there during the frame
    EXPECT_FALSE(nodeRef);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(Find("Victim"), nullptr);
    EXPECT_EQ(j.back(), "v.OnDestroy");
}

TEST_F(SceneTree, ARefNeverResolvesToTheObjectReusingItsSlot) {
    Node* first = MakeNode("First");
    Ref<Node> stale(first);
    first->Destroy();
    Frames(1);
    Node* second = MakeNode("Second");  // takes the freed registry slot
    // The equal index proves that the slot really was reused. Without it the null below would show
    // nothing, since an id must differ in more than its index for the old Ref to fail.
    EXPECT_EQ(stale.Id().index, Ref<Node>(second).Id().index);
    EXPECT_EQ(stale.Get(), nullptr);
}

TEST_F(SceneTree, IterationSurvivesCreationAndDestructionDuringThePass) {
    struct Spawner : Component {
        int updates = 0;
        void Update() override {
            ++updates;
            // Destroy the next sibling and create a new one every frame.
            Node* parent = GetNode()->Parent();
            // Only index 1 is ever destroyed, so the node at index 0 lives through the whole test
            // while the list changes around it.
            if (parent->ChildCount() > 1) parent->Child(1)->Destroy();
            parent->AddChild("Spawned")->AddComponent<Spawner>();
        }
    };
    Node* holder = MakeNode("Holder");
    holder->AddChild("A")->AddComponent<Spawner>();
    holder->AddChild("B")->AddComponent<Spawner>();
    Frames(5);
    // At least A and one spawned node are left.
    EXPECT_GE(holder->ChildCount(), 2u);
    // Exactly one update a frame: a pass upset by the changing list could skip A or visit it
    // twice.
    EXPECT_EQ(holder->Child(0)->GetComponent<Spawner>()->updates, 5);
}

TEST_F(SceneTree, FindByNameAndPathAndActiveInHierarchy) {
    Node* canvas = MakeNode("MainCanvas");
    Node* panel = canvas->AddChild("EventPanel");
    Node* options = panel->AddChild("Options");
    panel->SetActive(false);
    // The panel is switched off, yet lookup by path still goes through it.
    EXPECT_EQ(Find("MainCanvas/EventPanel/Options"), options);
    EXPECT_EQ(canvas->Find("EventPanel/Options"), options);
    // A missing step in the middle gives null; the search does not skip ahead to a node with the
    // right last name.
    EXPECT_EQ(Find("MainCanvas/Missing/Options"), nullptr);
    EXPECT_TRUE(options->ActiveSelf());
    // The node's own flag is still on, but a node counts as active only if its ancestors are too.
    EXPECT_FALSE(options->ActiveInHierarchy());
    EXPECT_EQ(options->Path(), "MainCanvas/EventPanel/Options");
    // Index 0 puts it before EventPanel. Leaving the inactive panel makes it active again though
    // its own flag never changed.
    options->SetParent(canvas, 0);
    EXPECT_TRUE(options->ActiveInHierarchy());
    EXPECT_EQ(options->SiblingIndex(), 0);
    // Moves it behind EventPanel, from index 0 to index 1.
    options->SetAsLastSibling();
    EXPECT_EQ(canvas->Child(1), options);
}

// A move the tree cannot make leaves every node where it was and logs one error that names
// the node, the refused parent and the reason.
TEST_F(SceneTree, RefusedMovesAreLoggedWithTheNodesPathsAndChangeNothing) {
    Node* canvas = MakeNode("MainCanvas");
    Node* panel = canvas->AddChild("EventPanel");
    Node* options = panel->AddChild("Options");
    Node* other = MakeNode("Other");
    // Lies under the other root, so moving the scene root here would make no cycle and the refusal
    // has to come from its being a root.
    Node* kept = runtime().PersistentRoot()->AddChild("Kept");
    Node* loose = nullptr;
    // Lives on this function's stack and has no parent, so no tree may take ownership of it.
    Node standalone("Standalone");
    struct Case {
        const char* what;
        Node* node;
        Node* newParent;
        std::string expected;  // the whole error line
    };
    // The cases run one after another on the same nodes, so a move that went through by mistake
    // would also change the paths expected in later cases.
    const Case cases[] = {
        {"under its own child", panel, options,
         "Node \"MainCanvas/EventPanel\" cannot move under \"MainCanvas/EventPanel/Options\": "
         "the new parent is inside the node's own subtree, which would make a cycle; it stays "
         "where it is"},
        {"under a deeper descendant", canvas, options,
         "Node \"MainCanvas\" cannot move under \"MainCanvas/EventPanel/Options\": the new "
         "parent is inside the node's own subtree, which would make a cycle; it stays where it is"},
        {"under itself", options, options,
         "Node \"MainCanvas/EventPanel/Options\" cannot move under "
         "\"MainCanvas/EventPanel/Options\": a node cannot be its own parent; it stays where it "
         "is"},
        {"to no parent", options, loose,
         "Node \"MainCanvas/EventPanel/Options\" cannot move under no parent: every node lives "
         "under a scene root; it stays where it is"},
        {"a scene root", SceneRoot(), kept,
         "Node \"" + SceneRoot()->Name() +
             "\" cannot move under \"Kept\": it is a root (the "
             "runtime owns the scene roots) or was made outside the tree; it stays where it is"},
        {"a node made outside the tree", &standalone, other,
         "Node \"Standalone\" cannot move under \"Other\": it is a root (the runtime owns the "
         "scene roots) or was made outside the tree; it stays where it is"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t before = Logs().size();
        c.node->SetParent(c.newParent);
        // Exactly one new line, checked with an assert because back() would otherwise show the
        // message of an earlier case.
        ASSERT_EQ(Logs().size(), before + 1);
        EXPECT_EQ(Logs().back().level, LogLevel::Error);
        EXPECT_EQ(Logs().back().message, c.expected);
    }
    // Looks at both sides of the refused moves: the nodes kept their parents, and the refused
    // parents gained no children.
    EXPECT_EQ(options->Path(), "MainCanvas/EventPanel/Options");
    EXPECT_EQ(canvas->Parent(), SceneRoot());
    EXPECT_EQ(other->ChildCount(), 0u);
    EXPECT_EQ(kept->ChildCount(), 0u);
    EXPECT_EQ(standalone.Parent(), nullptr);

    // A sound move next to them still works and logs nothing.
    const std::size_t before = Logs().size();
    options->SetParent(other);
    EXPECT_EQ(options->Path(), "Other/Options");
    EXPECT_EQ(Logs().size(), before);
}

}  // namespace
}  // namespace lantern
