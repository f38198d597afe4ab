/*
 * Checks how coroutines run under the engine's frame loop, first as routines started by a
 * component, then as tasks that can run without one. Time moves only when a test calls Frame with
 * a fixed step, so it is known on which frame a wait should end. Code up to the first suspension
 * runs inside the starting call, and the rest is resumed by a later Frame or ended by a stop, a
 * cancellation or engine teardown. The tests build the engine before starting a coroutine that
 * waits on it, and a log capture before the step that should or should not log.
 */
#include "engine/async/Scheduler.h"
#include "engine/async/Task.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr float kDt = 1.f / 60.f;

class Host : public Component {
public:
    std::vector<std::string> steps;
};

// The routine keeps a reference to the host and not a copy, so the host has to outlive the steps
// that write to it.
Routine Steps(Host& h) {
    h.steps.push_back("first");
    co_await NextFrame{};
    h.steps.push_back("second");
    co_await WaitForSeconds{0.1f};
    h.steps.push_back("third");
}

TEST(Routines, FirstStepRunsInsideStartThenOnePerFrame) {
    Engine engine;
    auto& h = GameObject::Create("h").AddComponent<Host>();
    RoutineHandle r = h.StartRoutine(Steps(h));
    EXPECT_EQ(h.steps, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(engine.GetScheduler().IsRunning(r));
    // This frame runs the second step, which begins the 0.1 s wait. The five frames below add 5/60
    // s, about 0.083, and the sixth reaches 6/60 s, so the third step runs on the seventh frame
    // overall.
    engine.Frame(kDt);
    EXPECT_EQ(h.steps.size(), 2u);
    for (int i = 0; i < 5; ++i) {
        engine.Frame(kDt);  // 5/60 s < 0.1 s
    }
    EXPECT_EQ(h.steps.size(), 2u);
    engine.Frame(kDt);
    EXPECT_EQ(h.steps.size(), 3u);
    EXPECT_FALSE(engine.GetScheduler().IsRunning(r));
}

Routine Forever(int& ticks) {
    while (true) {
        ++ticks;
        co_await NextFrame{};
    }
}

TEST(Routines, StopOnDeactivationButNotOnComponentDisable) {
    Engine engine;
    GameObject& go = GameObject::Create("h");
    auto& h = go.AddComponent<Host>();
    int ticks = 0;
    h.StartRoutine(Forever(ticks));
    engine.Frame(kDt);
    h.SetEnabled(false);
    engine.Frame(kDt);
    // One tick came from StartRoutine, one from the first frame and one from the frame with the
    // component disabled.
    EXPECT_EQ(ticks, 3) << "a disabled component keeps its routines";
    go.SetActive(false);
    engine.Frame(kDt);
    // Reactivating the object must not revive the routine. The frame after it would raise ticks to
    // 4 if the routine had only been paused.
    go.SetActive(true);
    engine.Frame(kDt);
    EXPECT_EQ(ticks, 3) << "deactivation stopped the routine for good";
    EXPECT_EQ(engine.GetScheduler().RunningRoutineCount(), 0u);
}

TEST(Routines, StartOnInactiveObjectLogsAndStartsNothing) {
    Engine engine;
    LogCapture log;
    auto& h = GameObject::Create("h", nullptr, false).AddComponent<Host>();
    int ticks = 0;
    // Calling Forever only creates the routine; its body begins when StartRoutine accepts it. That
    // is why ticks stays 0 here although the increment comes before the first await.
    RoutineHandle r = h.StartRoutine(Forever(ticks));
    EXPECT_TRUE(r.Empty());
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "inactive"));
}

Routine Inner(std::vector<std::string>& out) {
    out.push_back("inner-start");
    co_await NextFrame{};
    out.push_back("inner-end");
}

Routine Outer(std::vector<std::string>& out) {
    out.push_back("outer-start");
    // The inner routine starts at once, inside this await, so both start entries appear before any
    // frame has run. When it ends, the outer one goes on in the same frame and does not wait for
    // another.
    co_await Inner(out);
    out.push_back("outer-end");
}

TEST(Routines, NestedRoutineResumesItsCaller) {
    Engine engine;
    auto& h = GameObject::Create("h").AddComponent<Host>();
    h.StartRoutine(Outer(h.steps));
    EXPECT_EQ(h.steps, (std::vector<std::string>{"outer-start", "inner-start"}));
    engine.Frame(kDt);
    EXPECT_EQ(h.steps, (std::vector<std::string>{"outer-start", "inner-start", "inner-end", "outer-end"}));
}

TEST(Routines, DestroyingTheOwnerEndsNestedRoutinesWithoutLeaks) {
    Engine engine;
    GameObject& go = GameObject::Create("h");
    auto& h = go.AddComponent<Host>();
    // The journal is a local and not the host's own vector, because the host is destroyed before
    // the entries are checked.
    std::vector<std::string> out;
    h.StartRoutine(Outer(out));
    // Destroy only marks the object, and the flush carries it out. The frame after that gives a
    // surviving routine the chance to resume, which would show as an inner-end entry.
    Destroy(go);
    engine.FlushDestroys();  // what the end of the frame does
    engine.Frame(kDt);
    EXPECT_EQ(out, (std::vector<std::string>{"outer-start", "inner-start"}));
    EXPECT_EQ(engine.GetScheduler().RunningRoutineCount(), 0u);
}

Routine Throws() {
    // Suspending first moves the throw out of StartRoutine and into a frame. Frame must then
    // return normally, with the exception turned into a logged error.
    co_await NextFrame{};
    throw std::runtime_error("routine broke");
}

TEST(Routines, ExceptionEndsTheRoutineWithAnError) {
    Engine engine;
    LogCapture log;
    auto& h = GameObject::Create("h").AddComponent<Host>();
    h.StartRoutine(Throws());
    engine.Frame(kDt);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "routine broke"));
    EXPECT_EQ(engine.GetScheduler().RunningRoutineCount(), 0u);
}

Routine StopsItself(Host& h, int& ticks) {
    ++ticks;
    co_await NextFrame{};
    ++ticks;
    h.StopAllRoutines();  // takes effect when this step suspends
    co_await NextFrame{};
    ++ticks;
}

TEST(Routines, StopFromInsideItsOwnStep) {
    Engine engine;
    auto& h = GameObject::Create("h").AddComponent<Host>();
    int ticks = 0;
    h.StartRoutine(StopsItself(h, ticks));
    engine.Frame(kDt);
    // The first frame raises ticks to 2 and asks for the stop from within the running step. This
    // second frame would raise it to 3 if the routine were still scheduled.
    engine.Frame(kDt);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(engine.GetScheduler().RunningRoutineCount(), 0u);
}

// ---- tasks ---------------------------------------------------------------------------------

Task<int> DelayedValue(int value, int ms, TimeKind kind, CancellationToken token = {}) {
    // A cancelled token makes this await throw, so the value below is then not returned.
    co_await Tasks::Delay(ms, kind, token);
    co_return value;
}

TEST(Tasks, EagerUntilFirstSuspensionThenResumesInTasksPhase) {
    Engine engine;
    bool started = false;
    auto body = [&]() -> Task<> {
        started = true;
        co_await Tasks::NextFrame();
    };
    Task<> t = body();
    EXPECT_TRUE(started);
    EXPECT_FALSE(t.IsCompleted());
    engine.Frame(kDt);
    EXPECT_TRUE(t.IsCompleted());
}

TEST(Tasks, ScaledDelayStopsAtTimeScaleZeroRealtimeDoesNot) {
    Engine engine;
    Task<int> scaled = DelayedValue(1, 100, TimeKind::Scaled);
    Task<int> real = DelayedValue(2, 100, TimeKind::Realtime);
    // Both delays are already running here, since tasks start when called. Ten frames come to
    // about 167 ms of real time, more than the 100 ms asked for, while scaled time stands still.
    Time::SetTimeScale(0.f);
    for (int i = 0; i < 10; ++i) {
        engine.Frame(kDt);
    }
    EXPECT_TRUE(real.IsCompleted());
    EXPECT_EQ(real.Result(), 2);
    EXPECT_FALSE(scaled.IsCompleted());
}

TEST(Tasks, CancellingAWaitingTaskThrowsAtTheAwaitAndNeverResumesTheRest) {
    Engine engine;
    CancellationTokenSource cts;
    bool ranAfter = false;
    bool sawCancel = false;
    // The coroutine reaches its captures through the lambda object, so the lambda is kept in a
    // local that lives as long as the suspended task.
    auto body = [&]() -> Task<> {
        try {
            co_await Tasks::Delay(1000, TimeKind::Scaled, cts.Token());
            ranAfter = true;
        } catch (const OperationCanceled&) {
            sawCancel = true;
        }
    };
    Task<> t = body();
    engine.Frame(kDt);
    // Only about 17 ms of the 1000 ms have passed, so nothing but the cancellation can complete
    // the task. The frame after it gives the task its turn, and the wait must also be gone from
    // the scheduler.
    cts.Cancel();
    engine.Frame(kDt);
    EXPECT_TRUE(t.IsCompleted());
    EXPECT_TRUE(sawCancel);
    EXPECT_FALSE(ranAfter);
    EXPECT_EQ(engine.GetScheduler().PendingTaskWaitCount(), 0u);
}

TEST(Tasks, ExceptionReachesTheAwaiter) {
    Engine engine;
    auto failing = []() -> Task<int> {
        // The task is suspended when the awaiter reaches it, so the exception has to be stored and
        // rethrown at the outer await. One frame is enough for both the failure and the catch.
        co_await Tasks::NextFrame();
        throw std::runtime_error("load failed");
    };
    std::string caught;
    auto outer = [&]() -> Task<> {
        try {
            co_await failing();
        } catch (const std::runtime_error& e) {
            caught = e.what();
        }
    };
    Task<> t = outer();
    engine.Frame(kDt);
    EXPECT_EQ(caught, "load failed");
}

class Owner : public Component {
public:
    int continued = 0;
    Task<> Work() {
        // The owner's token ends this wait when the component is destroyed. Without it the task
        // would resume after the delay and increment a counter in freed memory.
        co_await Tasks::Delay(100, TimeKind::Scaled, DestroyCancellationToken());
        ++continued;
    }
};

TEST(Tasks, ContinuationOfADestroyedOwnerNeverRuns) {
    Engine engine;
    LogCapture log;
    GameObject& go = GameObject::Create("o");
    auto& owner = go.AddComponent<Owner>();
    int* continued = &owner.continued;
    owner.Work().Forget();
    Destroy(go);
    // Twenty frames are about 333 ms, well past the 100 ms delay, so a wait that had survived the
    // owner would have fired by now.
    for (int i = 0; i < 20; ++i) {
        engine.Frame(kDt);
    }
    (void)continued;  // the owner's memory is gone; the task must not have touched it
    EXPECT_EQ(engine.GetScheduler().PendingTaskWaitCount(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "cancellation ends a task quietly";
}

// The opposite of the quiet cancellation above: a real exception in a task nobody awaits must
// still reach the log.
TEST(Tasks, ForgottenFailureIsLogged) {
    Engine engine;
    LogCapture log;
    auto failing = []() -> Task<> {
        co_await Tasks::NextFrame();
        throw std::runtime_error("nobody listened");
    };
    failing().Forget();
    engine.Frame(kDt);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "nobody listened"));
}

TEST(Tasks, CompletionSourceResumesAwaiterAndCompletedSourceIsInline) {
    Engine engine;
    TaskCompletionSource<int> tcs;
    int got = 0;
    auto wait = [&]() -> Task<> { got = co_await tcs.GetTask(); };
    Task<> t = wait();
    // Setting the result only marks the source as done. The waiting coroutine does not run inside
    // this call, so the setter's caller is not re-entered.
    tcs.TrySetResult(42);
    EXPECT_EQ(got, 0) << "the awaiting side resumes in the tasks phase";
    engine.Frame(kDt);
    EXPECT_EQ(got, 42);
    // A task taken from a source that already has its result is complete at once and needs no
    // frame.
    Task<int> inline_ = tcs.GetTask();
    EXPECT_TRUE(inline_.IsCompleted());
    EXPECT_EQ(inline_.Result(), 42);
}

TEST(Tasks, WhenAllAndWaitUntil) {
    Engine engine;
    bool flag = false;
    std::vector<Task<>> parts;
    parts.push_back([]() -> Task<> { co_await Tasks::Delay(50); }());
    parts.push_back([&]() -> Task<> { co_await Tasks::WaitUntil([&] { return flag; }); }());
    Task<> all = Tasks::WhenAll(std::move(parts));
    // Ten frames are about 167 ms, so the 50 ms part is finished and only the flag holds the whole
    // back. After the flag is set, a single frame has to cover both the condition and the combined
    // task.
    for (int i = 0; i < 10; ++i) {
        engine.Frame(kDt);
    }
    EXPECT_FALSE(all.IsCompleted());
    flag = true;
    engine.Frame(kDt);
    EXPECT_TRUE(all.IsCompleted());
}

TEST(Tasks, EngineTeardownCancelsPendingWaits) {
    bool sawCancel = false;
    {
        Engine engine;
        auto body = [&]() -> Task<> {
            try {
                // The wait is 100 s long and no frame is run, so only the engine's destruction can
                // end it.
                co_await Tasks::Delay(100000);
            } catch (const OperationCanceled&) {
                sawCancel = true;
            }
        };
        body().Forget();
    }
    EXPECT_TRUE(sawCancel);
}

TEST(Tasks, LinkedSourceCancelsWithEitherParent) {
    CancellationTokenSource a;
    CancellationTokenSource b;
    CancellationTokenSource linked = CancellationTokenSource::CreateLinkedTokenSource(a.Token(), b.Token());
    int calls = 0;
    auto reg = linked.Token().Register([&] { ++calls; });
    // No engine exists in this test: the callback runs inside Cancel, so calls is 1 straight after
    // it. Cancellation passes from a parent to the linked source, but not across to the other
    // parent.
    b.Cancel();
    EXPECT_TRUE(linked.IsCancellationRequested());
    EXPECT_FALSE(a.IsCancellationRequested());
    EXPECT_EQ(calls, 1);
}

}  // namespace

namespace {

TEST(Tasks, AwaitedSynchronousFailureIsNotReportedTwice) {
    engine::Engine engine;
    engine::LogCapture log;
    auto failsAtOnce = []() -> engine::Task<> {
        // The failure happens before the caller reaches its await, when nobody is listening yet.
        // It must be kept for the awaiter and not logged as unhandled.
        throw std::runtime_error("handled by the caller");
        // Never reached, but it makes the lambda a coroutine. Without it the exception would leave
        // the call directly and not be stored in the task.
        co_return;
    };
    bool caught = false;
    auto outer = [&]() -> engine::Task<> {
        try {
            co_await failsAtOnce();
        } catch (const std::runtime_error&) {
            caught = true;
        }
    };
    outer().Forget();
    engine.Frame(1.f / 60.f);
    EXPECT_TRUE(caught);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
