// A scene part is one per scene: found from any node of its scene (or of the persistent
// root, which acts on the scene on screen), not from the next scene, and gone
// with its node; a second copy in one scene destroys itself when it wakes.
#include "engine/core/scene_part.h"

#include <gtest/gtest.h>

#include "support/headless_fixture.h"

namespace lantern {
namespace {

struct Part : ScenePart<Part> {
    int wakes = 0;
    void AwakeInstance() override { ++wakes; }
};
struct OtherPart : ScenePart<OtherPart> {};

using ScenePartTest = testing::HeadlessTest;

TEST_F(ScenePartTest, FoundFromAnyNodeOfItsSceneAndFromThePersistentRoot) {
    Node* deep = MakeNode("A")->AddChild("B")->AddChild("C");
    EXPECT_EQ(Part::In(deep), nullptr);
    auto* part = MakeNode("Holder")->AddComponent<Part>();
    EXPECT_EQ(Part::In(deep), part);
    EXPECT_EQ(Part::In(runtime().PersistentRoot()->AddChild("Gear")), part);
    EXPECT_EQ(OtherPart::In(deep), nullptr);  // one copy per type
    EXPECT_EQ(Part::In(nullptr), nullptr);
}

TEST_F(ScenePartTest, ASecondCopyInTheSceneDestroysItselfAndTheFirstGoesWithItsNode) {
    auto* first = MakeNode("First")->AddComponent<Part>();
    auto* second = MakeNode("Second")->AddComponent<Part>();
    EXPECT_TRUE(second->IsDuplicate());
    EXPECT_EQ(second->wakes, 0);
    EXPECT_EQ(first->wakes, 1);
    Frames(1);
    EXPECT_EQ(Find("Second"), nullptr);
    EXPECT_EQ(Part::In(SceneRoot()), first);
    first->GetNode()->Destroy();
    Frames(1);
    EXPECT_EQ(Part::In(SceneRoot()), nullptr);
    // The place is free again.
    auto* third = MakeNode("Third")->AddComponent<Part>();
    EXPECT_FALSE(third->IsDuplicate());
    EXPECT_EQ(Part::In(SceneRoot()), third);
}

TEST_F(ScenePartTest, TheNextSceneStartsWithoutTheCopiesOfTheLast) {
    MakeNode("Here")->AddComponent<Part>();
    Node* next = runtime().ResetSceneRoot();
    Frames(1);
    EXPECT_EQ(Part::In(next), nullptr);
    auto* there = next->AddChild("There")->AddComponent<Part>();
    EXPECT_FALSE(there->IsDuplicate());
    EXPECT_EQ(Part::In(next), there);
}

}  // namespace
}  // namespace lantern
