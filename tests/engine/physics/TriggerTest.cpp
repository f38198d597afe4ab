// Trigger enter and exit over moving kinematic bodies, across fixed steps: each pair enters once
// and exits once, the matrix and the rigidbody rule decide which pairs count, and callbacks may
// disable, deactivate or destroy either side.
#include "PhysicsTestUtil.h"

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace engine;
using namespace physicstest;

namespace {

constexpr float kStep = 0.02f;  // one fixed step per frame

// A kinematic player with a sphere trigger flies along +z by one unit per fixed step; at frame n it
// is at z = n. Level objects sit on its path.
class TriggerWorld : public ::testing::Test {
protected:
    // A zero step leaves the player standing (no mover).
    GameObject& Player(bool trigger = true, Vector3 step = {0, 0, 1}) {
        GameObject& go = Place("player", {0, 0, 0}, 9);
        go.AddComponent<Rigidbody>();
        go.AddComponent<SphereCollider>().SetIsTrigger(trigger);
        if (step != Vector3::Zero()) {
            go.AddComponent<Mover>(step);
        }
        go.AddComponent<TriggerLog>(journal);
        return go;
    }
    // A box 2 deep centred at z: the player's sphere touches it from z - 1.5 to z + 1.5.
    GameObject& Obstacle(const std::string& name, float z, int layer = 15, bool trigger = false) {
        auto& c = Box(name, {0, 0, z}, {2, 2, 2}, layer, trigger);
        c.GetGameObject().AddComponent<TriggerLog>(journal);
        return c.GetGameObject();
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Frame(kStep);
        }
    }

    // The two sides of one event hear it in the order of their colliders' instance ids, which
    // depend on what ran before: tests compare each mirrored couple of lines in name order.
    Journal Seen() const { return Canonical(journal); }
    static Journal Canonical(Journal j) {
        auto mirrored = [](const std::string& x, const std::string& y) {
            auto split = [](const std::string& s, std::string& frame, std::string& self, std::string& kind,
                            std::string& other) {
                size_t sp = s.find(' '), dot = s.find('.'), colon = s.find(':');
                frame = s.substr(0, sp);
                self = s.substr(sp + 1, dot - sp - 1);
                kind = s.substr(dot + 1, colon - dot - 1);
                other = s.substr(colon + 1);
            };
            std::string f1, s1, k1, o1, f2, s2, k2, o2;
            split(x, f1, s1, k1, o1);
            split(y, f2, s2, k2, o2);
            return f1 == f2 && k1 == k2 && s1 == o2 && o1 == s2;
        };
        for (size_t i = 0; i + 1 < j.size(); ++i) {
            if (mirrored(j[i], j[i + 1])) {
                if (j[i + 1] < j[i]) {
                    std::swap(j[i], j[i + 1]);
                }
                ++i;
            }
        }
        return j;
    }

    Journal journal;  // outlives the engine: teardown may still write
    Engine engine;
};

TEST_F(TriggerWorld, PassingThroughEntersOnceAndExitsOnce) {
    Player();
    Obstacle("gate", 5.3f);  // overlapped while the player is at z 3.8 .. 6.8: frames 4 to 6
    Run(10);
    EXPECT_EQ(Seen(), Canonical(Journal{"4 player.enter:gate", "4 gate.enter:player", "7 player.exit:gate",
                                        "7 gate.exit:player"}));
}

TEST_F(TriggerWorld, TriggerOnTheStaticSideCountsToo) {
    Player(false);
    Obstacle("coin", 5.3f, 13, true);
    Run(10);
    EXPECT_EQ(Seen(), Canonical(Journal{"4 player.enter:coin", "4 coin.enter:player", "7 player.exit:coin",
                                        "7 coin.exit:player"}));
}

TEST_F(TriggerWorld, TriggerTriggerPairsCount) {
    Player(true);
    Obstacle("coin", 5.3f, 13, true);
    Run(10);
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(TriggerWorld, SolidPairsReportNothing) {
    Player(false);
    Obstacle("wall", 5.3f, 10, false);
    Run(10);
    EXPECT_TRUE(journal.empty());
}

TEST_F(TriggerWorld, IgnoredLayerPairsReportNothing) {
    Player();
    Obstacle("gate", 5.3f, 15);
    Obstacle("coin", 5.3f, 13, true);
    Physics::IgnoreLayerCollision(9, 15);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(15, 9));
    Run(10);
    EXPECT_EQ(Seen(), Canonical(Journal{"4 player.enter:coin", "4 coin.enter:player", "7 player.exit:coin",
                                        "7 coin.exit:player"}));
}

TEST_F(TriggerWorld, PairsWithoutARigidbodyReportNothing) {
    Obstacle("coin", 0.f, 13, true);
    Obstacle("gate", 0.5f, 15, false);
    Obstacle("zone", 1.f, 15, true);
    Run(3);
    EXPECT_TRUE(journal.empty());
}

TEST_F(TriggerWorld, StayingInsideDoesNotEnterAgain) {
    Player(true, Vector3::Zero());
    Obstacle("zone", 0.f, 15, true);
    Run(20);
    EXPECT_EQ(Seen(), Canonical(Journal{"1 player.enter:zone", "1 zone.enter:player"}));
}

TEST_F(TriggerWorld, DisablingAColliderExitsAtOnceAndEnablingEntersAgain) {
    Player(true, Vector3::Zero());
    GameObject& zone = Obstacle("zone", 0.f, 15, true);
    Run(2);
    journal.clear();
    zone.GetComponent<BoxCollider>()->SetEnabled(false);
    // Both hear it inside the call: the zone's object is still active.
    EXPECT_EQ(Seen(), Canonical(Journal{"2 player.exit:zone", "2 zone.exit:player"}));
    Run(2);
    zone.GetComponent<BoxCollider>()->SetEnabled(true);
    Run(1);
    EXPECT_EQ(Seen(), Canonical(Journal{"2 player.exit:zone", "2 zone.exit:player", "5 player.enter:zone",
                                        "5 zone.enter:player"}));
}

TEST_F(TriggerWorld, DeactivatedObjectLeavesAndOnlyTheOtherSideHears) {
    Player(true, Vector3::Zero());
    GameObject& zone = Obstacle("zone", 0.f, 15, true);
    Run(1);
    journal.clear();
    zone.SetActive(false);
    EXPECT_EQ(Seen(), Canonical(Journal{"1 player.exit:zone"}));
    Run(3);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(TriggerWorld, DeactivatingTheMovingSideEndsItsPairsToo) {
    GameObject& player = Player(true, Vector3::Zero());
    Obstacle("a", 0.f, 15, true);
    Obstacle("b", 0.5f, 15, true);
    Run(1);
    journal.clear();
    player.SetActive(false);
    std::sort(journal.begin(), journal.end());
    EXPECT_EQ(journal, (Journal{"1 a.exit:player", "1 b.exit:player"}));
}

TEST_F(TriggerWorld, CallbackThatDestroysTheOtherObject) {
    GameObject& player = Player();
    Obstacle("coin", 5.3f, 13, true);
    player.GetComponent<TriggerLog>()->onEnter = [](Collider& other) { Destroy(&other.GetGameObject()); };
    Run(10);
    // Destruction waits for the end of the frame: the coin still hears its enter, and its removal
    // ends the pair for the player in the same frame.
    EXPECT_EQ(Seen(), Canonical(Journal{"4 player.enter:coin", "4 coin.enter:player", "4 player.exit:coin"}));
}

TEST_F(TriggerWorld, CallbackThatPoolsTheOtherObjectStopsItsDelivery) {
    GameObject& player = Player();
    GameObject& coin = Obstacle("coin", 5.3f, 13, true);
    player.GetComponent<TriggerLog>()->onEnter = [](Collider& other) {
        other.GetGameObject().SetActive(false);
    };
    Run(10);
    // The side with the lower collider id hears an event first. If the player goes first, the coin
    // leaves before it hears the enter; either way only the player hears the exit, right after.
    const bool playerFirst =
        player.GetComponent<Collider>()->InstanceId() < coin.GetComponent<Collider>()->InstanceId();
    const Journal expected =
        playerFirst ? Journal{"4 player.enter:coin", "4 player.exit:coin"}
                    : Journal{"4 coin.enter:player", "4 player.enter:coin", "4 player.exit:coin"};
    EXPECT_EQ(journal, expected);
}

TEST_F(TriggerWorld, EnterNotYetDeliveredIsDroppedWhenItsColliderLeaves) {
    GameObject& player = Player();
    GameObject& first = Obstacle("first", 5.3f, 13, true);
    GameObject& second = Obstacle("second", 5.3f, 13, true);
    // Whichever enter comes first (pairs go in instance-id order) switches the other coin off.
    auto key = [&](GameObject& coin) {
        uint64_t a = player.GetComponent<Collider>()->InstanceId(),
                 b = coin.GetComponent<Collider>()->InstanceId();
        return std::make_pair(std::min(a, b), std::max(a, b));
    };
    GameObject* earlier = key(first) < key(second) ? &first : &second;
    GameObject* later = earlier == &first ? &second : &first;
    player.GetComponent<TriggerLog>()->onEnter = [later](Collider&) {
        later->GetComponent<BoxCollider>()->SetEnabled(false);
    };
    Run(5);
    const std::string e = earlier->Name();
    EXPECT_EQ(Seen(), Canonical(Journal{"4 player.enter:" + e, "4 " + e + ".enter:player"}));
}

TEST_F(TriggerWorld, CallbackThatDestroysItsOwnObjectWhileOthersWait) {
    GameObject& player = Player();
    Obstacle("coin", 5.3f, 13, true);
    player.GetComponent<TriggerLog>()->onEnter = [&player](Collider&) { Destroy(&player); };
    Run(10);
    EXPECT_EQ(Seen(), Canonical(Journal{"4 player.enter:coin", "4 coin.enter:player", "4 coin.exit:player"}));
}

TEST_F(TriggerWorld, ThrowingCallbackIsLoggedAndTheRestStillHear) {
    LogCapture log;
    GameObject& player = Player();
    Obstacle("coin", 5.3f, 13, true);
    player.GetComponent<TriggerLog>()->onEnter = [](Collider&) { throw std::runtime_error("boom"); };
    Run(5);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "OnTriggerEnter of a component on 'player' threw: boom"));
    EXPECT_EQ(Seen(), Canonical(Journal{"4 player.enter:coin", "4 coin.enter:player"}));
}

TEST_F(TriggerWorld, RigidbodyOnTheParentHearsItsChildTrigger) {
    GameObject& root = Place("player", {0, 0, 0}, 9);
    root.AddComponent<Rigidbody>();
    root.AddComponent<Mover>(Vector3(0, 0, 1));
    root.AddComponent<TriggerLog>(journal);
    GameObject& sensor = GameObject::Create("sensor", &root.GetTransform());
    sensor.SetLayer(9);
    sensor.AddComponent<SphereCollider>().SetIsTrigger(true);
    Obstacle("gate", 5.3f);
    Run(5);
    std::sort(journal.begin(), journal.end());  // the sides are not mirror images by name
    EXPECT_EQ(journal, (Journal{"4 gate.enter:sensor", "4 player.enter:gate"}));
}

TEST_F(TriggerWorld, PartsOfOneBodyDoNotTriggerEachOther) {
    GameObject& root = Place("player", {0, 0, 0}, 9);
    root.AddComponent<Rigidbody>();
    root.AddComponent<TriggerLog>(journal);
    root.AddComponent<SphereCollider>().SetIsTrigger(true);
    GameObject& part = GameObject::Create("part", &root.GetTransform());
    part.AddComponent<BoxCollider>();
    Run(3);
    EXPECT_TRUE(journal.empty());
}

TEST_F(TriggerWorld, TwoMovingBodiesMeetOnce) {
    Player();
    GameObject& other = Place("drone", {0, 0, 10}, 11);
    other.AddComponent<Rigidbody>();
    other.AddComponent<SphereCollider>();
    other.AddComponent<Mover>(Vector3(0, 0, -1));
    other.AddComponent<TriggerLog>(journal);
    Run(10);
    // They close at 2 per step and touch within 1: overlapping at frames 5 (both at 5).
    EXPECT_EQ(Seen(), Canonical(Journal{"5 player.enter:drone", "5 drone.enter:player", "6 player.exit:drone",
                                        "6 drone.exit:player"}));
}

TEST_F(TriggerWorld, SimultaneousEntersGoInInstanceIdOrder) {
    GameObject& player = Player();
    std::vector<std::pair<std::pair<uint64_t, uint64_t>, std::string>> expected;
    const uint64_t p = player.GetComponent<Collider>()->InstanceId();
    for (const char* name : {"c1", "c2", "c3", "c4"}) {
        const uint64_t c = Obstacle(name, 5.3f, 13, true).GetComponent<Collider>()->InstanceId();
        expected.push_back({{std::min(p, c), std::max(p, c)}, std::string("4 player.enter:") + name});
    }
    std::sort(expected.begin(), expected.end());
    Run(4);
    Journal playerLines;
    for (const auto& line : journal) {
        if (line.rfind("4 player.", 0) == 0) {
            playerLines.push_back(line);
        }
    }
    Journal want;
    for (const auto& e : expected) {
        want.push_back(e.second);
    }
    EXPECT_EQ(playerLines, want);
}

TEST_F(TriggerWorld, MovePositionIsAppliedInTheFixedStep) {
    GameObject& player = Player(true, Vector3::Zero());
    auto* rb = player.GetComponent<Rigidbody>();
    rb->MovePosition({0, 0, 3});
    EXPECT_EQ(rb->Position(), Vector3(0, 0, 0));  // not before the step
    rb->MovePosition({0, 0, 4});                  // the last call of a step wins
    Run(1);
    EXPECT_EQ(player.GetTransform().Position(), Vector3(0, 0, 4));
    rb->MoveRotation(Quaternion::Euler(0, 90, 0));
    Run(1);
    EXPECT_NEAR(Quaternion::Angle(player.GetTransform().Rotation(), Quaternion::Euler(0, 90, 0)), 0.f, 1e-3f);
}

// A body with no collider of its own that a trigger is hung on and taken off again.
TEST_F(TriggerWorld, ColliderHungOnABodyTriggersWithItAndStopsWhenTakenOff) {
    GameObject& carrier = Place("carrier", {0, 0, 0}, 9);
    carrier.AddComponent<Rigidbody>();
    carrier.AddComponent<Mover>(Vector3(0, 0, 1));
    carrier.AddComponent<TriggerLog>(journal);
    auto& badge = Sphere("badge", {0, 0, 0}, 0.5f, 9, true);
    Obstacle("gate", 5.3f);
    Run(1);
    EXPECT_EQ(badge.GetTransform().Position(), Vector3(0, 0, 0));  // standing, unattached
    badge.GetTransform().SetParent(&carrier.GetTransform(), false);
    EXPECT_EQ(badge.AttachedRigidbody(), carrier.GetComponent<Rigidbody>());
    Run(7);
    std::sort(journal.begin(), journal.end());
    EXPECT_EQ(journal, (Journal{"4 carrier.enter:gate", "4 gate.enter:badge", "7 carrier.exit:gate",
                                "7 gate.exit:badge"}));
    journal.clear();
    badge.GetTransform().SetParent(nullptr);
    EXPECT_EQ(badge.AttachedRigidbody(), nullptr);
    badge.GetTransform().SetPosition({0, 0, 5.3f});  // back in the gate, but nothing moves it now
    Run(3);
    EXPECT_TRUE(journal.empty());
}

// Rigidbodies that come and go above a collider standing in a trigger decide whether the pair
// counts, the nearest enabled one first.
TEST_F(TriggerWorld, RigidbodiesComingAndGoingAboveAColliderDecideItsPairs) {
    GameObject& outer = Place("outer", {0, 0, 5.3f}, 9);
    GameObject& inner = GameObject::Create("inner", &outer.GetTransform());
    GameObject& sensor = GameObject::Create("sensor", &inner.GetTransform());
    sensor.SetLayer(9);
    auto& collider = sensor.AddComponent<SphereCollider>();
    collider.SetIsTrigger(true);
    Obstacle("gate", 5.3f);
    Run(2);
    EXPECT_TRUE(journal.empty());  // no rigidbody yet

    auto& outerBody = outer.AddComponent<Rigidbody>();
    EXPECT_EQ(collider.AttachedRigidbody(), &outerBody);
    Run(1);
    EXPECT_EQ(journal, Journal{"3 gate.enter:sensor"});
    auto& innerBody = inner.AddComponent<Rigidbody>();
    EXPECT_EQ(collider.AttachedRigidbody(), &innerBody);
    innerBody.SetEnabled(false);
    EXPECT_EQ(collider.AttachedRigidbody(), &outerBody);
    Destroy(innerBody);
    Run(1);
    EXPECT_EQ(collider.AttachedRigidbody(), &outerBody);
    EXPECT_EQ(journal, Journal{"3 gate.enter:sensor"});  // still inside, still one body

    outerBody.SetEnabled(false);
    EXPECT_EQ(collider.AttachedRigidbody(), nullptr);
    Run(1);
    EXPECT_EQ(journal, (Journal{"3 gate.enter:sensor", "5 gate.exit:sensor"}));
}

TEST_F(TriggerWorld, NoStepsWhileTimeIsStopped) {
    Player();
    Obstacle("gate", 5.3f);
    Time::SetTimeScale(0.f);
    Run(10);
    EXPECT_TRUE(journal.empty());
    Time::SetTimeScale(1.f);
    Run(4);
    EXPECT_EQ(journal.size(), 2u);
}

}  // namespace
