#include "engine/core/app_lifecycle.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/main_thread_queue.h"

namespace lantern {
namespace {

class AppLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { MainThreadQueue::Clear(); }
    void TearDown() override { MainThreadQueue::Clear(); }
    std::vector<std::string> seen;
};

// The closing handlers come last, after what other threads handed to the main thread, so
// the log's closing line follows the lines the drained writer reported.
TEST_F(AppLifecycleTest, DrainsRunFirstThenWhatOtherThreadsQueuedThenTheClosingHandlers) {
    auto close = AppLifecycle::Register(AppLifecycle::Order::Close,
                                        [this](LifecycleMoment) { seen.push_back("close"); });
    auto drain = AppLifecycle::Register(AppLifecycle::Order::Drain, [this](LifecycleMoment) {
        seen.push_back("drain");
        // A writer thread reports as it finishes.
        std::thread([this] {
            MainThreadQueue::Enqueue([this] { seen.push_back("writer's line"); });
        }).join();
    });
    auto second = AppLifecycle::Register(AppLifecycle::Order::Drain,
                                         [this](LifecycleMoment) { seen.push_back("drain 2"); });
    MainThreadQueue::Enqueue([this] { seen.push_back("queued before"); });
    AppLifecycle::Announce(LifecycleMoment::Exiting);
    EXPECT_EQ(seen, (std::vector<std::string>{"queued before", "drain", "drain 2", "writer's line",
                                              "close"}));
}

TEST_F(AppLifecycleTest, HandlersHearWhichMomentAndAWithdrawnOneHearsNothing) {
    std::vector<LifecycleMoment> heard;
    auto kept = AppLifecycle::Register(AppLifecycle::Order::Drain,
                                       [&](LifecycleMoment moment) { heard.push_back(moment); });
    {
        auto gone = AppLifecycle::Register(AppLifecycle::Order::Drain,
                                           [this](LifecycleMoment) { seen.push_back("gone"); });
        AppLifecycle::Registration moved = std::move(gone);
        moved.Withdraw();
        AppLifecycle::Announce(LifecycleMoment::EnteringBackground);
    }
    AppLifecycle::Announce(LifecycleMoment::Exiting);
    EXPECT_EQ(heard, (std::vector<LifecycleMoment>{LifecycleMoment::EnteringBackground,
                                                   LifecycleMoment::Exiting}));
    EXPECT_TRUE(seen.empty());
}

// Each thread that runs a game has its own handlers (lantern-sim plays several games at
// once, one a thread): a moment announced on one thread runs that thread's handlers only,
// and registering on two threads at once shares nothing.
TEST_F(AppLifecycleTest, EachThreadHearsItsOwnHandlersOnly) {
    auto here = AppLifecycle::Register(AppLifecycle::Order::Drain,
                                       [this](LifecycleMoment) { seen.push_back("here"); });
    std::vector<std::string> there;
    std::thread([&there] {
        std::vector<AppLifecycle::Registration> kept;
        for (int i = 0; i < 100; ++i) {
            kept.push_back(
                AppLifecycle::Register(AppLifecycle::Order::Drain,
                                       [&there](LifecycleMoment) { there.push_back("there"); }));
        }
        AppLifecycle::Announce(LifecycleMoment::Exiting);
    }).join();
    EXPECT_EQ(there.size(), 100u);
    AppLifecycle::Announce(LifecycleMoment::Exiting);
    EXPECT_EQ(seen, std::vector<std::string>{"here"});
    EXPECT_EQ(there.size(), 100u) << "the other thread's handlers are not this thread's";
}

}  // namespace
}  // namespace lantern
