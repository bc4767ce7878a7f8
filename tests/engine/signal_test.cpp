/*
 * Pins down how Slot and Event treat their handlers: a slot holds one at a time, while an event
 * can have several, each subscribed for as long as its Connection lives.
 */
#include "engine/core/signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace lantern {

TEST(Signal, SlotAssignmentReplacesTheHandler) {
    Slot<void(int)> slot;
    slot.Invoke(1);  // no handler: nothing happens
    int a = 0, b = 0;
    slot = [&](int v) { a += v; };
    slot = [&](int v) { b += v; };
    slot.Invoke(5);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 5);
}

TEST(Signal, DroppedConnectionUnsubscribes) {
    Event<int> event;
    int calls = 0;
    {
        Connection c = event.Subscribe([&](int) { ++calls; });
        event.Invoke(1);
    }
    event.Invoke(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.SubscriberCount(), 0u);
}

TEST(Signal, SubscribingAndUnsubscribingDuringDispatchIsSafe) {
    Event<> event;
    std::vector<int> order;
    std::optional<Connection> second, added;
    Connection first = event.Subscribe([&] {
        order.push_back(1);
        // The second handler would have run later in this same pass, so its absence from the list
        // shows that removal takes effect at once.
        second.reset();  // removed during dispatch: not called any more
        // The check stops the second Invoke from subscribing anew.
        if (!added) added = event.Subscribe([&] { order.push_back(3); });
    });
    second = event.Subscribe([&] { order.push_back(2); });
    event.Invoke();
    EXPECT_EQ(order, (std::vector<int>{1}));  // the new subscriber waits for the next one
    event.Invoke();
    EXPECT_EQ(order, (std::vector<int>{1, 1, 3}));
}

TEST(Signal, ConnectionOutlivingItsEventIsHarmless) {
    Connection c;
    {
        // The event is destroyed before the connection, which then has to report itself as not
        // connected and accept a Disconnect.
        Event<> event;
        c = event.Subscribe([] {});
        EXPECT_TRUE(c.Connected());
    }
    EXPECT_FALSE(c.Connected());
    c.Disconnect();
}

}  // namespace lantern
