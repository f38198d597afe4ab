/*
 * Checks that a SignalBus delivers a signal only after its type has been declared, and that
 * subscriptions follow the same token rules as events. Firing or subscribing without a declaration
 * is reported through the log instead of an exception. The last test covers sharing a bus between
 * a parent and a child container.
 */
#include "engine/core/Log.h"
#include "engine/di/SignalBus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

struct StartLevelSignal {};
struct ScoreSignal {
    int points = 0;
};

TEST(SignalBus, DeclaredSignalReachesSubscribersInOrder) {
    SignalBus bus;
    bus.DeclareSignal<ScoreSignal>();
    std::vector<std::string> calls;
    auto a = bus.Subscribe<ScoreSignal>(
        [&](const ScoreSignal& s) { calls.push_back("a" + std::to_string(s.points)); });
    // A handler may leave out the signal parameter, and it still keeps its place in the order.
    auto b = bus.Subscribe<ScoreSignal>([&] { calls.push_back("b"); });
    bus.Fire(ScoreSignal{5});
    // Fires a default-constructed signal, so points is 0 and the first handler logs a0.
    bus.Fire<ScoreSignal>();
    EXPECT_EQ(calls, (std::vector<std::string>{"a5", "b", "a0", "b"}));
}

TEST(SignalBus, UndeclaredSignalIsAnErrorInTheLogNotACrash) {
    SignalBus bus;
    LogCapture log;
    bus.Fire<StartLevelSignal>();
    // The message holds the fully qualified type name, so moving or renaming the struct changes
    // the expected text.
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Fired undeclared signal engine::(anonymous namespace)::StartLevelSignal"));
    int calls = 0;
    Subscription s = bus.Subscribe<StartLevelSignal>([&] { ++calls; });
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Subscribed to undeclared signal"));
    EXPECT_FALSE(s.Active());
    // Declaring the type later does not revive the earlier subscription, which was handed back
    // inactive.
    bus.DeclareSignal<StartLevelSignal>();
    bus.Fire<StartLevelSignal>();
    EXPECT_EQ(calls, 0);
}

TEST(SignalBus, TryUnsubscribeRemovesOnceAndOnlyForItsSignal) {
    SignalBus bus;
    bus.DeclareSignal<StartLevelSignal>();
    bus.DeclareSignal<ScoreSignal>();
    int calls = 0;
    Subscription s = bus.Subscribe<StartLevelSignal>([&] { ++calls; });
    // The signal type must match the one subscribed to. A mismatch returns false and leaves the
    // token usable, so the next call succeeds.
    EXPECT_FALSE(bus.TryUnsubscribe<ScoreSignal>(s));
    EXPECT_TRUE(bus.TryUnsubscribe<StartLevelSignal>(s));
    EXPECT_FALSE(bus.TryUnsubscribe<StartLevelSignal>(s));
    bus.Fire<StartLevelSignal>();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(bus.SubscriberCount<StartLevelSignal>(), 0u);
}

TEST(SignalBus, DroppedSubscriptionUnsubscribes) {
    SignalBus bus;
    bus.DeclareSignal<StartLevelSignal>();
    int calls = 0;
    {
        auto s = bus.Subscribe<StartLevelSignal>([&] { ++calls; });
    }
    bus.Fire<StartLevelSignal>();
    EXPECT_EQ(calls, 0);
}

TEST(SignalBus, InstallBindsOneBusPerContainer) {
    Container project;
    SignalBus::Install(project);
    Container scene(&project);
    // Only the project has a bus installed. The scene finds it through its parent and must get
    // that same object, not a bus of its own.
    EXPECT_EQ(&scene.Resolve<SignalBus>(), &project.Resolve<SignalBus>());
}

}  // namespace
}  // namespace engine
