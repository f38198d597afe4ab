/*
 * Sends focus and pause changes to the service through the engine and counts how often it reports
 * going offline and coming back. Leaving an app can raise both signals, so the tests require that
 * one trip gives one event in each direction, and that creation itself raises the online event.
 */
#include "game/Scripts/Services/Offline/OfflineService.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <string>

using namespace fendrel;

namespace {

// Events: f = focus lost, F = focus gained, p = paused, P = resumed.
struct TripCase {
    std::string events;
    int goOffline;
    int returnOnline;  // not counting the one raised at creation
};

class OfflineTrips : public ::testing::TestWithParam<TripCase> {};

TEST_P(OfflineTrips, OneEdgePerTrip) {
    const TripCase& param = GetParam();
    engine::Engine engine;
    auto& service = engine::GameObject::Create("offline").AddComponent<OfflineService>();
    ASSERT_TRUE(service.IsOnline());  // created online
    int offline = 0;
    int online = 0;
    // Subscribed after creation, so the event raised then is not counted. The handles are kept
    // because the subscriptions must last through the loop.
    engine::Subscription a = service.GoOffline().Subscribe([&] { ++offline; });
    engine::Subscription b = service.ReturnOnline().Subscribe([&] { ++online; });

    // In "fpPFfp" the first fp gives one offline event, PF one return and the second fp another
    // offline event: 2 and 1.
    for (char e : param.events) {
        switch (e) {
            case 'f':
                engine.SendApplicationFocus(false);
                break;
            case 'F':
                engine.SendApplicationFocus(true);
                break;
            case 'p':
                engine.SendApplicationPause(true);
                break;
            case 'P':
                engine.SendApplicationPause(false);
                break;
        }
    }
    EXPECT_EQ(offline, param.goOffline);
    EXPECT_EQ(online, param.returnOnline);
}

INSTANTIATE_TEST_SUITE_P(Table, OfflineTrips,
                         ::testing::Values(TripCase{"fp", 1, 0},  // focus loss then pause: one trip
                                           TripCase{"p", 1, 0},
                                           TripCase{"fpPF", 1, 1},      // back again: one return
                                           TripCase{"PF", 0, 0},        // already online
                                           TripCase{"fpPFfp", 2, 1}));  // a second trip

TEST(OfflineService, RaisesReturnOnlineWhenCreated) {
    engine::Engine engine;
    // Created inactive to leave room for subscribing before activation raises the event.
    engine::GameObject& go = engine::GameObject::Create("offline", nullptr, false);
    auto& service = go.AddComponent<OfflineService>();
    int online = 0;
    engine::Subscription s = service.ReturnOnline().Subscribe([&] { ++online; });
    go.SetActive(true);
    EXPECT_EQ(online, 1);
}

}  // namespace
