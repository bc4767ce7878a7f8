// LockedEvent and SerialWorker: what the ad SDKs build their cross-thread events on.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/ads/locked_event.h"
#include "engine/ads/serial_worker.h"

namespace lantern {
namespace {

TEST(LockedEvent, AHandlerNeverRunsOnceItsConnectionIsDropped) {
    LockedEvent<int> event;
    std::atomic<bool> disconnected{false};
    std::atomic<int> callsAfterDisconnect{0}, calls{0};
    Connection connection = event.Subscribe([&](int) {
        ++calls;
        // The flag is set only after Disconnect has returned, so a call that sees it is one
        // Disconnect neither prevented nor waited for.
        if (disconnected) ++callsAfterDisconnect;
    });
    std::atomic<bool> stop{false};
    std::thread raiser([&] {
        while (!stop)
            event.Invoke(1);
    });
    // Waiting for 100 calls makes sure the raiser is in full swing, so Disconnect competes with
    // running handlers.
    while (calls < 100)
        std::this_thread::yield();
    connection.Disconnect();
    disconnected = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    stop = true;
    raiser.join();
    EXPECT_EQ(callsAfterDisconnect, 0);
    EXPECT_EQ(event.SubscriberCount(), 0u);
}

TEST(LockedEvent, AHandlerMayDisconnectItselfAndSubscribersAddedMeanwhileWait) {
    LockedEvent<> event;
    int first = 0, late = 0;
    Connection lateConnection;
    Connection self;
    self = event.Subscribe([&] {
        ++first;
        // Disconnecting from inside the handler must not wait for that same handler to end, or
        // this would hang.
        self.Disconnect();
        // The first Invoke must not reach this new handler. The second one does, giving late == 1
        // while first stays at 1.
        lateConnection = event.Subscribe([&] { ++late; });
    });
    event.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(late, 0);
    event.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(late, 1);
}

TEST(SerialWorker, RunsJobsInOrderOnItsOwnThread) {
    SerialWorker worker;
    std::vector<int> order;  // written by the worker only, read after Drain
    std::vector<std::thread::id> threads;
    for (int i = 0; i < 50; ++i) {
        // i is captured by value, since the loop moves on before the job may run.
        worker.Post([&, i] {
            order.push_back(i);
            threads.push_back(std::this_thread::get_id());
        });
    }
    worker.Drain();
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(order[i], i);
        EXPECT_EQ(threads[i], worker.ThreadId());
    }
    EXPECT_NE(worker.ThreadId(), std::this_thread::get_id());
}

}  // namespace
}  // namespace lantern
