/*
 * Pins down what an Event promises when its handler list changes while it is being dispatched:
 * handlers added, removed, cleared, called again from inside, or destroyed along with the event.
 * Most handlers log or count their calls, and the tests compare the result with the expected order
 * or total. Each Subscription owns its handler's registration, so the tests keep the tokens in
 * locals for as long as the handlers should stay connected.
 */
#include "engine/core/Event.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(Event, InvokesHandlersInSubscriptionOrderWithArguments) {
    Event<int, const std::string&> event;
    std::vector<std::string> calls;
    auto a =
        event.Subscribe([&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
    auto b =
        event.Subscribe([&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
    event.Invoke(7, "x");
    EXPECT_EQ(calls, (std::vector<std::string>{"a7x", "b7x"}));
    EXPECT_EQ(event.HandlerCount(), 2u);
}

TEST(Event, HandlerSubscribedDuringDispatchWaitsForTheNextInvoke) {
    Event<> event;
    std::vector<std::string> calls;
    Subscription late;
    auto first = event.Subscribe([&] {
        calls.push_back("first");
        // Limits the subscription to the first dispatch. The second Invoke then runs both
        // handlers, giving first, first, late.
        if (!late.Active()) {
            late = event.Subscribe([&] { calls.push_back("late"); });
        }
    });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "late"}));
}

TEST(Event, HandlerRemovedDuringDispatchIsNotCalledByThatDispatch) {
    Event<> event;
    std::vector<std::string> calls;
    Subscription second;
    auto first = event.Subscribe([&] {
        calls.push_back("first");
        // Removes a handler that this dispatch has not reached yet. It must be skipped without
        // also skipping third, which comes after it.
        second.Unsubscribe();
    });
    second = event.Subscribe([&] { calls.push_back("second"); });
    auto third = event.Subscribe([&] { calls.push_back("third"); });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(event.HandlerCount(), 2u);
}

TEST(Event, HandlerMayUnsubscribeItselfAndTheRestStillRun) {
    Event<> event;
    int selfCalls = 0;
    int otherCalls = 0;
    // Declared before it is assigned so that the handler can capture it by reference and drop its
    // own registration while running.
    Subscription self;
    self = event.Subscribe([&] {
        ++selfCalls;
        self.Unsubscribe();
    });
    auto other = event.Subscribe([&] { ++otherCalls; });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(otherCalls, 2);
}

// Invoke(0) logs a0, and the nested Invoke(1) logs a1 and b1 while b is still subscribed. Control
// then returns to the outer handler, which removes b, so b0 never appears.
TEST(Event, ReentrantInvokeFollowsTheSameRules) {
    Event<int> event;
    std::vector<std::string> calls;
    Subscription b;
    auto a = event.Subscribe([&](int depth) {
        calls.push_back("a" + std::to_string(depth));
        if (depth == 0) {
            event.Invoke(1);  // b still runs in the nested dispatch
            b.Unsubscribe();  // and is skipped by the outer one
        }
    });
    b = event.Subscribe([&](int depth) { calls.push_back("b" + std::to_string(depth)); });
    event.Invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"a0", "a1", "b1"}));
}

TEST(Event, DroppingTheSubscriptionUnsubscribesAndMovingKeepsIt) {
    Event<> event;
    int calls = 0;
    Subscription kept;
    {
        Subscription s = event.Subscribe([&] { ++calls; });
        kept = std::move(s);  // the moved-from token no longer owns the handler
    }
    // The scope above has already destroyed s. The count of 1 shows that destroying a moved-from
    // token leaves the handler connected.
    event.Invoke();
    EXPECT_EQ(calls, 1);
    kept = Subscription();  // assigning over it drops the handler
    event.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.HandlerCount(), 0u);
}

TEST(Event, SubscriptionOutlivingItsEventIsHarmless) {
    Subscription s;
    {
        Event<> event;
        s = event.Subscribe([] {});
        EXPECT_TRUE(s.Active());
    }
    // The token has to notice that its event is gone, and the Unsubscribe that follows must do
    // nothing rather than reach into the destroyed event.
    EXPECT_FALSE(s.Active());
    s.Unsubscribe();
}

TEST(Event, HandlerMayDestroyTheEvent) {
    auto event = std::make_unique<Event<>>();
    int after = 0;
    // Invoke is still on the stack when this handler destroys the event, so after each handler it
    // must not touch the event's members or go on to b without knowing that the event still
    // exists.
    auto a = event->Subscribe([&] { event.reset(); });
    auto b = event->Subscribe([&] { ++after; });
    event->Invoke();
    EXPECT_EQ(event, nullptr);
    EXPECT_EQ(after, 0);  // its handlers went with it
}

TEST(Event, UnsubscribeAcceptsOnlyItsOwnSubscriptions) {
    Event<> one;
    Event<> two;
    auto s = one.Subscribe([] {});
    // A token from another event is refused and stays valid, which is why the next call still
    // succeeds. The third call returns false because the handler is already removed.
    EXPECT_FALSE(two.Unsubscribe(s));
    EXPECT_TRUE(one.Unsubscribe(s));
    EXPECT_FALSE(one.Unsubscribe(s));
    EXPECT_EQ(one.HandlerCount(), 0u);
}

TEST(Event, ClearDuringDispatchStopsTheRemainingHandlers) {
    Event<> event;
    int later = 0;
    auto a = event.Subscribe([&] { event.Clear(); });
    auto b = event.Subscribe([&] { ++later; });
    // The first Invoke must stop after a, and the second finds an empty list, so b never runs in
    // either.
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(later, 0);
    EXPECT_EQ(event.HandlerCount(), 0u);
    EXPECT_FALSE(b.Active());
}

TEST(Event, InvokeDoesNotAllocate) {
    Event<int> event;
    int sum = 0;
    // The tokens must be kept, since dropping one would unsubscribe its handler and lower the sum.
    std::vector<Subscription> subs;
    for (int i = 0; i < 8; ++i) {
        subs.push_back(event.Subscribe([&sum](int v) { sum += v; }));
    }
    auto reentrant = event.Subscribe([&](int v) {
        // The nested call passes 2, so this condition fails there and the recursion stops at one
        // level.
        if (v == 1) {
            event.Invoke(2);
        }
    });
    // Counting begins once all subscribing is done, so only dispatch is measured, nested dispatch
    // included.
    testsupport::CountAllocations allocations;
    for (int i = 0; i < 100; ++i) {
        event.Invoke(1);
    }
    EXPECT_EQ(allocations.Count(), 0);
    // Each pass adds 8 * 1 from the outer call and 8 * 2 from the nested one, which makes 24, or
    // 2400 over 100 passes.
    EXPECT_EQ(sum, 100 * 8 * 3);
}

}  // namespace
}  // namespace engine
