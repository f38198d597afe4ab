/*
 * Tests a state machine that ticks itself through a coroutine on a runner component. Run starts
 * the routine and does the first tick before it returns; after that each engine frame gives one
 * tick. The tests follow the running flag, the tick counts and the number of live routines when
 * the machine is stopped or destroyed, and when its runner is destroyed or inactive.
 */
#include "game/Scripts/Utilities/StateMachines/SelfRunningStateMachine.h"

#include "engine/async/Scheduler.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/Scripts/Services/Coroutines/CoroutineRunner.h"

#include <gtest/gtest.h>

using namespace fendrel;

namespace {

constexpr float kDt = 1.f / 60.f;

class CountingState : public IState {
public:
    int enters = 0, updates = 0, exits = 0;
    void Enter() override { ++enters; }
    void Update() override { ++updates; }
    void Exit() override { ++exits; }
};
// Two classes rather than two objects of one, because transitions are kept per state class.
class First final : public CountingState {};
class Second final : public CountingState {};

class SelfRunningFixture : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the machine goes first, while the states, the
    // runner and the engine it refers to still exist.
    engine::Engine engine;
    engine::GameObject& runnerObject = engine::GameObject::Create("runner");
    CoroutineRunner& runner = runnerObject.AddComponent<CoroutineRunner>();
    First first;
    Second second;
    SelfRunningStateMachine machine{runner};

    size_t Routines() { return engine.GetScheduler().RunningRoutineCount(); }
};

TEST_F(SelfRunningFixture, FirstTickAndItsTransitionHappenInsideRun) {
    machine.AddTransition(first, second, [] { return true; });
    machine.SetState(first);
    // In this one call first is updated, the condition holds, first exits and second is entered.
    // The update of second waits for the next tick.
    machine.Run();
    EXPECT_EQ(first.updates, 1);
    EXPECT_EQ(first.exits, 1);
    EXPECT_EQ(machine.CurrentState(), &second);
    EXPECT_EQ(second.updates, 0);
    EXPECT_TRUE(machine.IsRunning());
}

TEST_F(SelfRunningFixture, TicksOncePerFrame) {
    machine.SetState(first);
    machine.Run();
    for (int i = 0; i < 3; ++i) {
        engine.Frame(kDt);
    }
    EXPECT_EQ(first.updates, 4);  // the one inside Run, then one a frame
}

TEST_F(SelfRunningFixture, RunTwiceStartsOneRoutine) {
    machine.SetState(first);
    // Compared as a difference, so that routines already running do not matter.
    const size_t before = Routines();
    machine.Run();
    // The second call finds the machine running and does nothing: no second routine and no extra
    // tick.
    machine.Run();
    EXPECT_EQ(Routines(), before + 1);
    EXPECT_EQ(first.updates, 1);
    engine.Frame(kDt);
    EXPECT_EQ(first.updates, 2);
}

TEST_F(SelfRunningFixture, StopBeforeRunDoesNothing) {
    machine.SetState(first);
    machine.Stop();
    EXPECT_FALSE(machine.IsRunning());
    machine.Run();
    EXPECT_TRUE(machine.IsRunning());
}

TEST_F(SelfRunningFixture, StopEndsTickingWithoutExitingAndRunStartsAfresh) {
    machine.SetState(first);
    machine.Run();
    machine.Stop();
    EXPECT_FALSE(machine.IsRunning());
    engine.Frame(kDt);
    EXPECT_EQ(first.updates, 1);
    // Stop ends the ticking but is no state change, so first stays current and is not exited.
    EXPECT_EQ(first.exits, 0);
    EXPECT_EQ(machine.CurrentState(), &first);

    machine.Run();  // a fresh routine on the same current state, first tick inside Run again
    EXPECT_EQ(first.updates, 2);
    engine.Frame(kDt);
    EXPECT_EQ(first.updates, 3);
}

TEST_F(SelfRunningFixture, StopWithADestroyedRunnerOnlyClearsTheFlag) {
    machine.SetState(first);
    machine.Run();
    engine::Destroy(runnerObject);
    engine.Frame(kDt);  // the runner goes at the end of this frame, and its routine with it
    // Destruction waits for the end of the frame, so first may still have been updated during it;
    // the count is taken only now.
    const int updates = first.updates;
    engine.Frame(kDt);
    EXPECT_EQ(first.updates, updates);
    // The routine vanished with its runner without telling the machine, so the flag stays set
    // until Stop is called.
    EXPECT_TRUE(machine.IsRunning());
    machine.Stop();
    EXPECT_FALSE(machine.IsRunning());
}

TEST_F(SelfRunningFixture, RunOnAnInactiveRunnerTicksNothing) {
    machine.SetState(first);
    runnerObject.SetActive(false);
    machine.Run();
    // No routine could start, so the flag must stay clear; if it were set, the Run after
    // activation would be taken for a repeat and ignored.
    EXPECT_FALSE(machine.IsRunning());
    EXPECT_EQ(first.updates, 0);
    runnerObject.SetActive(true);
    machine.Run();
    EXPECT_TRUE(machine.IsRunning());
    EXPECT_EQ(first.updates, 1);
}

TEST(SelfRunningStateMachine, DestroyedMachineNoLongerTicksOnTheRunner) {
    engine::Engine engine;
    auto& runner = engine::GameObject::Create("runner").AddComponent<CoroutineRunner>();
    First first;
    {
        // The inner block destroys the machine while its runner lives on, so the machine itself
        // has to end its routine.
        SelfRunningStateMachine machine(runner);
        machine.SetState(first);
        machine.Run();
    }
    engine.Frame(kDt);  // would tick a machine that is gone
    EXPECT_EQ(first.updates, 1);
    EXPECT_EQ(engine.GetScheduler().RunningRoutineCount(), 0u);
}

}  // namespace
