#pragma once
// Recording fakes of the services level objects use, and a fixture that builds level objects in
// an engine whose frames the test drives.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Scripts/Game/Environment/IEnvironmentSpawner.h"
#include "game/Scripts/Game/InteractableSystem/IInteractor.h"
#include "game/Scripts/Game/InteractableSystem/InteractableController.h"
#include "game/Scripts/Game/WeaponSystem/IWeaponController.h"
#include "game/Scripts/Game/WeaponSystem/IWeaponSpawner.h"
#include "game/Scripts/Game/WeaponSystem/Weapon.h"
#include "game/Scripts/Services/Haptics/IHapticsService.h"
#include "game/Scripts/UI/ElementSpawner/IDamageTextSpawner.h"
#include "game/Scripts/Utilities/VFX/IVfxSpawner.h"
#include "tests/game/Support/RangeEnvironment.h"
#include "tests/game/Support/TableStats.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fendreltest {

class RecordingHaptics final : public fendrel::IHapticsService {
public:
    void Haptic(fendrel::HapticTypes type) override { taps.push_back(type); }
    std::vector<fendrel::HapticTypes> taps;
};

class RecordingDamageText final : public fendrel::IDamageTextSpawner {
public:
    void Request(float damage, engine::Vector3 at) override { requests.emplace_back(damage, at); }
    std::vector<std::pair<float, engine::Vector3>> requests;
};

// The three Spawn overloads and SpawnOnTarget end in Record, so `spawned` holds them in one
// sequence. The result is null, so the calling code has to manage without an effect object.
class RecordingVfx final : public fendrel::IVfxSpawner {
public:
    engine::Task<fendrel::VfxBase*> Spawn(const engine::AssetReference& r, engine::Vector3 p) override {
        return Record(r, p);
    }
    engine::Task<fendrel::VfxBase*> Spawn(const engine::AssetReference& r, engine::Vector3 p, engine::Vector3,
                                          float) override {
        return Record(r, p);
    }
    engine::Task<fendrel::VfxBase*> Spawn(const engine::AssetReference& r, engine::Vector3 p,
                                          engine::Quaternion) override {
        return Record(r, p);
    }
    engine::Task<fendrel::VfxBase*> SpawnOnTarget(const engine::AssetReference& r, engine::Transform& t,
                                                  engine::Vector3) override {
        // An effect on a target appears in both lists, and the position logged is the target's at
        // the time of the call, not where it moves later.
        onTarget.push_back(&t);
        return Record(r, t.Position());
    }

    std::vector<std::pair<std::string, engine::Vector3>> spawned;
    std::vector<engine::Transform*> onTarget;

private:
    engine::Task<fendrel::VfxBase*> Record(const engine::AssetReference& r, engine::Vector3 p) {
        spawned.emplace_back(r.RuntimeKey(), p);
        co_return nullptr;
    }
};

// `current` and `pending` are inputs that a test sets; equipping, unequipping and releasing do not
// change them. `installed` keeps each batch, while `animated` keeps the flag of the last batch
// only.
class RecordingWeaponController final : public fendrel::IWeaponController {
public:
    fendrel::IUnit* Unit() const override { return nullptr; }
    const std::vector<fendrel::Weapon*>& CurrentWeapons() const override { return current; }
    void EquipWeapon(fendrel::Weapon&) override {}
    void UnEquipWeapon(fendrel::Weapon&) override {}
    void ReleaseWeapons() override {}
    void InstallWeapons(const std::vector<fendrel::Weapon*>& weapons, bool animate) override {
        installed.push_back(weapons);
        animated = animate;
    }
    int PendingInstallCount() const override { return pending; }
    std::vector<fendrel::Weapon*> current;
    int pending = 0;
    std::vector<std::vector<fendrel::Weapon*>> installed;
    bool animated = false;
};

// A weapon of a given level that remembers going back to the pool.
class FakeWeapon final : public fendrel::Weapon {
public:
    // Fills the base class's level and spawner fields directly, so no weapon settings are needed.
    void SetLevel(int level, fendrel::IWeaponSpawner& spawner) {
        _weaponLevel = level;
        _weaponSpawner = &spawner;
    }
    void Activate(bool value) override {
        Weapon::Activate(value);
        // Sticks once set: after Activate(false), a later Activate(true) leaves it true, so a
        // weapon that was returned and reused still shows the return.
        returned = returned || !value;
    }
    bool returned = false;
};

// Each request waits until the test delivers it, in request order, so a test decides when a load
// ends. A delivered weapon is a FakeWeapon of the requested level, or none when asked.
class QueuedWeaponSpawner final : public fendrel::IWeaponSpawner {
public:
    engine::Task<fendrel::Weapon*> CreateWeapon(int level) override {
        // Goes through the same queue with a default token, so both kinds of request are logged
        // and delivered in one order.
        return CreateWeaponWithCancellation(level, {});
    }
    const fendrel::WeaponSettings* GetWeaponSettings(int) const override { return nullptr; }
    engine::Task<fendrel::Weapon*> CreateWeaponWithCancellation(int level,
                                                                engine::CancellationToken token) override {
        requests.push_back(level);
        pending.push_back({level, token, {}});
        // Taken from the source before the wait starts. Deliver removes the queue entry before it
        // completes the load, so after the wait only this local task may be used.
        engine::Task<fendrel::Weapon*> task = pending.back().source.GetTask();
        fendrel::Weapon* weapon = co_await task;
        co_return weapon;
    }
    void ParentChild(engine::Transform& child) override { child.SetParent(nullptr); }

    // Ends the oldest waiting load; a cancelled one ends with nothing.
    FakeWeapon* Deliver(bool give = true) {
        if (pending.empty()) {
            ADD_FAILURE() << "no weapon load is waiting";
            return nullptr;
        }
        // The entry is copied and popped before it is completed, because completing it can resume
        // the waiting code, which may queue a new request. The copied source must share its state
        // with the one the waiting task came from.
        Pending next = pending.front();
        pending.pop_front();
        FakeWeapon* weapon = nullptr;
        if (next.token.IsCancellationRequested()) {
            next.source.TrySetCanceled();
        } else {
            // A null return therefore has three causes: nothing was waiting, the load was
            // cancelled, or the test asked for no weapon. In none of them is a weapon created.
            weapon = give ? &Make(next.level) : nullptr;
            next.source.TrySetResult(weapon);
        }
        return weapon;
    }
    void DeliverAll() {
        // The queue is checked again after each delivery, so requests made by code that a delivery
        // resumes are served as well.
        while (!pending.empty()) {
            Deliver();
        }
    }
    // Also usable by a test that needs a weapon without a request. Weapons start activated, so
    // `returned` is false until they are switched off.
    FakeWeapon& Make(int level) {
        FakeWeapon& weapon = engine::GameObject::Create("Weapon").AddComponent<FakeWeapon>();
        weapon.SetLevel(level, *this);
        weapon.Activate(true);
        made.push_back(&weapon);
        return weapon;
    }

    struct Pending {
        int level;
        engine::CancellationToken token;
        engine::TaskCompletionSource<fendrel::Weapon*> source;
    };
    std::deque<Pending> pending;
    // Holds the level of every request, cancelled ones included, so it can be longer than `made`.
    std::vector<int> requests;
    std::vector<FakeWeapon*> made;
};

// Logs the names of the calls in order and drops their arguments. The strings are spelled exactly
// like the methods, and tests compare against that spelling.
class RecordingInteractor final : public fendrel::IInteractor {
public:
    fendrel::IWeaponController& WeaponController() override { return weapons; }
    engine::Transform& Transform() override { return go.GetTransform(); }
    void KIll() override { calls.push_back("KIll"); }
    void Complete() override { calls.push_back("Complete"); }
    void PushBack() override { calls.push_back("PushBack"); }
    void Finish() override { calls.push_back("Finish"); }
    void SetSpeedMultiplier(float) override { calls.push_back("SetSpeedMultiplier"); }

    // Created along with the interactor, so an engine must already exist by then.
    engine::GameObject& go = engine::GameObject::Create("Aircraft");
    RecordingWeaponController weapons;
    std::vector<std::string> calls;
};

class LevelFixture : public ::testing::Test {
protected:
    // Must stay the first member: the initialisers of `level` and `controller` below create engine
    // objects, and members are built in the order of declaration. It is also destroyed last, after
    // the fakes.
    engine::Engine engine;
    RecordingHaptics haptics;
    RecordingDamageText damageText;
    RecordingVfx vfx;
    TableStats stats;
    RangeEnvironment environment;
    QueuedWeaponSpawner weaponSpawner;
    engine::GameObject& level = engine::GameObject::Create("Level");
    fendrel::InteractableController& controller = level.AddComponent<fendrel::InteractableController>();

    void InitializeLevel(std::vector<fendrel::Interactable*> objects, bool withWeapons = false) {
        controller.SetInteractables(std::move(objects));
        // Without withWeapons the controller gets no weapon spawner at all, and here it gets no
        // projectile spawner in either case.
        controller.Initialize(&stats, &damageText, withWeapons ? &weaponSpawner : nullptr, &vfx, &environment,
                              nullptr, &haptics);
    }
    void Seconds(float seconds, float step = 0.02f) {
        // The slack of 1e-4 keeps rounding in the running sum from adding a frame: 0.3 s gives 15
        // frames of 0.02 s. A length that is no multiple of the step is rounded up, so 0.05 s
        // gives 3 frames.
        for (float t = 0; t < seconds - 1e-4f; t += step) {
            engine.Frame(step);
        }
    }
};

}  // namespace fendreltest
