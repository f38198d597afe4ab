// The physics library's blocks are recycled: bodies entering a world that made room for them
// take no fresh block, and a body leaves its blocks for the next one.
#include "PhysicsTestUtil.h"

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/BulletAllocationCounter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace physicstest;

namespace {

TEST(PhysicsHeap, BodiesEnteringTheRoomMadeForThemTakeNoFreshBlock) {
    Engine engine;
    constexpr int kBodies = 24;
    std::vector<GameObject*> objects;
    for (int i = 0; i < kBodies; ++i) {
        GameObject& go = GameObject::Create("coin" + std::to_string(i), nullptr, false);
        go.GetTransform().SetPosition({static_cast<float>(i) * 3.0f, 0, 0});
        go.AddComponent<SphereCollider>().PrepareBody();
        objects.push_back(&go);
    }
    PhysicsWorld::Current().ReserveBodies(kBodies);
    const long long before = testsupport::BulletAllocationCount();
    for (GameObject* go : objects) {
        go->SetActive(true);
    }
    engine.Frame(0.02f);
    for (GameObject* go : objects) {
        go->SetActive(false);
    }
    for (GameObject* go : objects) {
        go->SetActive(true);  // what a pool's second lending does
    }
    EXPECT_EQ(testsupport::BulletAllocationCount() - before, 0);
    EXPECT_EQ(PhysicsWorld::Current().ColliderCount(), kBodies);
    // The recycled blocks work: every body is found where it is.
    for (int i = 0; i < kBodies; ++i) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({static_cast<float>(i) * 3.0f, 5, 0}, {0, -1, 0}, hit, 10.0f)) << i;
        EXPECT_EQ(&hit.collider->GetGameObject(), objects[static_cast<size_t>(i)]);
    }
}

}  // namespace
