// The avoidance sensing: its ray pattern, how one object's hits fold into a direction, and the
// batch pipeline on the worker threads against a real physics world.
#include "game/Scripts/Game/AvoidanceSystem/AvoidBehaviour.h"
#include "game/Scripts/Game/AvoidanceSystem/AvoidanceManager.h"
#include "tests/engine/physics/PhysicsTestUtil.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace fendrel;
using engine::Vector3;

namespace {

// The layer whose colliders the sensing reacts to in these tests; the other wall is put on layer 3
// to be ignored.
constexpr int kEnvironment = 10;

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Fold reads a distance of 0 as no hit, so HitAt(0) stands for a ray that found nothing.
engine::RaycastHit HitAt(float distance) {
    engine::RaycastHit hit;
    hit.distance = distance;
    return hit;
}

TEST(AvoidanceDirections, EightyUnitRaysFromForwardToBackward) {
    const std::vector<Vector3> directions = AvoidanceManager::GetDirections(80);
    ASSERT_EQ(directions.size(), 80u);
    ExpectNear(directions[0], {0, 0, 1});
    for (size_t i = 0; i < directions.size(); ++i) {
        EXPECT_NEAR(directions[i].Magnitude(), 1.0f, 1e-5f) << i;
        // The strict order from forward to backward matters to Fold, where a hit off to the side
        // counts once a forward one has come before it.
        if (i > 0) {
            EXPECT_LT(directions[i].z, directions[i - 1].z) << i;
        }
    }
    // z falls by 2/80 per ray from 1, so the last is 1 - 79 * 0.025 = -0.975, just short of
    // straight back.
    EXPECT_NEAR(directions[79].z, -1.0f + 2.0f / 80.0f, 1e-5f);
}

// Directions and distances run in parallel, one hit per ray, so both lists need the same length.
struct FoldCase {
    const char* name;
    std::vector<Vector3> directions;
    std::vector<float> distances;
    Vector3 expected;
};

class AvoidanceFold : public ::testing::TestWithParam<FoldCase> {};

TEST_P(AvoidanceFold, FoldsTheHitsOfOneObject) {
    const FoldCase& c = GetParam();
    std::vector<engine::RaycastHit> hits;
    for (float d : c.distances) {
        hits.push_back(HitAt(d));
    }
    // The ray length is 100, and a hit weighs 1 - distance / 100.
    const Vector3 v = AvoidanceManager::Fold(engine::Quaternion::Identity(), c.directions.data(), hits.data(),
                                             static_cast<int>(hits.size()), 100.0f);
    ExpectNear(v, c.expected);
}

const Vector3 kForward{0, 0, 1};
const Vector3 kSixtyOff{std::sin(1.0471976f), 0, 0.5f};  // dot with forward 0.5
const Vector3 kSide{1, 0, 0};
// A forward hit at 25 weighs 0.75 and a side one at 50 weighs 0.5.
const Vector3 kWeighted = Vector3{-0.5f, 0, -0.75f}.Normalized();

// A side hit alone gives nothing, and in the case with the side first its near hit at 10 is
// dropped while the forward one at 50 still counts. Zero is also the result when no forward ray
// hits within the length.
INSTANTIATE_TEST_SUITE_P(
    Table, AvoidanceFold,
    ::testing::Values(FoldCase{"only sixty degrees off", {kSixtyOff}, {10}, {}},
                      FoldCase{"one forward hit", {kForward}, {25}, {0, 0, -1}},
                      FoldCase{"forward then side", {kForward, kSide}, {25, 50}, kWeighted},
                      FoldCase{"a start inside is no hit", {kForward, kSide}, {0, 50}, {}},
                      FoldCase{"beyond the length", {kForward}, {100.5f}, {}},
                      FoldCase{"side before forward weighs nothing", {kSide, kForward}, {10, 50}, {0, 0, -1}},
                      FoldCase{"no hits", {kForward, kSide}, {0, 0}, {}}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name) {
            // Test names may hold just letters, digits and underscores, so spaces are replaced.
            // The cast keeps isalnum defined for negative char values.
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return name;
    });

TEST(AvoidanceFold, TheForwardFollowsTheObjectsRotation) {
    const Vector3 right{1, 0, 0};
    const engine::RaycastHit hit = HitAt(30);
    // Turned to face +x, the ray along +x is forward.
    const Vector3 v = AvoidanceManager::Fold(engine::Quaternion::Euler(0, 90, 0), &right, &hit, 1, 100.0f);
    ExpectNear(v, {-1, 0, 0});
}

class AvoidanceWorld : public ::testing::Test {
protected:
    AvoidanceWorld() {
        // A wall ahead (+z) on the environment layer, and one to the right on another layer.
        physicstest::Box("wall", {0, 0, 20}, {200, 200, 1}, kEnvironment);
        physicstest::Box("other", {15, 0, 0}, {1, 200, 200}, 3);
        // A frame is run with the walls in place before the manager exists, so the first batch is
        // cast against a world that has them.
        engine.Frame(0.02f);
        manager = &engine::GameObject::Create("AvoidanceManager").AddComponent<AvoidanceManager>();
    }
    AvoidBehaviour& Object(Vector3 position) {
        engine::GameObject& go = engine::GameObject::Create("object");
        // Switched off before the component is added, because the behaviour registers with its
        // manager when enabled and the manager is set in between.
        go.SetActive(false);
        go.GetTransform().SetPosition(position);
        auto& behaviour = go.AddComponent<AvoidBehaviour>();
        behaviour.SetAvoidanceManager(manager);
        go.SetActive(true);
        return behaviour;
    }
    // Frames until the first batch has been handed out.
    bool RunUntilHandedOut(const AvoidBehaviour& behaviour, int limit = 200) {
        // The workers may be slow to start on a busy machine: each frame waits for its batch.
        for (int i = 0; i < limit && behaviour.AvoidanceCount() == 0; ++i) {
            // The first frame schedules a batch without handing anything out, so more than one
            // pass is needed. The limit turns a batch that never lands into a failed test instead
            // of a hang.
            engine.Frame(0.02f);
            manager->CompleteRunningBatch();
        }
        return behaviour.AvoidanceCount() > 0;
    }

    engine::Engine engine;
    AvoidanceManager* manager = nullptr;
};

TEST_F(AvoidanceWorld, AnObjectBeforeAWallIsToldToTurnAwayFromIt) {
    AvoidBehaviour& object = Object({0, 0, 0});
    EXPECT_EQ(manager->RegisteredCount(), 1u);
    ASSERT_TRUE(RunUntilHandedOut(object));
    const Vector3 v = object.LastAvoidance();
    EXPECT_NEAR(v.Magnitude(), 1.0f, 1e-4f);
    EXPECT_LT(v.z, -0.9f) << "away from the wall, blind to the other layer";
    // The wall on the other layer is centred at 15, nearer than the one at 20. Were it sensed, it
    // would push x clearly below zero.
    EXPECT_NEAR(v.x, 0.0f, 0.05f);
}

TEST_F(AvoidanceWorld, AnObjectFacingAwayFromTheWallGetsNothing) {
    AvoidBehaviour& object = Object({0, 0, 0});
    // The wall is now behind and no forward ray meets it. The zero result is still delivered and
    // counted, which is what ends the wait.
    object.GetTransform().SetRotation(engine::Quaternion::Euler(0, 180, 0));
    ASSERT_TRUE(RunUntilHandedOut(object));
    ExpectNear(object.LastAvoidance(), {});
}

TEST_F(AvoidanceWorld, OneBatchAtATimeAndItsResultsLandFramesLater) {
    AvoidBehaviour& object = Object({0, 0, 0});
    engine.Frame(0.02f);
    EXPECT_TRUE(manager->JobRunning());
    EXPECT_EQ(object.AvoidanceCount(), 0) << "scheduled this frame, collected at a later one";
    ASSERT_TRUE(RunUntilHandedOut(object));
    const int frames = 30;
    for (int i = 0; i < frames; ++i) {
        engine.Frame(0.02f);
    }
    // One result may come from the wait above and one from each of the 30 frames. It is an upper
    // bound because the workers decide how many batches finish.
    EXPECT_LE(object.AvoidanceCount(), frames + 1) << "never more than one result a frame";
}

TEST_F(AvoidanceWorld, TheHundredAndFirstObjectIsNotSensedAndATwiceRegisteredOneGetsTwo) {
    std::vector<AvoidBehaviour*> objects;
    for (int i = 0; i < 101; ++i) {
        // The objects stand at ten depths from 0 to -9, each with the wall ahead of it.
        objects.push_back(&Object({0, 0, -static_cast<float>(i % 10)}));
    }
    ASSERT_TRUE(RunUntilHandedOut(*objects[0]));
    manager->CompleteRunningBatch();
    // A batch has 100 slots, so the hundredth object gets as many results as the first and the one
    // after it gets none.
    EXPECT_EQ(objects[99]->AvoidanceCount(), objects[0]->AvoidanceCount());
    EXPECT_EQ(objects[100]->AvoidanceCount(), 0);

    for (int i = 1; i < 101; ++i) {
        objects[static_cast<size_t>(i)]->GetGameObject().SetActive(false);
    }
    EXPECT_EQ(manager->RegisteredCount(), 1u);
    // Registering again adds a second entry instead of being ignored, and each entry takes its own
    // slot and delivers its own result.
    manager->Register(*objects[0]);
    EXPECT_EQ(manager->RegisteredCount(), 2u);
    // Let the batch in flight (scheduled for 100) land, then count one whole batch of two slots.
    engine.Frame(0.02f);
    manager->CompleteRunningBatch();
    engine.Frame(0.02f);
    const int before = objects[0]->AvoidanceCount();
    manager->CompleteRunningBatch();
    engine.Frame(0.02f);
    EXPECT_EQ(objects[0]->AvoidanceCount(), before + 2);
    // Removes one of the two entries, so the object stays registered once.
    manager->Unregister(*objects[0]);
    EXPECT_EQ(manager->RegisteredCount(), 1u);
}

TEST_F(AvoidanceWorld, DestroyedWithABatchInFlightItWaitsAndReleasesItsBuffers) {
    Object({0, 0, 0});
    engine.Frame(0.02f);
    // Guards the premise: without a running batch the destruction would have nothing to wait for.
    ASSERT_TRUE(manager->JobRunning());
    engine::Destroy(manager->GetGameObject());
    // Carries out the destruction at once, while workers may still be using the manager's buffers,
    // so it must wait for them before releasing.
    engine.FlushDestroys();
    engine.Frame(0.02f);  // the object's disable finds no manager
    // There is no value to compare; getting here without a crash or a hang is the result.
    SUCCEED();
}

}  // namespace
