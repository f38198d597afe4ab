// Objects lent and returned over and over (pooled coins, effects, guns) move between parents and
// scenes, and short routines start and end all through play: once the room for them has been made,
// doing it again takes no allocation, and the hierarchy and the scenes still read as they should.
#include "engine/async/Scheduler.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr float kDt = 1.f / 60.f;

struct Hierarchy : ::testing::Test {
    Engine engine;
    Transform& pool = GameObject::Create("pool").GetTransform();
    Transform& spawner = GameObject::Create("spawner").GetTransform();
    std::vector<Transform*> items;

    void MakeItems(int count) {
        for (int i = 0; i < count; ++i) {
            items.push_back(&GameObject::Create("item" + std::to_string(i), &pool).GetTransform());
        }
    }
    void Lend(int count) {
        for (int i = 0; i < count; ++i) {
            items[static_cast<size_t>(i)]->SetParent(&spawner);
        }
    }
    void ReturnAll() {
        for (Transform* item : items) {
            item->SetParent(&pool);
        }
    }
};

TEST_F(Hierarchy, ChildrenLentAgainUnderTheSameParentTakeNoAllocation) {
    MakeItems(40);
    Lend(40);
    ReturnAll();
    testsupport::CountAllocations count;
    Lend(40);
    ReturnAll();
    Lend(25);
    EXPECT_EQ(count.Count(), 0);
    ASSERT_EQ(spawner.ChildCount(), 25u);
    for (size_t i = 0; i < 25; ++i) {
        EXPECT_EQ(&spawner.GetChild(i), items[i]);  // in the order they came
    }
}

TEST_F(Hierarchy, AParentWithAChildTakesSeveralMoreWithoutGrowingAgain) {
    // A gate with its pane gets an effect, then another: the first child made room for a few.
    MakeItems(7);
    Transform& gate = GameObject::Create("gate").GetTransform();
    GameObject::Create("pane", &gate);
    testsupport::CountAllocations count;
    for (Transform* item : items) {
        item->SetParent(&gate);
    }
    EXPECT_EQ(count.Count(), 0);
    EXPECT_EQ(gate.ChildCount(), 8u);
    EXPECT_EQ(gate.Find("item6"), items[6]);
}

TEST_F(Hierarchy, ReservedRoomTakesThatManyChildrenAndGrowsBeyondIt) {
    MakeItems(30);
    spawner.ReserveChildren(20);
    {
        testsupport::CountAllocations count;
        Lend(20);
        EXPECT_EQ(count.Count(), 0);
    }
    Lend(30);  // past the room: it grows, and every child is still there
    ASSERT_EQ(spawner.ChildCount(), 30u);
    EXPECT_EQ(&spawner.GetChild(29), items[29]);
    EXPECT_EQ(items[29]->Parent(), &spawner);
    spawner.ReserveChildren(4);  // never gives room back
    EXPECT_GE(spawner.ChildCapacity(), 30u);
}

std::vector<std::string> RootNames(const Scene& scene) {
    std::vector<std::string> names;
    for (GameObject* root : scene.GetRootGameObjects()) {
        names.push_back(root->Name());
    }
    return names;
}

TEST(SceneTable, ObjectsMovedBackAndForthBetweenScenesStayWithinTheTable) {
    Engine engine;
    Scene& game = *engine.ActiveScene();
    Transform& holder = GameObject::Create("holder").GetTransform();
    Transform& away = GameObject::Create("away").GetTransform();
    engine.DontDestroyOnLoad(away.GetGameObject());  // the pool's scene
    std::vector<Transform*> items;
    for (int i = 0; i < 100; ++i) {
        items.push_back(&GameObject::Create("item" + std::to_string(i), &holder).GetTransform());
    }
    auto round = [&] {
        for (Transform* item : items) {
            item->SetParent(&away);
        }
        for (Transform* item : items) {
            item->SetParent(&holder);
        }
    };
    round();
    testsupport::CountAllocations count;
    for (int i = 0; i < 20; ++i) {
        round();
    }
    EXPECT_EQ(count.Count(), 0);
    EXPECT_EQ(game.ObjectCount(), 101u);  // the holder and its items
    EXPECT_EQ(RootNames(game), (std::vector<std::string>{"holder"}));
    EXPECT_EQ(holder.ChildCount(), 100u);
    EXPECT_EQ(items[99]->GetGameObject().GetScene(), &game);
}

// A scene told ahead how many objects may arrive (a pool's instances, all lent at once) takes
// their first arrival without growing, the holes they leave when they go included.
TEST(SceneTable, AReservedSceneTakesItsFirstArrivalsWithoutGrowing) {
    Engine engine;
    Scene& game = *engine.ActiveScene();
    Transform& holder = GameObject::Create("holder").GetTransform();
    Transform& pool = GameObject::Create("pool").GetTransform();
    engine.DontDestroyOnLoad(pool.GetGameObject());
    std::vector<Transform*> items;
    for (int i = 0; i < 300; ++i) {
        items.push_back(&GameObject::Create("item" + std::to_string(i), &pool).GetTransform());
    }
    for (int i = 0; i < 10; ++i) {  // a few of the scene's own objects leave holes behind
        GameObject::Create("gone" + std::to_string(i), &holder).GetTransform().SetParent(&pool);
    }
    holder.ReserveChildren(items.size());
    game.Reserve(game.ObjectCount() + items.size());
    {
        testsupport::CountAllocations count;
        for (Transform* item : items) {
            item->SetParent(&holder);
        }
        EXPECT_EQ(count.Count(), 0);
    }
    EXPECT_EQ(game.ObjectCount(), 301u);
    EXPECT_EQ(items[299]->GetGameObject().GetScene(), &game);
    EXPECT_EQ(RootNames(game), (std::vector<std::string>{"holder"}));
}

Routine OneFrame() {
    co_await NextFrame{};
}

class Host : public Component {};

TEST(SchedulerRoom, RoutinesEndingTakeNoAllocation) {
    Engine engine;
    auto& host = GameObject::Create("host").AddComponent<Host>();
    constexpr int kRoutines = 200;  // more than ever ended at once before
    std::vector<RoutineHandle> handles;
    for (int i = 0; i < kRoutines; ++i) {
        handles.push_back(host.StartRoutine(OneFrame()));
    }
    long long ending = 0;
    {
        testsupport::CountAllocations count;
        engine.Frame(kDt);
        ending = count.Count();
    }
    EXPECT_EQ(ending, 0);
    for (const RoutineHandle& handle : handles) {
        EXPECT_FALSE(engine.GetScheduler().IsRunning(handle));
    }
    // The ended routines' slots are used again.
    RoutineHandle again = host.StartRoutine(OneFrame());
    EXPECT_LT(again.index, static_cast<uint32_t>(kRoutines));
}

}  // namespace
