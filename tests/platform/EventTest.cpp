/*
 * Pins down how an event calls its handlers: in the order added, with the raised arguments, and
 * with fixed rules for handlers added or removed while a raise runs. Handlers write into locals
 * captured by reference, which are compared afterwards.
 */
#include "platform/Event.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qf {
namespace {

TEST(Event, RaisesInOrderAddedAndNothingWithoutHandlers) {
    Event<> empty;
    empty.Raise();
    Event<> list;
    std::vector<int> order;
    list.Add([&] { order.push_back(1); });
    auto second = list.Add([&] { order.push_back(2); });
    list.Add([&] { order.push_back(3); });
    list.Raise();
    list.Remove(second);
    list.Raise();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 1, 3}));
}

TEST(Event, HandlerRemovedDuringRaiseIsNotCalledAndAddedOneWaitsForTheNextRaise) {
    Event<int> list;
    std::vector<std::string> calls;
    // Declared ahead of the first handler, which captures it by reference; the real id is stored
    // before the raise, so the removal hits the second handler.
    Event<int>::Id later = 0;
    list.Add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        list.Remove(later);
        list.Add([&](int w) { calls.push_back("added " + std::to_string(w)); });
    });
    later = list.Add([&](int v) { calls.push_back("removed " + std::to_string(v)); });
    list.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
}

TEST(Event, SenderAndArgumentsReachEveryHandler) {
    struct Args {
        int level;
    };
    Event<const std::string&, const Args&> reached;
    int sum = 0;
    std::string from;
    reached.Add([&](const std::string& sender, const Args& args) {
        from = sender;
        sum += args.level;
    });
    {
        // Lives only for this block: it adds 100 * 3 = 300 once and must not hear the raise with
        // 4.
        EventSubscription<const std::string&, const Args&> scoped(
            reached, [&](const std::string&, const Args& args) { sum += 100 * args.level; });
        reached.Raise("map", Args{3});
    }
    reached.Raise("map", Args{4});
    EXPECT_EQ(from, "map");
    EXPECT_EQ(sum, 3 + 300 + 4);
}

} // namespace
} // namespace qf
