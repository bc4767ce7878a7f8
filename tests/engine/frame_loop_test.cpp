#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/main_thread_queue.h"
#include "engine/tween/tween.h"
#include "engine/tween/tweens.h"
#include "support/headless_fixture.h"

namespace lantern {
namespace {

using testing::HeadlessTest;

class FrameLoop : public HeadlessTest {};

// Notes each Update in a journal, to show where other work falls in the frame.
struct Watcher : Component {
    std::vector<std::string>* journal = nullptr;
    void Update() override { journal->push_back("update"); }
};

// Work queued from another thread runs at the start of the next frame's update,
// before any component's Update of that frame.
TEST_F(FrameLoop, QueuedWorkRunsBeforeUpdatesOnTheMainThread) {
    std::vector<std::string> journal;
    MakeNode("W")->AddComponent<Watcher>()->journal = &journal;
    std::thread::id mainId = std::this_thread::get_id(), ranOn;
    std::thread worker([&] {
        MainThreadQueue::Enqueue([&] {
            journal.push_back("queued");
            ranOn = std::this_thread::get_id();
        });
    });
    worker.join();
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"queued", "update"}));
    EXPECT_EQ(ranOn, mainId);
}

// The loop advances tweens each frame, and a tween bound to a node dies with it.
// The frame hooks run around the frame's work in their fixed places, and a hook ends with
// its connection, so an owner that goes away first is never called.
TEST_F(FrameLoop, FrameHooksRunInOrderUntilTheirConnectionIsDropped) {
    std::vector<std::string> journal;
    MakeNode("W")->AddComponent<Watcher>()->journal = &journal;
    Frames(1);
    journal.clear();
    {
        Connection start = runtime().AddFrameStartHook([&] { journal.push_back("start"); });
        Connection end = runtime().AddFrameEndHook([&] { journal.push_back("end"); });
        Connection after = runtime().AddAfterFrameHook([&] { journal.push_back("after"); });
        Frames(1);
        EXPECT_EQ(journal, (std::vector<std::string>{"start", "update", "end", "after"}));
    }
    journal.clear();
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"update"}));
}

TEST_F(FrameLoop, TweensAdvanceWithFramesAndDieWithTheirNode) {
    Node* node = MakeNode("Mover");
    float x = 0, y = 0;
    Tween::FromTo(0.0f, 1.0f, 0.5f, [&](float v) { x = v; }).SetEase(Ease::Linear);
    Tween::FromTo(0.0f, 1.0f, 1.0f, [&](float v) { y = v; })
        .SetEase(Ease::Linear)
        .BindTo(node->Id());
    RunSeconds(0.25);
    EXPECT_NEAR(y, 0.25f, 0.02f);
    node->Destroy();
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_LT(y, 0.3f);  // stopped when the node went
    EXPECT_EQ(Tweens::Count(), 0u);
}

}  // namespace
}  // namespace lantern
