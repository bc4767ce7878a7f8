/*
 * Drives scene changes frame by frame and checks what survives them, what is reported and when the
 * active scene changes. Each test starts from a registry holding only the builders A and B, whose
 * marker nodes show which scene is really built. An immediate load takes effect within the call,
 * while a plain switch or a background load needs frames to pass. The last tests cover
 * single-instance components and templates on the same fixture.
 */
#include "engine/core/scene_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

#include "engine/core/single_instance.h"
#include "engine/core/templates.h"
#include "support/headless_fixture.h"

namespace lantern {
namespace {

using testing::HeadlessTest;

// Counts how often the hook for the accepted instance runs; a duplicate must leave it at zero.
struct Manager : SingleInstance<Manager> {
    int wakes = 0;
    void AwakeInstance() override { ++wakes; }
};

class Scenes : public HeadlessTest {
protected:
    // The registry is static, so builders registered by an earlier test are cleared before A and B
    // are added.
    void SetUp() override {
        HeadlessTest::SetUp();
        SceneManager::ClearRegistry();
        SceneManager::Register("A", [](Node* root) { root->AddChild("OnlyInA"); });
        SceneManager::Register("B", [](Node* root) { root->AddChild("OnlyInB"); });
    }
};

TEST_F(Scenes, SwitchAtFrameEndKeepsPersistentNodesAndRaisesLoaded) {
    std::vector<std::string> loaded;
    Connection c = SceneManager::OnSceneLoaded().Subscribe(
        [&](const std::string& name) { loaded.push_back(name); });
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("A"));
    Node* keeper = SceneRoot()->AddChild("Keeper");
    // Keeper sits under the scene root and would otherwise go with A.
    SceneManager::DontDestroyOnLoad(keeper);
    // The Ref turns false once its node is destroyed, where a raw pointer would dangle.
    Ref<Node> inA(Find("OnlyInA"));
    SceneManager::LoadScene("B");
    EXPECT_EQ(SceneManager::ActiveSceneName(), "A");  // not before the frame ends
    Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "B");
    EXPECT_FALSE(inA);
    EXPECT_NE(Find("OnlyInB"), nullptr);
    EXPECT_EQ(Find("Keeper"), keeper);
    EXPECT_EQ(loaded, (std::vector<std::string>{"A", "B"}));
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_TRUE(Logged("Nowhere"));
}

// A builder that throws leaves no half-built scene: the scene it was to replace comes
// back, and the failure is kept for it to read once.  A failed background load is done.
TEST_F(Scenes, AFailedBuildBringsBackTheSceneItWasToReplace) {
    // The node is added before the throw, so a leftover of the partial build would be found by
    // name.
    SceneManager::Register("Broken", [](Node* root) {
        root->AddChild("HalfBuilt");
        throw std::runtime_error("a table could not be read");
    });
    struct Case {
        const char* name;
        std::function<std::shared_ptr<SceneLoadOperation>()> load;
    };
    const Case cases[] = {
        {"a switch",
         [] {
             // The name is registered, so the request is accepted; the failure only comes when the
             // builder runs. A plain switch has no operation to return, hence the null.
             EXPECT_TRUE(SceneManager::LoadScene("Broken"));
             return nullptr;
         }},
        {"a background load", [] { return SceneManager::LoadSceneAsync("Broken"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(SceneManager::LoadSceneImmediate("A"));
        // Taken from this round's A, so it can tell a rebuilt A from one that was merely kept.
        Ref<Node> inA(Find("OnlyInA"));
        const std::shared_ptr<SceneLoadOperation> op = c.load();
        Frames(2);
        EXPECT_TRUE(Logged("Scene 'Broken' failed to build: a table could not be read"));
        EXPECT_EQ(SceneManager::ActiveSceneName(), "A");
        EXPECT_EQ(Find("HalfBuilt"), nullptr);
        EXPECT_FALSE(inA) << "A is built anew";
        EXPECT_NE(Find("OnlyInA"), nullptr);
        if (op) {
            EXPECT_TRUE(op->isDone);
            EXPECT_TRUE(op->failed);
        }
        const std::optional<SceneBuildFailure> failure = SceneManager::TakeBuildFailure();
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->scene, "Broken");
        EXPECT_EQ(failure->reason, "a table could not be read");
        EXPECT_FALSE(SceneManager::TakeBuildFailure().has_value()) << "read once";
    }
    // The next switch starts with no failure on record.
    ASSERT_TRUE(SceneManager::LoadScene("Broken"));
    // This failure is deliberately not taken, so the switch to B has something to clear.
    Frames(1);
    SceneManager::LoadScene("B");
    Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "B");
    EXPECT_FALSE(SceneManager::TakeBuildFailure().has_value());
}

TEST_F(Scenes, BackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    SceneManager::LoadSceneImmediate("A");
    auto op = SceneManager::LoadSceneAsync("B");
    ASSERT_TRUE(op);
    // Set before any frame runs, since B could otherwise activate during the frames below.
    op->allowActivation = false;
    Frames(10);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "A");
    op->allowActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "B");
}

TEST_F(Scenes, BackgroundLoadCountsItsPreparationAsProgress) {
    std::shared_ptr<SceneLoadOperation> prepared;
    // The third argument runs inside LoadSceneAsync, so the operation is already captured when
    // that call returns.
    SceneManager::Register(
        "C", [](Node* root) { root->AddChild("OnlyInC"); },
        [&prepared](const std::shared_ptr<SceneLoadOperation>& op) {
            // Preparation fills the first 0.9 of the progress: with two pieces, none finished
            // gives 0, one gives 0.9 * 1/2 = 0.45, and both let the scene activate on the next
            // frame.
            op->BeginWork(2);
            prepared = op;
        });
    SceneManager::LoadSceneImmediate("A");
    auto op = SceneManager::LoadSceneAsync("C");
    ASSERT_EQ(op, prepared);
    Frames(5);
    EXPECT_FLOAT_EQ(op->progress, 0);
    op->FinishWork();
    Frames(1);
    EXPECT_FLOAT_EQ(op->progress, 0.45f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "A");
    op->FinishWork();
    Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "C");

    // A second load replaces the first, which is abandoned and never activates.
    auto first = SceneManager::LoadSceneAsync("C");
    auto second = SceneManager::LoadSceneAsync("B");
    EXPECT_TRUE(first->IsAbandoned());
    // Completes all the work of the abandoned load, which would have activated C had it still been
    // current.
    first->FinishWork(2);
    Frames(2);
    EXPECT_FALSE(first->isDone);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "B");
}

TEST_F(Scenes, SecondSingleInstanceDestroysItselfWhenItWakes) {
    EXPECT_EQ(Manager::Instance(), nullptr);
    auto* first = MakeNode("First")->AddComponent<Manager>();
    Node* dupNode = MakeNode("Second");
    auto* second = dupNode->AddComponent<Manager>();
    // The duplicate is recognised as soon as it is added, but its node goes only with the next
    // frame, so second must not be used after that.
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_TRUE(second->IsDuplicate());
    EXPECT_EQ(second->wakes, 0);
    Frames(1);
    EXPECT_EQ(Find("Second"), nullptr);
    // Destroying the holder empties the slot, leaving no stale pointer behind.
    first->GetNode()->Destroy();
    Frames(1);
    EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST_F(Scenes, TemplatesBuildUnderTheirParent) {
    Templates::Register("Prefabs/Test", [](Node* parent) { return parent->AddChild("Made"); });
    Node* made = Templates::Instantiate("Prefabs/Test", SceneRoot());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Parent(), SceneRoot());
    // An unregistered path gives null instead of an empty node.
    EXPECT_EQ(Templates::Instantiate("Prefabs/Missing", SceneRoot()), nullptr);
}

}  // namespace
}  // namespace lantern
