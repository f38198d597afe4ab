// Particle systems simulated headless on the engine's virtual clock.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

// Steps particle systems with a fixed frame time and checks counts, states and positions. Make()
// returns a system on an inactive object with a 1 s lifetime, no emission rate and a fixed seed. A
// test adjusts it, activates the object, which starts play unless playOnAwake is off, and then
// calls Run(). Settings that matter at the start have to be made before SetActive(true).
class Particles : public ::testing::Test {
protected:
    // Built inactive so that the test sets it up before it plays on activation.
    ParticleSystem& Make(bool playOnAwake = true) {
        GameObject& go = GameObject::Create("Effect", nullptr, false);
        ParticleSystem& ps = go.AddComponent<ParticleSystem>();
        ps.Main().playOnAwake = playOnAwake;
        ps.Main().startLifetime = 1.0f;
        // No steady emission by default, so a test counts just the bursts or Emit() calls it asks
        // for.
        ps.Emission().rateOverTime = 0.0f;
        ps.SetUseAutoRandomSeed(false);
        ps.SetRandomSeed(7);
        return ps;
    }
    void Run(float seconds, float dt = 0.02f) {
        // The 1e-4 margin absorbs the rounding of the summed steps: 0.5 s at 0.02 s is 25 frames,
        // and a sum just under 0.5 would otherwise run a 26th.
        for (float t = 0; t < seconds - 1e-4f; t += dt) {
            engine.Frame(dt);
        }
    }
    Engine engine;
};

TEST_F(Particles, BurstAtZeroEmitsInTheFirstFrame) {
    ParticleSystem& ps = Make();
    // Time, smallest and largest count, number of repeats, and the gap between them.
    ps.Emission().bursts.push_back({0.0f, 12, 12, 1, 0.0f});
    ps.GetGameObject().SetActive(true);
    EXPECT_TRUE(ps.IsPlaying());
    engine.Frame(0.02f);
    EXPECT_EQ(ps.ParticleCount(), 12);
    Run(0.5f);
    EXPECT_EQ(ps.ParticleCount(), 12);  // a burst fires once a cycle
}

TEST_F(Particles, RateEmitsPerSecondOfScaledTime) {
    ParticleSystem& ps = Make();
    // Long enough that no particle dies during the test, so the count equals what was emitted.
    ps.Main().startLifetime = 10.0f;
    ps.Emission().rateOverTime = 20.0f;
    ps.GetGameObject().SetActive(true);
    Run(1.0f);
    EXPECT_NEAR(ps.ParticleCount(), 20, 1);
    Time::SetTimeScale(0);
    Run(1.0f);
    EXPECT_NEAR(ps.ParticleCount(), 20, 1);
    Time::SetTimeScale(1);
    ps.Main().useUnscaledTime = true;
    // Unscaled time ignores the scale of 0, so 0.5 s at 20 a second adds 10 to the 20.
    Time::SetTimeScale(0);
    Run(0.5f);
    EXPECT_NEAR(ps.ParticleCount(), 30, 1);
}

TEST_F(Particles, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleSystem& ps = Make(false);
    ps.Main().startLifetime = 0.5f;
    ps.GetGameObject().SetActive(true);
    ps.Emit(5);
    EXPECT_EQ(ps.ParticleCount(), 5);
    // Emit() adds particles without starting play, and they still age.
    EXPECT_FALSE(ps.IsPlaying());
    Run(0.44f);
    EXPECT_EQ(ps.ParticleCount(), 5);
    Run(0.1f);
    EXPECT_EQ(ps.ParticleCount(), 0);
}

TEST_F(Particles, StopEmittingKeepsLiveParticles) {
    ParticleSystem& ps = Make();
    ps.Emission().rateOverTime = 50.0f;
    ps.GetGameObject().SetActive(true);
    Run(0.2f);
    const int alive = ps.ParticleCount();
    ASSERT_GT(alive, 5);
    ps.Stop(true, ParticleSystemStopBehavior::StopEmitting);
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_TRUE(ps.IsAlive());
    // After this run the oldest particle is about 0.4 s old, under its 1 s lifetime, so an equal
    // count shows that none was added or lost.
    Run(0.2f);
    EXPECT_EQ(ps.ParticleCount(), alive);
    Run(1.0f);
    // By 1.4 s the last particle has died, and the system then counts as stopped.
    EXPECT_TRUE(ps.IsStopped());
    ps.Play();
    Run(0.2f);
    EXPECT_GT(ps.ParticleCount(), 5);
    ps.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps.ParticleCount(), 0);
}

TEST_F(Particles, StopAndClearReachChildren) {
    ParticleSystem& parent = Make();
    GameObject& child = GameObject::Create("Smoke", &parent.GetTransform());
    ParticleSystem& smoke = child.AddComponent<ParticleSystem>();
    smoke.Main().playOnAwake = false;
    parent.GetGameObject().SetActive(true);
    // The parent starts by playOnAwake, which does not reach the child; the explicit Play() below
    // does.
    EXPECT_FALSE(smoke.IsPlaying());
    parent.Play();
    EXPECT_TRUE(smoke.IsPlaying());
    smoke.Emit(3);
    // The argument chooses whether children are included; when it is left out they are.
    parent.Stop(false);
    EXPECT_TRUE(smoke.IsPlaying());
    parent.Stop();
    EXPECT_FALSE(smoke.IsPlaying());
    parent.Clear();
    EXPECT_EQ(smoke.ParticleCount(), 0);
}

struct StopActionCase {
    ParticleSystemStopAction action;
    bool activeAfter;
    bool aliveAfter;
};

// Particles is already a Test, so the parameter comes through WithParamInterface; TestWithParam
// would add a second Test base.
class ParticleStopAction : public Particles, public ::testing::WithParamInterface<StopActionCase> {};

TEST_P(ParticleStopAction, RunsWhenANonLoopingSystemHasFinished) {
    ParticleSystem& ps = Make();
    ps.Main().loop = false;
    ps.Main().duration = 0.5f;
    ps.Main().startLifetime = 0.3f;
    ps.Main().stopAction = GetParam().action;
    // The burst at 0.4 s lives for 0.3 s and so outlasts the 0.5 s duration: at 0.6 s emission is
    // over with 4 alive, and by 1.0 s the system has finished.
    ps.Emission().bursts.push_back({0.4f, 4, 4, 1, 0});
    int callbacks = 0;
    ps.SetStoppedCallback([&] { ++callbacks; });
    GameObject& go = ps.GetGameObject();
    // go and ps dangle once the object is destroyed, so the test asks ref before it uses them
    // again.
    Ref<GameObject> ref(go);
    go.SetActive(true);
    Run(0.6f);
    ASSERT_TRUE(ref);
    EXPECT_TRUE(ps.IsPlaying());  // emission is over, particles still alive
    EXPECT_FALSE(ps.IsEmitting());
    EXPECT_EQ(ps.ParticleCount(), 4);
    Run(0.4f);
    EXPECT_EQ(static_cast<bool>(ref), GetParam().aliveAfter);
    if (ref) {
        EXPECT_EQ(go.ActiveSelf(), GetParam().activeAfter);
        EXPECT_TRUE(ps.IsStopped());
    }
    // The callback is set in each case but runs for the Callback action alone, and once.
    EXPECT_EQ(callbacks, GetParam().action == ParticleSystemStopAction::Callback ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, ParticleStopAction,
                         ::testing::Values(StopActionCase{ParticleSystemStopAction::None, true, true},
                                           StopActionCase{ParticleSystemStopAction::Disable, false, true},
                                           StopActionCase{ParticleSystemStopAction::Destroy, false, false},
                                           StopActionCase{ParticleSystemStopAction::Callback, true, true}));

TEST_F(Particles, LoopingBurstsRepeatEachCycle) {
    ParticleSystem& ps = Make();
    ps.Main().duration = 0.5f;
    ps.Main().startLifetime = 10.0f;
    ps.Emission().bursts.push_back({0.1f, 2, 2, 2, 0.1f});  // two of two, 0.1 s apart
    ps.GetGameObject().SetActive(true);
    Run(1.0f);
    // Each 0.5 s cycle fires at 0.1 s and 0.2 s, two particles each time, so two cycles make 8.
    EXPECT_EQ(ps.ParticleCount(), 8);
}

TEST_F(Particles, AFixedSeedRepeatsTheSameParticles) {
    auto positions = [&](uint32_t seed) {
        ParticleSystem& ps = Make();
        ps.SetRandomSeed(seed);
        ps.Main().startSpeed = MinMaxCurve(1.0f, 5.0f);
        ps.Shape().shape = ParticleSystemShapeType::Sphere;
        ps.Emission().bursts.push_back({0.0f, 5, 5, 1, 0});
        ps.GetGameObject().SetActive(true);
        Run(0.1f);
        std::vector<float> out;
        for (const auto& p : ps.Particles()) {
            // Different weights per axis fold a position into one number that also changes when
            // two unequal coordinates are swapped.
            out.push_back(p.position.x + p.position.y * 3 + p.position.z * 7);
        }
        Destroy(&ps.GetGameObject());
        return out;
    };
    EXPECT_EQ(positions(42), positions(42));
    EXPECT_NE(positions(42), positions(43));
}

TEST_F(Particles, GravityPullsDown) {
    ParticleSystem& ps = Make(false);
    ps.Main().startSpeed = 0.0f;
    ps.Main().gravityModifier = 1.0f;
    ps.Shape().shape = ParticleSystemShapeType::Point;
    ps.GetGameObject().SetActive(true);
    ps.Emit(1);
    Run(0.5f, 0.01f);
    // Semi-implicit Euler over 50 steps: v = -9.81 * 0.5, y = -9.81 * 0.01² * (50 * 51 / 2).
    EXPECT_NEAR(ps.Particles()[0].velocity.y, -4.905f, 1e-3f);
    // About -1.251. The exact parabola would give -1.226, outside the tolerance, so the order of
    // integration matters: velocity first, then position.
    EXPECT_NEAR(ps.Particles()[0].position.y, -9.81f * 1e-4f * 1275.0f, 2e-3f);
}

TEST_F(Particles, LocalParticlesMoveWithTheEmitterAndWorldOnesStay) {
    auto worldX = [&](ParticleSystemSimulationSpace space) {
        ParticleSystem& ps = Make(false);
        ps.Main().startSpeed = 0.0f;
        ps.Main().simulationSpace = space;
        ps.Shape().shape = ParticleSystemShapeType::Point;
        ps.GetGameObject().SetActive(true);
        ps.Emit(1);
        // The emitter moves after the emission and no frame runs before the bounds are read, so
        // they must use the current transform.
        ps.GetTransform().SetPosition({10, 0, 0});
        BoundingBox b;
        EXPECT_TRUE(ps.GetWorldBounds(b));
        return b.center.x;
    };
    EXPECT_NEAR(worldX(ParticleSystemSimulationSpace::Local), 10.0f, 1e-5f);
    EXPECT_NEAR(worldX(ParticleSystemSimulationSpace::World), 0.0f, 1e-5f);
}

TEST_F(Particles, MaxParticlesCapsEmission) {
    ParticleSystem& ps = Make(false);
    ps.Main().maxParticles = 10;
    ps.GetGameObject().SetActive(true);
    // A request beyond the cap is cut short, not refused: 10 of the 25 are made.
    ps.Emit(25);
    EXPECT_EQ(ps.ParticleCount(), 10);
}

TEST_F(Particles, DeactivationClearsAndReactivationPlaysAgain) {
    ParticleSystem& ps = Make();
    ps.Emission().rateOverTime = 50.0f;
    ps.GetGameObject().SetActive(true);
    Run(0.2f);
    ASSERT_GT(ps.ParticleCount(), 0);
    ps.GetGameObject().SetActive(false);
    // Deactivation drops the live particles at once, without a frame in between.
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsPlaying());
    ps.GetGameObject().SetActive(true);
    EXPECT_TRUE(ps.IsPlaying());
}

}  // namespace
