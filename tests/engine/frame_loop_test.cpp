#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/main_thread_queue.h"
#include "support/headless_fixture.h"

namespace lantern {
namespace {

using testing::HeadlessTest;

class FrameLoop : public HeadlessTest {};

// Work queued from another thread runs at the start of the next frame's update,
// before any component's Update of that frame.
TEST_F(FrameLoop, QueuedWorkRunsBeforeUpdatesOnTheMainThread) {
    struct Watcher : Component {
        std::vector<std::string>* journal = nullptr;
        void Update() override { journal->push_back("update"); }
    };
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

}  // namespace
}  // namespace lantern
