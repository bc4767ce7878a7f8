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
    Recorder(std::vector<std::string>& journal, std::string tag)
        : journal_(journal), tag_(std::move(tag)) {}
    int updates = 0;

protected:
    void Awake() override { journal_.push_back(tag_ + ".Awake"); }
    void OnEnable() override { journal_.push_back(tag_ + ".OnEnable"); }
    void Start() override { journal_.push_back(tag_ + ".Start"); }
    void Update() override {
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
    hidden->SetActive(false);
    hidden->AddComponent<Recorder>(j, "hidden");
    root->AddChild("Child")->AddComponent<Recorder>(j, "child");
    EXPECT_EQ(j, (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake",
                                           "child.OnEnable"}));
    j.clear();
    Frames(2);
    EXPECT_EQ(
        j, (std::vector<std::string>{"root.Start", "child.Start", "root.Update", "child.Update"}));
    j.clear();
    hidden->SetActive(true);  // first activation wakes it; Start waits for the next frame
    EXPECT_EQ(j, (std::vector<std::string>{"hidden.Awake", "hidden.OnEnable"}));
    Frames(1);
    EXPECT_EQ(j.back(), "hidden.Update");
    j.clear();
    root->SetActive(false);
    EXPECT_EQ(j,
              (std::vector<std::string>{"root.OnDisable", "hidden.OnDisable", "child.OnDisable"}));
    j.clear();
    root->SetActive(true);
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
            sawVictimAfterDestroy = Ref<Node>(victim).Get() != nullptr;
            victim = nullptr;
        }
    };
    Node* victim = MakeNode("Victim");
    auto* rec = victim->AddComponent<Recorder>(j, "v");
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
            if (parent->ChildCount() > 1) parent->Child(1)->Destroy();
            parent->AddChild("Spawned")->AddComponent<Spawner>();
        }
    };
    Node* holder = MakeNode("Holder");
    holder->AddChild("A")->AddComponent<Spawner>();
    holder->AddChild("B")->AddComponent<Spawner>();
    Frames(5);
    EXPECT_GE(holder->ChildCount(), 2u);
    EXPECT_EQ(holder->Child(0)->GetComponent<Spawner>()->updates, 5);
}

TEST_F(SceneTree, FindByNameAndPathAndActiveInHierarchy) {
    Node* canvas = MakeNode("MainCanvas");
    Node* panel = canvas->AddChild("EventPanel");
    Node* options = panel->AddChild("Options");
    panel->SetActive(false);
    EXPECT_EQ(Find("MainCanvas/EventPanel/Options"), options);
    EXPECT_EQ(canvas->Find("EventPanel/Options"), options);
    EXPECT_EQ(Find("MainCanvas/Missing/Options"), nullptr);
    EXPECT_TRUE(options->ActiveSelf());
    EXPECT_FALSE(options->ActiveInHierarchy());
    EXPECT_EQ(options->Path(), "MainCanvas/EventPanel/Options");
    options->SetParent(canvas, 0);
    EXPECT_TRUE(options->ActiveInHierarchy());
    EXPECT_EQ(options->SiblingIndex(), 0);
    options->SetAsLastSibling();
    EXPECT_EQ(canvas->Child(1), options);
}

}  // namespace
}  // namespace lantern
