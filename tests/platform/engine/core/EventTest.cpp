/*
 * Checks what a raise does when handlers change the subscriptions under it, and that a connection
 * and its event may end in either order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/core/Event.h"

using engine::Event;

TEST(Event, HandlerRemovingItselfAndAnotherDuringARaise) {
    Event<void(int)> ev;
    std::vector<std::string> calls;
    // Declared ahead of the handlers, which capture them by reference: the ids exist only once Add
    // has returned.
    std::uint64_t first = 0, third = 0;
    first = ev.Add([&](int v) {
        calls.push_back("first" + std::to_string(v));
        ev.Remove(first);
        ev.Remove(third);
    });
    ev.Add([&](int v) {
        calls.push_back("second" + std::to_string(v));
        // A handler added during a raise waits for the next one: no late1 appears, and the copy
        // added in the second raise stays silent, leaving a single late2.
        ev.Add([&](int w) { calls.push_back("late" + std::to_string(w)); });
    });
    third = ev.Add([&](int v) { calls.push_back("third" + std::to_string(v)); });

    ev.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "second1"}));
    calls.clear();
    ev.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"second2", "late2"}));
}

TEST(Event, ConnectionEndsWithItsOwnerAndOutlivesTheEvent) {
    int hits = 0;
    auto ev = std::make_unique<Event<void()>>();
    {
        auto c = ev->Connect([&] { ++hits; });
        ev->Raise();
    }
    ev->Raise();
    EXPECT_EQ(hits, 1);
    auto c = ev->Connect([&] { ++hits; });
    ev.reset();
    c.Disconnect();  // the event is gone: nothing happens
    EXPECT_FALSE(c.connected());
    Event<void()> empty;
    empty.Raise();  // no subscribers: nothing
}
