// Finding components by type: base classes, interfaces beside Component, several kinds
// on one node, and components on their way out.  The answers are remembered per class,
// so each case asks more than once and from more than one node.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "support/headless_fixture.h"

namespace lantern {
namespace {

using testing::HeadlessTest;

class Shape : public Component {};
class Circle : public Shape {};
class Square : public Shape {};
class Sound : public Component {};

// An interface that is not a component, mixed in second so that its part of the object
// does not start where the Component part does.
class Clickable {
public:
    virtual ~Clickable() = default;
    virtual int Clicks() const = 0;
};
class ClickableSquare : public Square, public Clickable {
public:
    int Clicks() const override { return 7; }
};

using ComponentLookup = HeadlessTest;

TEST_F(ComponentLookup, FindsByExactClassBaseClassAndInterface) {
    Node* a = MakeNode("A");
    Circle* circle = a->AddComponent<Circle>();
    ClickableSquare* square = a->AddComponent<ClickableSquare>();
    Node* b = MakeNode("B");
    Sound* sound = b->AddComponent<Sound>();
    for (int round = 0; round < 2; ++round) {  // the second round reads remembered answers
        EXPECT_EQ(a->GetComponent<Circle>(), circle);
        EXPECT_EQ(a->GetComponent<Shape>(), circle);  // the first in order
        EXPECT_EQ(a->GetComponent<Component>(), circle);
        EXPECT_EQ(a->GetComponent<Square>(), square);
        EXPECT_EQ(a->GetComponent<ClickableSquare>(), square);
        Clickable* clickable = a->GetComponent<Clickable>();
        ASSERT_NE(clickable, nullptr);
        EXPECT_EQ(clickable, static_cast<Clickable*>(square));
        EXPECT_EQ(clickable->Clicks(), 7);
        EXPECT_EQ(a->GetComponent<Sound>(), nullptr);
        EXPECT_EQ(b->GetComponent<Sound>(), sound);
        EXPECT_EQ(b->GetComponent<Shape>(), nullptr);
        EXPECT_EQ(b->GetComponent<Clickable>(), nullptr);
        EXPECT_EQ(sound->GetComponent<Sound>(), sound);
        EXPECT_EQ(circle->GetComponent<Square>(), square);
    }
}

TEST_F(ComponentLookup, CollectsEveryMatchInTreeOrderAndFindsUpward) {
    Node* root = MakeNode("Root");
    Circle* c1 = root->AddComponent<Circle>();
    Node* child = root->AddChild("Child");
    Square* s1 = child->AddComponent<Square>();
    child->AddComponent<Sound>();
    Circle* c2 = child->AddComponent<Circle>();
    std::vector<Shape*> shapes;
    root->GetComponentsInChildren<Shape>(shapes);
    EXPECT_EQ(shapes, (std::vector<Shape*>{c1, s1, c2}));
    EXPECT_EQ(root->GetComponentInChildren<Square>(), s1);
    EXPECT_EQ(child->GetComponentInParent<Circle>(), c2);
    EXPECT_EQ(child->GetComponentInParent<Sound>(), child->GetComponent<Sound>());
    EXPECT_EQ(root->GetComponentInParent<Square>(), nullptr);
}

TEST_F(ComponentLookup, ADestroyedComponentIsNotFoundEvenBeforeItIsFreed) {
    Node* node = MakeNode("Node");
    Circle* first = node->AddComponent<Circle>();
    Circle* second = node->AddComponent<Circle>();
    EXPECT_EQ(node->GetComponent<Circle>(), first);
    first->Destroy();
    EXPECT_EQ(node->GetComponent<Circle>(), second);
    std::vector<Shape*> shapes;
    node->GetComponents<Shape>(shapes);
    EXPECT_EQ(shapes, (std::vector<Shape*>{second}));
    Frames(1);
    EXPECT_EQ(node->GetComponent<Shape>(), second);
    EXPECT_EQ(node->ComponentCount(), 1u);
}

}  // namespace
}  // namespace lantern
