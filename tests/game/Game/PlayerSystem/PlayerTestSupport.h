/*
 * Gives each test its own engine, player and recording fakes. Start wires the player's parts while
 * its object is inactive, then activates it and passes the fakes to Initialize; Steps moves the
 * engine on by fixed frames, and the test reads the results from the fakes and from At. The
 * fixture relies on the order of its members, because their initialisers already create objects
 * and subscribe to signals. A new member must therefore stand below whatever its initialiser uses.
 */
#pragma once
// A player as the "Game" scene builds it (kinematic body, trigger, controller, weapon controller)
// with fakes for the services around it: an aircraft spawner whose loads the test completes, the
// stats, the camera and the weapon spawner.
#include "tests/game/Support/FollowingCameraStub.h"
#include "tests/game/Support/MemorySaveLoadService.h"

#include "engine/async/Task.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/Scripts/Game/AircraftSystem/Aircraft.h"
#include "game/Scripts/Game/AircraftSystem/IAircraftSpawner.h"
#include "game/Scripts/Game/Cameras/IFollowingCamera.h"
#include "game/Scripts/Game/PlayerSystem/Player.h"
#include "game/Scripts/Game/StatSystem/IStatInitializer.h"
#include "game/Scripts/Game/WeaponSystem/IWeaponSpawner.h"
#include "game/Scripts/Signals/LoseLevelSignal.h"
#include "game/Scripts/Signals/StartLevelSignal.h"
#include "game/Scripts/Signals/WinLevelSignal.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace fendreltest {

// Each spawn waits for the test: Complete(i) hands out a fresh model named by the test.
class ScriptedAircraftSpawner final : public fendrel::IAircraftSpawner {
public:
    // The id is ignored. Named and equipped spawns share one queue, so an index counts requests of
    // both kinds together.
    engine::Task<fendrel::Aircraft*> SpawnAircraft(std::string) override { return Next(); }
    engine::Task<fendrel::Aircraft*> SpawnEquippedAircraft() override { return Next(); }

    // Completes request i (0-based) with a new model, or fails it.
    fendrel::Aircraft* Complete(size_t i, const std::string& name) {
        // The model starts without a parent and the caller gets a plain pointer to it. If the
        // player turns the model down, it stays in the scene until something destroys it.
        engine::GameObject& go = engine::GameObject::Create(name);
        auto* aircraft = &go.AddComponent<fendrel::Aircraft>();
        // at() throws when request i was never made, so a wrong index fails the test instead of
        // touching foreign memory.
        pending.at(i).TrySetResult(aircraft);
        return aircraft;
    }
    void Fail(size_t i, const std::string& message) {
        // The error is stored in the task and surfaces where the player awaits it, not here in the
        // test.
        pending.at(i).TrySetException(std::make_exception_ptr(std::runtime_error(message)));
    }

    // Entries are appended and never removed, so index i remains the i-th request even after
    // earlier ones were answered.
    std::vector<engine::TaskCompletionSource<fendrel::Aircraft*>> pending;

private:
    engine::Task<fendrel::Aircraft*> Next() {
        pending.emplace_back();
        return pending.back().GetTask();
    }
};

// Makes no weapon; records the levels asked for.
class NoWeaponSpawner final : public fendrel::IWeaponSpawner {
public:
    std::vector<int> requestedLevels;
    engine::Task<fendrel::Weapon*> CreateWeapon(int level) override {
        // Recorded before the empty result is returned, so a test can see the level although no
        // weapon comes of it.
        requestedLevels.push_back(level);
        co_return nullptr;
    }
    const fendrel::WeaponSettings* GetWeaponSettings(int) const override { return nullptr; }
    // Leaves no trace in requestedLevels; a test that counts requests sees those made through
    // CreateWeapon.
    engine::Task<fendrel::Weapon*> CreateWeaponWithCancellation(int, engine::CancellationToken) override {
        co_return nullptr;
    }
    void ParentChild(engine::Transform&) override {}
};

// Answers the same for whichever stat is asked. Initialize just counts its calls and raises
// neither event, so code that waits for OnInitialized or OnStatChanged hears nothing unless a test
// raises them.
class FakeStats final : public fendrel::IStatInitializer {
public:
    engine::Event<fendrel::StatId>& OnStatChanged() override { return _changed; }
    engine::Event<>& OnInitialized() override { return _initialized; }
    void Initialize() override { ++initializations; }
    float GetStatValue(fendrel::StatId) const override { return 0; }
    float GetUpgradeValue(fendrel::StatId, int32_t) const override { return count; }
    int32_t GetUpgradeLevel(fendrel::StatId) const override { return level; }
    void AddStatModifier(fendrel::StatId, std::shared_ptr<fendrel::StatModifier>) override {}
    void AddStatValue(fendrel::StatId, float, float) override {}
    void SetStatValue(fendrel::StatId, float, float) override {}
    std::shared_ptr<fendrel::Stat> GetStat(fendrel::StatId) override { return nullptr; }
    int32_t CalculateWeaponProgressionLevel() const override { return 0; }

    int initializations = 0;
    float count = 2.7f;
    // The upgrade level that comes back as the requested weapon level in NoWeaponSpawner; tests
    // that compare the two depend on this 3.
    int level = 3;

private:
    engine::Event<fendrel::StatId> _changed;
    engine::Event<> _initialized;
};

// Turns calls into text in the order they arrive, so a test can look at the last one or at a
// sequence. Of the targets passed in, SetTarget alone notes whether it was null.
class RecordingCamera final : public content_test::FollowingCameraStub {
public:
    void SetTarget(engine::Transform* t) override { calls.push_back(t ? "SetTarget" : "SetTarget(none)"); }
    void SetFollow(engine::Transform*) override { calls.push_back("SetFollow"); }
    void SetStartTarget(engine::Transform*) override { calls.push_back("SetStartTarget"); }
    void StartCamera() override { calls.push_back("StartCamera"); }
    void RemoveTarget() override { calls.push_back("RemoveTarget"); }
    void EnableFinishCamera(bool value) override {
        calls.push_back(value ? "Finish(true)" : "Finish(false)");
    }

    std::vector<std::string> calls;
};

class PlayerFixture : public ::testing::Test {
protected:
    // Seconds per frame: 50 steps are one second, and a speed of 100 covers 2 u in each.
    static constexpr float kStep = 0.02f;

    // Members are built from top to bottom and destroyed in reverse. The engine stands first
    // because the initialisers below create game objects and components, and it is the last to go.
    engine::Engine engine;
    // Declares the signals in a member's constructor because the subscriptions below are member
    // initialisers too. The body of a fixture constructor would run only after them, too late for
    // the declarations.
    struct DeclaredBus {
        engine::SignalBus bus;
        DeclaredBus() {
            bus.DeclareSignal<fendrel::WinLevelSignal>();
            bus.DeclareSignal<fendrel::LoseLevelSignal>();
            bus.DeclareSignal<fendrel::StartLevelSignal>();
        }
    } declared;
    engine::SignalBus& bus = declared.bus;
    fendreltest::MemorySaveLoadService save;
    ScriptedAircraftSpawner spawner;
    NoWeaponSpawner weapons;
    FakeStats stats;
    RecordingCamera camera;
    int wins = 0;
    int losses = 0;
    // The callback writes to a counter of this fixture, which is declared above and so already
    // holds 0.
    engine::Subscription won = bus.Subscribe<fendrel::WinLevelSignal>([this] { ++wins; });
    engine::Subscription lost = bus.Subscribe<fendrel::LoseLevelSignal>([this] { ++losses; });

    // Created inactive, so components can be added and wired before they come to life in Start.
    engine::GameObject& go = engine::GameObject::Create("Player", nullptr, false);
    engine::Rigidbody& body = go.AddComponent<engine::Rigidbody>();
    engine::SphereCollider& trigger = go.AddComponent<engine::SphereCollider>();
    fendrel::PlayerController& controller = go.AddComponent<fendrel::PlayerController>();
    fendrel::WeaponController& weaponController = go.AddComponent<fendrel::WeaponController>();
    fendrel::Player& player = go.AddComponent<fendrel::Player>();

    // Activates the player and initialises it with the fakes; speeds (forward, sideways).
    void Start(float forward = 3.0f, float sideways = 3.0f) {
        trigger.SetIsTrigger(true);
        controller.SetRigidbody(&body);
        controller.SetSpeeds(forward, sideways);
        player.SetParts(&controller, &weaponController);
        // Activation comes after the wiring, so code that runs on it finds the body, the speeds
        // and the parts in place.
        go.SetActive(true);
        // Opens aircraft request 0 in the spawner, so the first equip a test asks for itself is
        // request 1. The null arguments are services the fixture doesn't provide.
        player.Initialize(save, nullptr, camera, spawner, weapons, nullptr, stats, bus, nullptr);
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Frame(kStep);
        }
    }
    // Returns a copy, so a position taken earlier keeps its value while the player flies on.
    engine::Vector3 At() const { return go.GetTransform().Position(); }
};

}  // namespace fendreltest
