/*
 * Pins down what one call of Engine::Frame does: the order of its phases, how many fixed steps it
 * takes and how the clocks advance. A spy component and a spy system write into one shared
 * journal, which shows how component callbacks fall between the engine's phases. The other tests
 * count steps or read the clocks after frames of a chosen length. A spy component needs its
 * journal set before the first frame, because its callbacks write to it unchecked.
 */
#include "engine/async/Routine.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

class PhaseSpy : public Component {
public:
    Journal* journal = nullptr;
    int fixedSteps = 0;

    // Waits before it writes, so the step that runs inside Start leaves no entry. From then on it
    // adds one entry per frame.
    Routine WaitAFrame() {
        while (true) {
            co_await NextFrame{};
            journal->push_back("Routine");
        }
    }

protected:
    void Start() override { StartRoutine(WaitAFrame()); }
    void FixedUpdate() override {
        ++fixedSteps;
        journal->push_back("FixedUpdate");
    }
    void Update() override { journal->push_back("Update"); }
    void LateUpdate() override { journal->push_back("LateUpdate"); }
};

class SystemSpy : public IEngineSystem {
public:
    explicit SystemSpy(Journal& j) : _journal(j) {}
    void OnPhase(EnginePhase phase) override {
        static const char* names[] = {"PlatformEvents",  "Input",  "FixedAfterUpdate",
                                      "AfterFixedSteps", "Tasks",  "Routines",
                                      "Tweens",          "Render", "EndOfFrame"};
        // The phase's integer value is the index, so the names must stay in the enum's order. A
        // phase added to the enum needs an entry here, or later names shift or the index runs past
        // the end.
        _journal.push_back(names[static_cast<int>(phase)]);
    }

private:
    Journal& _journal;
};

TEST(FrameLoop, PhasesRunInOrder) {
    Journal j;
    Engine engine;
    SystemSpy spy(j);
    for (auto p : {EnginePhase::PlatformEvents, EnginePhase::Input, EnginePhase::FixedAfterUpdate,
                   EnginePhase::AfterFixedSteps, EnginePhase::Tasks, EnginePhase::Routines,
                   EnginePhase::Tweens, EnginePhase::Render, EnginePhase::EndOfFrame}) {
        engine.RegisterSystem(p, &spy);
    }
    GameObject::Create("a").AddComponent<PhaseSpy>().journal = &j;
    engine.Frame(0.02f);  // Start runs here; its routine waits for the next frame
    j.clear();
    engine.Frame(0.02f);
    // Routine comes before Routines: the scheduler resumes its routines first and then calls the
    // systems registered for that phase. Update falls between the fixed steps and the tasks,
    // LateUpdate between tweens and rendering. A frame of 0.02 s holds exactly one fixed step.
    EXPECT_EQ(
        j, (Journal{"PlatformEvents", "Input", "FixedUpdate", "FixedAfterUpdate", "AfterFixedSteps", "Update",
                    "Tasks", "Routine", "Routines", "Tweens", "LateUpdate", "Render", "EndOfFrame"}));
    // The spy is declared after the engine and is destroyed before it, so it is unregistered here
    // to leave no pointer to a dead object.
    engine.UnregisterSystem(&spy);
}

struct FixedCase {
    float dt;
    int frames;
    float timeScale;
    int expectedSteps;
};

class FixedSteps : public ::testing::TestWithParam<FixedCase> {};

// The expected count is the capped and scaled time divided by a step of 0.02 s. Sixty frames of
// 1/60 s at half speed give 0.5 s, hence 25 steps. Three frames of 1 s are each cut to 1/3 s,
// which gives 1 s and 50 steps.
TEST_P(FixedSteps, CountsStepsForTheScaledTime) {
    auto [dt, frames, timeScale, expected] = GetParam();
    Journal j;
    Engine engine;
    auto& spy = GameObject::Create("a").AddComponent<PhaseSpy>();
    spy.journal = &j;
    Time::SetTimeScale(timeScale);
    for (int i = 0; i < frames; ++i) {
        engine.Frame(dt);
    }
    EXPECT_EQ(spy.fixedSteps, expected);
}

INSTANTIATE_TEST_SUITE_P(Table, FixedSteps,
                         ::testing::Values(FixedCase{1.f / 60, 60, 1.f, 50},   // 1 s of 60 fps
                                           FixedCase{0.02f, 50, 1.f, 50},      // one step a frame
                                           FixedCase{0.05f, 20, 1.f, 50},      // 2 or 3 steps a frame
                                           FixedCase{1.f / 60, 60, 0.5f, 25},  // half speed
                                           FixedCase{1.f / 60, 60, 0.f, 0},    // paused: no steps
                                           FixedCase{1.f, 3, 1.f, 50}));       // capped at maximumDeltaTime

TEST(FrameLoop, DeltaTimeIsCappedAndScaledButUnscaledIsNot) {
    Engine engine;
    Time::SetTimeScale(0.5f);
    engine.Frame(1.f);
    // The cap comes before the scale: 1 s is cut to 1/3 and then halved to 1/6. The other order
    // would give 0.5, then 1/3. The unscaled and realtime clocks keep the full second.
    EXPECT_FLOAT_EQ(Time::DeltaTime(), (1.f / 3.f) * 0.5f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.f);
    EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartup(), 1.0);
}

class RealtimeWaiter : public Component {
public:
    bool scaledDone = false;
    bool realDone = false;
    Routine Scaled() {
        co_await WaitForSeconds{0.5f};
        scaledDone = true;
    }
    Routine Real() {
        co_await WaitForSecondsRealtime{0.5f};
        realDone = true;
    }
};

TEST(FrameLoop, RealtimeWaitsAdvanceWhilePaused) {
    Engine engine;
    auto& w = GameObject::Create("a").AddComponent<RealtimeWaiter>();
    w.StartRoutine(w.Scaled());
    w.StartRoutine(w.Real());
    // The scale is set after both waits have begun, so it must act on waits already running. The
    // 60 frames are 1 s of real time, twice what the realtime wait needs.
    Time::SetTimeScale(0.f);
    for (int i = 0; i < 60; ++i) {
        engine.Frame(1.f / 60);
    }
    EXPECT_TRUE(w.realDone);
    EXPECT_FALSE(w.scaledDone);
    Time::SetTimeScale(1.f);
    // Thirty frames would be exactly 0.5 s, and one more leaves room for rounding in the summed
    // float steps. The scaled wait needs the full half second here, as it gained nothing while
    // paused.
    for (int i = 0; i < 31; ++i) {
        engine.Frame(1.f / 60);
    }
    EXPECT_TRUE(w.scaledDone);
}

}  // namespace
