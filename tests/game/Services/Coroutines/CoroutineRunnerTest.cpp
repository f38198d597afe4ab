/*
 * Steps endless counting coroutines through a real engine and compares how often each one ran
 * after it was stopped by handle, stopped by name or left on a destroyed host. The fixture hands
 * the runner the engine's scheduler before any test starts a routine.
 */
#include "game/Scripts/Services/Coroutines/CoroutineRunner.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

using namespace fendrel;

namespace {

// The increment comes before the first suspension, so a start alone brings the counter to 1 and
// each later frame adds one.
engine::Routine Count(int& ticks) {
    while (true) {
        ++ticks;
        co_await engine::NextFrame{};
    }
}

class CoroutineRunnerFixture : public ::testing::Test {
protected:
    // Declared first so that it exists before the host is created and outlives the members below.
    engine::Engine engine;
    engine::GameObject& host = engine::GameObject::Create("runner");
    CoroutineRunner& runner = Injected(host.AddComponent<CoroutineRunner>());
    int a = 0, b = 0, c = 0;

    CoroutineRunner& Injected(CoroutineRunner& made) {
        made.Construct(&engine.GetScheduler());
        return made;
    }
};

TEST_F(CoroutineRunnerFixture, RunsTheFirstStepInsideTheStartThenOncePerFrame) {
    engine::RoutineHandle handle = runner.StartCoroutine(Count(a));
    EXPECT_EQ(a, 1);
    engine.Frame(0.02f);
    EXPECT_EQ(a, 2);
    runner.StopCoroutine(handle);
    EXPECT_TRUE(handle.Empty());
    engine.Frame(0.02f);
    EXPECT_EQ(a, 2);
}

TEST_F(CoroutineRunnerFixture, StopByNameEndsEveryRoutineOfThatNameOnly) {
    runner.StartCoroutine("tick", Count(a));
    runner.StartCoroutine("tick", Count(b));
    runner.StartCoroutine("other", Count(c));
    runner.StopCoroutine("tick");
    engine.Frame(0.02f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 2);
    runner.StopCoroutine("nothing by that name");
    engine.Frame(0.02f);
    EXPECT_EQ(c, 3);
}

TEST_F(CoroutineRunnerFixture, RoutinesEndWithTheRunner) {
    runner.StartCoroutine(Count(a));
    engine::Destroy(host);
    engine.Frame(0.02f);  // the runner goes at the end of this frame
    EXPECT_EQ(a, 2);
    engine.Frame(0.02f);
    EXPECT_EQ(a, 2);
}

}  // namespace
