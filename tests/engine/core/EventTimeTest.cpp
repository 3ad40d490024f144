/*
 * Checks how events treat subscribing, unsubscribing and failing handlers, and then dates, clocks
 * and work handed to the main thread. The event and date tests use plain values without an engine.
 * The clock and dispatcher tests create a TestHarness first, because its steps move time forward
 * and run posted work. Handlers write into local variables, which the tests read afterwards to see
 * what ran and in which order.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Stopwatch.h"
#include "tests/support/TestHarness.h"

using testing_support::TestHarness;

namespace {

struct Listener {
    std::vector<int>* seen;
    int tag;
    // The recorded number shows who was called and with what: tag 1 with argument 5 gives 105,
    // while Other gives -5.
    void On(int v) { seen->push_back(tag * 100 + v); }
    void Other(int v) { seen->push_back(-v); }
};

TEST(EventTest, BoundHandlersMatchForUnsubscribeAndRaiseInOrder) {
    std::vector<int> seen;
    Listener a{&seen, 1}, b{&seen, 2};
    engine::Event<int> e;
    e.Invoke(7);  // no subscriber: nothing happens
    e += engine::Bind(&a, &Listener::On);
    e += engine::Bind(&b, &Listener::On);
    e += engine::Bind(&a, &Listener::On);
    e += engine::Bind(&a, &Listener::Other);
    // A fresh Bind of the same object and method equals the earlier ones. Removing the last match
    // leaves a, b, Other, hence 105, 205, -5. Removing the first would give 205, 105, -5.
    e -= engine::Bind(&a, &Listener::On);  // removes the last matching subscription
    e.Invoke(5);
    EXPECT_EQ(seen, (std::vector<int>{105, 205, -5}));
    EXPECT_EQ(e.SubscriberCount(), 3u);
}

TEST(EventTest, HandlersMayUnsubscribeWhileTheEventIsRaised) {
    engine::Event<> e;
    int calls = 0;
    int key = 0;
    // The address of key identifies the subscription, so a delegate with an empty body but the
    // same key is enough to remove it. The first raise calls both handlers and the second just the
    // other one, which makes 3.
    engine::Delegate<> self(&key, [&] {
        ++calls;
        e -= engine::Delegate<>(&key, [] {});
    });
    e += self;
    e += [&] { ++calls; };
    e.Invoke();
    e.Invoke();
    EXPECT_EQ(calls, 3);
}

// A throwing handler: the raiser gets the failure, and the event is left whole. Raising again
// calls everyone; removals made during the failed raise are gone, not left as dead entries; a
// handler added during it is called from the next raise on.
TEST(EventTest, AThrowingHandlerReachesTheRaiserAndLeavesTheEventWorking) {
    engine::Event<int> e;
    std::vector<std::string> seen;
    // The values of these ints don't matter. Their addresses serve as keys for the three
    // subscriptions.
    int first = 0, thrower = 0, last = 0;
    bool throwing = true;
    e += engine::Delegate<int>(&first, [&](int) {
        seen.push_back("first");
        e -= engine::Delegate<int>(&first, [](int) {});  // leaves during the raise
        e += engine::Delegate<int>(&last, [&](int) { seen.push_back("added"); });
    });
    e += engine::Delegate<int>(&thrower, [&](int v) {
        seen.push_back("thrower");
        if (throwing) throw std::runtime_error("handler failed on " + std::to_string(v));
    });
    e += [&](int) { seen.push_back("after"); };

    try {
        e.Invoke(3);
        ADD_FAILURE() << "the failure did not reach the raiser";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "handler failed on 3");
    }
    // The failure ends the raise, so the handler after the thrower is not reached, nor is the one
    // added meanwhile.
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "thrower"}));
    EXPECT_FALSE(e.IsRaising());
    EXPECT_EQ(e.SubscriberCount(), 3u);  // thrower, after, added

    // Unsubscribing now removes at once (the event is not stuck "raising").
    e -= engine::Delegate<int>(&last, [](int) {});
    EXPECT_EQ(e.SubscriberCount(), 2u);
    e += engine::Delegate<int>(&last, [&](int) { seen.push_back("added"); });

    throwing = false;
    seen.clear();
    e.Invoke(4);
    EXPECT_EQ(seen, (std::vector<std::string>{"thrower", "after", "added"}));

    // A failure inside a nested raise unwinds both; the outer one still compacts.
    engine::Event<> outer;
    int key = 0;
    outer += engine::Delegate<>(&key, [&] {
        // Unsubscribes before the nested raise throws, so outer has a removal to finish while the
        // exception passes through it.
        outer -= engine::Delegate<>(&key, [] {});
        e.Invoke(5);
    });
    throwing = true;
    EXPECT_THROW(outer.Invoke(), std::runtime_error);
    EXPECT_FALSE(outer.IsRaising());
    EXPECT_FALSE(e.IsRaising());
    EXPECT_FALSE(outer.HasSubscribers());
    outer += [&] { seen.push_back("outer again"); };
    outer.Invoke();
    EXPECT_EQ(seen.back(), "outer again");
}

TEST(DateTimeTest, TicksRoundTripCalendarFields) {
    const engine::DateTime d(2026, 12, 22, 21, 41, 59);
    EXPECT_EQ(engine::DateTime(1, 1, 1).Ticks(), 0);
    // Ticks are 100 ns units counted from the start of year 1. There are 719162 days from there to
    // 1970, times 86400 s, times 10 million.
    EXPECT_EQ(engine::DateTime(1970, 1, 1).Ticks(), 621355968000000000LL);
    EXPECT_EQ(d.Year(), 2026);
    EXPECT_EQ(d.Month(), 12);
    EXPECT_EQ(d.Day(), 22);
    EXPECT_EQ(d.Hour(), 21);
    EXPECT_EQ(d.Second(), 59);
    EXPECT_EQ(d.DayOfWeek(), 2);  // a Tuesday
    EXPECT_EQ(d.DayOfYear(), 356);
    EXPECT_EQ(d.AddDays(10).ToIso8601(), "2027-01-01T21:41:59");
    // 306 days are left in 2024 after February 29, and the other 59 reach February 28 in 2025.
    EXPECT_EQ(engine::DateTime(2024, 2, 29).AddDays(365).ToIso8601(), "2025-02-28T00:00:00");
    EXPECT_FALSE(engine::DateTime::IsValidDate(2025, 2, 29));
}

TEST(ClockTest, TimeAndStopwatchComeFromTheInjectedClock) {
    TestHarness h;
    h.clock().SetLocalNow(engine::DateTime(2026, 3, 1, 8, 0, 0));
    engine::Stopwatch sw = engine::Stopwatch::StartNew();
    h.Step(30);
    EXPECT_NEAR(sw.ElapsedSeconds(), 0.5, 1e-9);
    EXPECT_NEAR(engine::Time::time(), 0.5, 1e-5);
    EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 0.5, 1e-9);
    EXPECT_EQ(engine::Time::frameCount(), 30);
    EXPECT_EQ(engine::DateTime::Now().ToIso8601(), "2026-03-01T08:00:00");
    engine::Time::SetTimeScale(0.5f);
    // 60 frames add 1 s of unscaled time but 0.5 s at half scale, so the totals go from 0.5 to 1.5
    // and 1.0.
    h.Step(60);
    EXPECT_NEAR(engine::Time::time(), 1.0, 1e-4);
    EXPECT_NEAR(engine::Time::unscaledTime(), 1.5, 1e-4);
}

TEST(DispatcherTest, WorkPostedFromAnotherThreadRunsOnTheMainThreadNextFrame) {
    TestHarness h;
    const auto mainId = std::this_thread::get_id();
    std::thread::id ranOn;
    engine::MainThreadDispatcher& d = h.engine().dispatcher();
    std::thread worker([&] { d.Post([&] { ranOn = std::this_thread::get_id(); }); });
    // Joining first means the work has certainly been posted, and that ranOn can be read here
    // without a race. It still holds the id of no thread, so Post itself didn't run the work.
    worker.join();
    EXPECT_EQ(ranOn, std::thread::id());
    h.Step();
    EXPECT_EQ(ranOn, mainId);
}

}  // namespace
