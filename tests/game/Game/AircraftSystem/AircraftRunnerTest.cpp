/*
 * Covers how the aircraft model moves and how aircraft are spawned. The lean tests load control
 * settings from JSON, give the runner an input and call Step by hand with a frame length and a
 * running time, then compare rotations by angle. The spawner tests put a real initializer in front
 * of a fake asset manager that counts loads and records unloads. Both groups must open the content
 * before loading settings from it.
 */
#include "tests/game/Game/AircraftSystem/AircraftTestContent.h"
#include "tests/game/Utilities/Pooling/PoolTestSupport.h"

#include "engine/core/Transform.h"
#include "engine/di/Prefab.h"
#include "engine/math/Quaternion.h"
#include "game/Scripts/Game/AircraftSystem/Aircraft.h"
#include "game/Scripts/Game/AircraftSystem/AircraftControlSettings.h"
#include "game/Scripts/Game/AircraftSystem/AircraftInitializer.h"
#include "game/Scripts/Game/AircraftSystem/AircraftRunnerController.h"
#include "game/Scripts/Game/AircraftSystem/AircraftSpawner.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace fendreltest {
namespace {

using engine::Quaternion;
using engine::Vector2;
using fendrel::AircraftControlSettings;
using fendrel::AircraftRunnerController;

constexpr float kFrame = 1.0f / 60.0f;

// Control settings without turbulence, so that only the lean turns the model.
std::string Controls(const std::string& fields) {
    // Both strengths are zeroed here and extra fields are appended after a comma, which is left
    // out when there are none so that the JSON stays valid.
    return R"({"$type": "AircraftControlSettings", "_turbulencePositionStrength": 0,
               "_turbulenceRotationStrength": 0)" +
           (fields.empty() ? std::string() : ", " + fields) + "}";
}

class Lean : public MetaGameFixture {
protected:
    AircraftRunnerController& Runner(const std::string& fields) {
        AddSettings("ctrl", Controls(fields));
        Open();
        engine::GameObject& go = engine::GameObject::Create("Aircraft");
        // The model is a child of the aircraft and serves as the root, so the lean turns the
        // visual and leaves the aircraft's own transform alone.
        engine::GameObject& visual = engine::GameObject::Create("Visual", &go.GetTransform());
        auto& runner = go.AddComponent<AircraftRunnerController>();
        runner.SetRoot(&visual.GetTransform());
        runner.SetSettings(Load<AircraftControlSettings>("ctrl"));
        return runner;
    }
};

// Input x drives yaw and roll, input y drives pitch. The angles are the settled lean in degrees,
// in the order Quaternion::Euler takes them.
struct LeanCase {
    const char* fields;
    Vector2 input;
    float pitch, yaw, roll;
};

class LeanTable : public Lean, public ::testing::WithParamInterface<LeanCase> {};

TEST_P(LeanTable, LeansIntoTheSteering) {
    const LeanCase& c = GetParam();
    AircraftRunnerController& runner = Runner(c.fields);
    runner.Input(c.input);
    // 600 steps are ten seconds, enough for the slower rates in the table to settle within the
    // tolerance.
    for (int i = 0; i < 600; ++i) {
        runner.Step(kFrame, i * kFrame);
    }
    const Quaternion expected = Quaternion::Euler(c.pitch, c.yaw, c.roll);
    EXPECT_LT(Quaternion::Angle(runner.InputRotation(), expected), 0.05f);
    // With turbulence off nothing is added to the lean, so the root must match the input rotation.
    EXPECT_LT(Quaternion::Angle(runner.Root()->LocalRotation(), expected), 0.05f);
}

// Outside the dead zone the lean is proportional and not rescaled from its edge: with 22.5 degrees
// at full input, 0.2 gives 4.5 and 0.1 gives 2.25.
INSTANTIATE_TEST_SUITE_P(
    Table, LeanTable,
    ::testing::Values(
        LeanCase{"", {1, 0}, 0, 22.5f, -22.5f}, LeanCase{"", {0, 1}, -22.5f, 0, 0},
        LeanCase{R"("_leanXInversion": true, "_leanZInversion": true)", {1, 1}, 22.5f, -22.5f, 22.5f},
        // The player's tuning: yaw 12 and roll -35 at full deflection.
        LeanCase{R"("_rotationSpeed": 10, "_leanAmountX": 12, "_leanAmountY": 24,
                                  "_leanAmountZ": 70, "_leanReturnSpeed": 6)",
                 {1, 0},
                 0,
                 12,
                 -35},
        LeanCase{"", {0.1f, 0.2f}, -4.5f, 2.25f, -2.25f},  // just outside the dead zone
        LeanCase{"", {0.02f, 0.02f}, 0, 0, 0}));           // inside it: level

TEST_F(Lean, AtDefaultRatesTheLeanIsReachedInOneFrame) {
    AircraftRunnerController& runner = Runner("");
    runner.Input({1, 0});
    runner.Step(kFrame, 0);
    EXPECT_LT(Quaternion::Angle(runner.InputRotation(), Quaternion::Euler(0, 22.5f, -22.5f)), 0.01f);
}

TEST_F(Lean, ATouchEndZeroesTheInputAndTheModelLevelsOut) {
    // The return speed is lowered from the default, so the way back takes many frames and can be
    // observed.
    AircraftRunnerController& runner = Runner(R"("_leanReturnSpeed": 6)");
    fendrel::Aircraft& aircraft = runner.GetGameObject().AddComponent<fendrel::Aircraft>();
    aircraft.SetRunnerController(&runner);
    // The touch goes through the aircraft, which passes it on to the runner; this also tests that
    // link.
    aircraft.OnInputUpdate({1, 0});
    runner.Step(kFrame, 0);
    aircraft.OnInputEnd();
    EXPECT_EQ(runner.CurrentInput(), Vector2::Zero());
    const float before = Quaternion::Angle(runner.InputRotation(), Quaternion::Identity());
    runner.Step(kFrame, kFrame);
    const float after = Quaternion::Angle(runner.InputRotation(), Quaternion::Identity());
    EXPECT_LT(after, before);  // returning, at the return rate
    // The lower bound rules out a snap to level: one frame at this rate must leave more than half
    // of the lean.
    EXPECT_GT(after, 0.5f * before);
    for (int i = 0; i < 300; ++i) {
        runner.Step(kFrame, i * kFrame);
    }
    EXPECT_LT(Quaternion::Angle(runner.InputRotation(), Quaternion::Identity()), 0.01f);
}

TEST_F(Lean, TurbulenceShakesTheModelWithinItsStrength) {
    // Written out in full because Controls would set the strengths to zero.
    AddSettings("ctrl", R"({"$type": "AircraftControlSettings", "_turbulencePositionStrength": 0.3,
                            "_turbulenceRotationStrength": 4, "_turbulenceFrequency": 0.5})");
    Open();
    engine::GameObject& go = engine::GameObject::Create("Aircraft");
    auto& runner = go.AddComponent<AircraftRunnerController>();
    runner.SetRoot(&go.GetTransform());
    runner.SetSettings(Load<AircraftControlSettings>("ctrl"));
    float moved = 0;
    for (int i = 0; i < 300; ++i) {
        runner.Step(kFrame, i * kFrame);
        const engine::Vector3 p = go.GetTransform().LocalPosition();
        // The strength is the full width of the swing, so 0.3 allows 0.15 to either side on x and
        // y. Depth stays fixed.
        EXPECT_LE(std::abs(p.x), 0.15f + 1e-4f);
        EXPECT_LE(std::abs(p.y), 0.15f + 1e-4f);
        EXPECT_EQ(p.z, 0.0f);
        moved = std::max(moved, std::abs(p.x));
    }
    // The bounds above would also hold for a model that never moved, so some real movement is
    // required.
    EXPECT_GT(moved, 0.01f);
}

TEST_F(Lean, AZeroSensitivityIsRefusedAtLoad) {
    AddSettings("ctrl", R"({"$type": "AircraftControlSettings", "_inputSensitivity": 0})");
    // The content is validated and not opened; the report has to name the field so that the bad
    // setting can be found.
    const engine::ValidationReport report = Validate();
    EXPECT_FALSE(report.Ok());
    EXPECT_NE(report.ToString().find("_inputSensitivity"), std::string::npos);
}

// The spawner over the real roster and a fake asset manager.
class Spawner : public MetaGameFixture {
protected:
    pool_test::PrefabAssetManager assets_;
    engine::Prefab model{"tmpl_a", [](engine::BuildContext& ctx, engine::GameObject& root) {
                             ctx.Add<fendrel::Aircraft>(root);
                         }};
    fendrel::AircraftInitializer* initializer = nullptr;

    fendrel::AircraftSpawner& Create() {
        std::string a = AircraftJson({.id = "A", .unlocked = true, .equipped = true});
        // Inserted at index 1, right behind the opening brace; the trailing comma joins it to the
        // fields that follow.
        a.insert(1, R"("_assetReference": "tmpl_a", )");
        AddSettings("A", a);
        AddSettings("roster", RosterJson({"A"}));
        Open();
        // The asset manager keeps a pointer to the fixture's prefab, under the same name as the
        // asset reference in the settings. The initializer is built before the spawner, which
        // takes it by reference.
        assets_.prefabs["tmpl_a"] = &model;
        initializer = &Make<fendrel::AircraftInitializer>([&](fendrel::AircraftInitializer& i) {
            i.SetAircraftSettingsContainer(Load<fendrel::AircraftSettingsContainer>("roster"));
            i.Construct(save, *inventory);
        });
        return Make<fendrel::AircraftSpawner>(
            [&](fendrel::AircraftSpawner& s) { s.Construct(assets_, *initializer); });
    }
};

TEST_F(Spawner, AnIdWithoutSettingsFailsTheTaskNamingIt) {
    fendrel::AircraftSpawner& spawner = Create();
    engine::Task<fendrel::Aircraft*> task = spawner.SpawnAircraft("plane_gone");
    // The failure is carried by a task that is already complete, and it surfaces when Result is
    // called.
    ASSERT_TRUE(task.IsCompleted());
    try {
        task.Result();
        FAIL() << "expected the task to fail";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("plane_gone"), std::string::npos);
    }
    // The id is checked before anything is requested, so the asset manager sees no load.
    EXPECT_EQ(assets_.loads, 0);
}

TEST_F(Spawner, SpawningTwiceRemembersTheReferenceOnceAndReleasesItWhenDestroyed) {
    fendrel::AircraftSpawner& spawner = Create();
    // A is the equipped aircraft, so both calls lead to the same asset reference.
    engine::Task<fendrel::Aircraft*> first = spawner.SpawnEquippedAircraft();
    engine::Task<fendrel::Aircraft*> second = spawner.SpawnAircraft("A");
    ASSERT_TRUE(first.IsCompleted() && second.IsCompleted());
    EXPECT_NE(first.Result(), second.Result());  // two plain copies
    EXPECT_EQ(first.Result()->GetTransform().Parent(), nullptr);
    EXPECT_EQ(spawner.LoadedAssetReferences().size(), 1u);
    // Destruction is deferred, so a frame has to run before the release shows. The exact list also
    // proves that two spawns cause one unload, not two.
    engine::Destroy(spawner.GetGameObject());
    engine.Frame(kFrame);
    EXPECT_EQ(assets_.unloaded, (std::vector<std::string>{"tmpl_a"}));
}

}  // namespace
}  // namespace fendreltest
