/*
 * Queues lambdas on MainThreadQueue and calls RunPending by hand, as a frame loop would, to check
 * where, when and in what order they run. The queue is static, so all the tests share it and the
 * fixture clears it around each one. Results go into locals of the test, which the actions hold by
 * reference.
 */
#include "engine/core/main_thread_queue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/log.h"

namespace lantern {
namespace {

class MainThreadQueueTest : public ::testing::Test {
protected:
    void SetUp() override { MainThreadQueue::Clear(); }
    // An action left behind would refer to locals of a finished test if a later RunPending ran it.
    void TearDown() override { MainThreadQueue::Clear(); }
};

TEST_F(MainThreadQueueTest, ActionsFromManyThreadsAllRunOnTheMainThreadInEachThreadsOrder) {
    constexpr int THREADS = 8;
    constexpr int PER_THREAD = 10000;
    const auto mainThread = std::this_thread::get_id();
    // Touched only by the actions, which must run on this thread.
    std::vector<std::vector<int>> seen(THREADS);
    bool allOnMainThread = true;

    std::vector<std::thread> producers;
    for (int t = 0; t < THREADS; ++t) {
        producers.emplace_back([&, t] {
            for (int i = 0; i < PER_THREAD; ++i) {
                MainThreadQueue::Enqueue([&, t, i] {
                    allOnMainThread = allOnMainThread && std::this_thread::get_id() == mainThread;
                    seen[t].push_back(i);
                });
            }
        });
    }
    // Drain while the producers run, as frames would.
    for (int frame = 0; frame < 50; ++frame)
        MainThreadQueue::RunPending();
    for (auto& producer : producers)
        producer.join();
    // With the producers joined nothing more can arrive, so this call runs whatever the 50 frames
    // left over.
    MainThreadQueue::RunPending();

    EXPECT_TRUE(allOnMainThread);
    for (int t = 0; t < THREADS; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(PER_THREAD)) << "thread " << t;
        // Only the order within one producer is checked; how the eight interleave is up to the
        // scheduler.
        for (int i = 0; i < PER_THREAD; ++i)
            ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }
}

TEST_F(MainThreadQueueTest, ActionQueuedWhileRunningWaitsForTheNextFrame) {
    std::vector<int> order;
    MainThreadQueue::Enqueue([&] {
        order.push_back(1);
        // Queued during the run, so it lands behind 2 and stays for the next call. An action that
        // keeps queueing itself therefore cannot hold up a frame.
        MainThreadQueue::Enqueue([&] { order.push_back(3); });
    });
    MainThreadQueue::Enqueue([&] { order.push_back(2); });

    MainThreadQueue::RunPending();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    MainThreadQueue::RunPending();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(MainThreadQueueTest, ThrowingActionIsLoggedAndTheRestStillRun) {
    std::vector<LogLine> lines;
    Log::SetStandardError(false);
    ScopedLogHook hook([&](const LogLine& line) { lines.push_back(line); });
    int ran = 0;
    MainThreadQueue::Enqueue([] { throw std::runtime_error("boom"); });
    MainThreadQueue::Enqueue([&] { ++ran; });

    MainThreadQueue::RunPending();
    Log::SetStandardError(true);

    EXPECT_EQ(ran, 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Exception);
    EXPECT_NE(lines[0].message.find("boom"), std::string::npos);
}

TEST_F(MainThreadQueueTest, ClearDropsQueuedActions) {
    int ran = 0;
    MainThreadQueue::Enqueue([&] { ++ran; });
    MainThreadQueue::Clear();
    MainThreadQueue::RunPending();
    EXPECT_EQ(ran, 0);
}

}  // namespace
}  // namespace lantern
