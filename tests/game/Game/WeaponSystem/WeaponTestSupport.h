/*
 * Builds the world that the weapon and projectile tests run in, together with fakes whose public
 * members a test can set or read. The WeaponWorld constructor prepares the settings and one gun
 * template per level, registers the templates under string keys, and hands each spawner what it
 * depends on. The two root objects are created inactive and are switched on only when that wiring
 * is complete. Afterwards a test makes weapons with Make, mount points with Model, and lets time
 * pass with Steps. The order of the members is part of the design, because it decides what exists
 * when the engine starts and when it is torn down.
 */
#pragma once
// A small "Game" scene for the weapons and projectiles: the scene-wide pool, an asset manager that
// serves templates at once, the effect, projectile and weapon spawners, gun and bullet templates
// built in code, and stats set per test.
#include "game/Scripts/Game/InteractableSystem/IInteractable.h"
#include "game/Scripts/Game/ProjectileSystem/Bullet.h"
#include "game/Scripts/Game/ProjectileSystem/ProjectileSettings.h"
#include "game/Scripts/Game/ProjectileSystem/ProjectileSpawner.h"
#include "game/Scripts/Game/StatSystem/IStatInitializer.h"
#include "game/Scripts/Game/WeaponSystem/DamageEvent.h"
#include "game/Scripts/Game/WeaponSystem/Gun.h"
#include "game/Scripts/Game/WeaponSystem/IUnit.h"
#include "game/Scripts/Game/WeaponSystem/WeaponController.h"
#include "game/Scripts/Game/WeaponSystem/WeaponInitializer.h"
#include "game/Scripts/Game/WeaponSystem/WeaponSettings.h"
#include "game/Scripts/Game/WeaponSystem/WeaponSpawner.h"
#include "game/Scripts/Game/WeaponSystem/WeaponViewContainer.h"
#include "game/Scripts/Services/Haptics/IHapticsService.h"
#include "game/Scripts/Utilities/Pooling/MainPool.h"
#include "game/Scripts/Utilities/VFX/VfxSpawner.h"
#include "tests/game/Support/ContentFolder.h"
#include "tests/game/Utilities/Pooling/PoolTestSupport.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace weapon_test {

using engine::Vector3;

// Answers from two public maps that a test may edit in place. Editing them raises no event, and
// the calls that add or set stats do nothing.
class TableStats final : public fendrel::IStatInitializer {
public:
    std::map<fendrel::StatId, float> values{
        {fendrel::StatId::Damage, 3}, {fendrel::StatId::FireRate, 100}, {fendrel::StatId::Range, 100}};
    // The Weapon upgrade's value by level.
    std::map<int, float> weaponValues{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}};

    engine::Event<fendrel::StatId>& OnStatChanged() override { return _changed; }
    engine::Event<>& OnInitialized() override { return _initialized; }
    void Initialize() override {}
    // A stat that is not in the table reads as 0, so a test that needs another stat has to add it.
    float GetStatValue(fendrel::StatId id) const override {
        const auto it = values.find(id);
        return it != values.end() ? it->second : 0.0f;
    }
    // Only the Weapon stat has upgrade values. Another stat, or a level outside the table, gives 0
    // and not the nearest entry.
    float GetUpgradeValue(fendrel::StatId id, int32_t level) const override {
        const auto it = weaponValues.find(level);
        return id == fendrel::StatId::Weapon && it != weaponValues.end() ? it->second : 0.0f;
    }
    int32_t GetUpgradeLevel(fendrel::StatId) const override { return 1; }
    void AddStatModifier(fendrel::StatId, std::shared_ptr<fendrel::StatModifier>) override {}
    void AddStatValue(fendrel::StatId, float, float) override {}
    void SetStatValue(fendrel::StatId, float, float) override {}
    std::shared_ptr<fendrel::Stat> GetStat(fendrel::StatId) override { return nullptr; }
    int32_t CalculateWeaponProgressionLevel() const override { return 0; }

private:
    engine::Event<fendrel::StatId> _changed;
    engine::Event<> _initialized;
};

class CountingHaptics final : public fendrel::IHapticsService {
public:
    std::vector<fendrel::HapticTypes> played;
    void Haptic(fendrel::HapticTypes type) override { played.push_back(type); }
};

// A unit that records the damage it takes and flies at a set speed.
class Target final : public engine::Component, public fendrel::IUnit {
public:
    float speed = 0.0f;
    std::vector<fendrel::DamageEvent> hits;
    Vector3 Position() const override { return GetTransform().Position(); }
    float Speed() const override { return speed; }
    void TakeDamage(const fendrel::DamageEvent& damageEvent) override { hits.push_back(damageEvent); }
    void SetSpeedMultiplier(float) override {}
};

// A target that can be hit but is not an IUnit; it keeps the hits so that a test can check what
// reached it.
class Crate final : public engine::Component, public fendrel::IInteractable {
public:
    std::vector<fendrel::DamageEvent> hits;
    void TakeDamage(const fendrel::DamageEvent& damageEvent) override { hits.push_back(damageEvent); }
    void Interact(fendrel::IInteractor&) override {}
};

class WeaponWorld : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;
    // The weapon values in TableStats cover the same levels, 1 to 7. Raising this number alone
    // would give the added levels an upgrade value of 0.
    static constexpr int kLevels = 7;

    WeaponWorld() {
        content.AddSettings("fire_a", R"({"$type": "ExponentialScalingOperation", "_minValue": 50,
            "_maxValue": 550, "_minTime": 0.10, "_maxTime": 0.40})");
        // Both end keys have a slope of 1, which makes the curve a straight line: an input of 150
        // is half of 300 and gives 50 + 30 = 80.
        content.AddSettings("range_all", R"({"$type": "ExponentialScalingOperation", "_minValue": 0,
            "_maxValue": 300, "_minTime": 50, "_maxTime": 110, "_useCurve": true,
            "_curve": [{"time": 0, "value": 0, "inTangent": 1, "outTangent": 1},
                       {"time": 1, "value": 1, "inTangent": 1, "outTangent": 1}]})");
        content.Open();
        const auto* fire = content.Load<fendrel::ExponentialScalingOperation>("fire_a");
        const auto* range = content.Load<fendrel::ExponentialScalingOperation>("range_all");

        // These references are plain keys. They find their templates through the entries put into
        // assets.prefabs below, so the strings must match.
        projectileSettings.SetReferences(engine::AssetReference("bullet"),
                                         engine::AssetReference("vfx_flash"),
                                         engine::AssetReference("vfx_hit"));
        for (int level = 1; level <= kLevels; ++level) {
            // One key serves as the settings' id, as the asset reference and as the entry in the
            // asset manager's map.
            const std::string key = "gun_" + std::to_string(level);
            auto settings = std::make_unique<fendrel::WeaponSettings>();
            settings->Set(key, engine::AssetReference(key), &projectileSettings, fire, range,
                          engine::AssetReference("vfx_equip"));
            // The pointer stays good after the unique_ptr is moved into weaponSettings, because
            // the object itself does not move.
            const fendrel::WeaponSettings* entry = settings.get();
            // Levels 1 and 2 get one barrel, 3 and 4 get two, 5 and 6 get three, and 7 gets four;
            // integer division rounds down, so level 4 gives 5 / 2 = 2.
            const int barrels = level <= 2 ? 1 : (level + 1) / 2;
            gunPrefabs.push_back(std::make_unique<engine::Prefab>(
                key, [entry, barrels](engine::BuildContext& ctx, engine::GameObject& root) {
                    std::vector<engine::Ref<engine::Transform>> muzzles;
                    for (int i = 0; i < barrels; ++i) {
                        engine::GameObject& muzzle = ctx.Create("Barrel", &root.GetTransform());
                        // The barrels stand 0.1 apart along x, so bullets of one volley start at
                        // different places.
                        muzzle.GetTransform().SetLocalPosition(
                            Vector3(0.1f * static_cast<float>(i), 0, 0.5f));
                        muzzles.emplace_back(&muzzle.GetTransform());
                    }
                    auto& gun = ctx.Add<fendrel::Gun>(root);
                    engine::AnimationCurve height;
                    // The height rises from 0 to 1 at the middle of the flight and is back at 0 at
                    // its end.
                    height.AddKey(0, 0);
                    height.AddKey(0.5f, 1);
                    height.AddKey(1, 0);
                    gun.SetTemplateData(entry, &root.GetTransform(), height);
                    gun.SetBarrels(std::move(muzzles));
                }));
            // The map holds raw pointers. Each prefab sits in its own unique_ptr, so its address
            // survives the growth of gunPrefabs.
            assets.prefabs[key] = gunPrefabs.back().get();
            weaponSettings.push_back(std::move(settings));
        }
        std::vector<const fendrel::WeaponSettings*> entries;
        for (const auto& settings : weaponSettings) {
            entries.push_back(settings.get());
        }
        weaponsContainer.SetWeaponSettings(entries);
        assets.prefabs["bullet"] = &bullet;
        assets.prefabs["vfx_flash"] = &flash;
        assets.prefabs["vfx_hit"] = &hit;
        assets.prefabs["vfx_equip"] = &equip;

        // The pool is handed the container on the third line, when both bindings are already in
        // it.
        container.Bind<fendrel::IPool>().FromInstance(pool);
        container.Bind<fendrel::IAssetManager>().FromInstance(assets);
        pool.Construct(container);
        // The calls from here on follow the dependencies: effects need the pool, projectiles need
        // the effects, and weapons need the projectiles and the initializer.
        vfx.Construct(pool, assets);
        initializer.SetWeaponSettingsContainer(&weaponsContainer);
        projectiles.Construct(pool, assets, vfx, nullptr);
        weapons.Construct(pool, projectiles, initializer, stats, assets, &haptics);
        // The project root holds the pool, the effects and the initializer that the game root's
        // spawners use, so it is switched on first.
        project.SetActive(true);
        game.SetActive(true);
        // A set seed makes the random draws the same on each run.
        engine::DefaultRandom().InitState(7);
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Frame(kStep);
        }
    }

    // A weapon of the level, made now (the asset manager answers at once).
    fendrel::Weapon* Make(int level) {
        engine::Task<fendrel::Weapon*> task = weapons.CreateWeapon(level);
        // A pending task is reported as a test failure here, before its result is read.
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }

    // An aircraft model stand-in with `count` mount points 1 u apart along x.
    fendrel::WeaponViewContainer& Model(int count) {
        // Each call adds another model under the player and leaves the earlier ones in place.
        engine::GameObject& model = engine::GameObject::Create("Model", &player.GetTransform());
        auto& view = model.AddComponent<fendrel::WeaponViewContainer>();
        std::vector<engine::Ref<engine::Transform>> points;
        for (int i = 0; i < count; ++i) {
            engine::GameObject& point = engine::GameObject::Create("Point", &model.GetTransform());
            point.GetTransform().SetLocalPosition(Vector3(static_cast<float>(i), 0, 0));
            points.emplace_back(&point.GetTransform());
        }
        view.SetWeaponPoints(std::move(points));
        return view;
    }

    // Counts the bullets under the projectile spawner's object, which is where the guns' shots
    // appear.
    size_t LiveBullets() {
        std::vector<fendrel::Bullet*> found;
        projectiles.GetGameObject().GetComponentsInChildren(found);
        return found.size();
    }

    // Everything the engine's objects use outlives the engine: they release through it when the
    // engine tears them down.
    pool_test::PrefabAssetManager assets;
    TableStats stats;
    CountingHaptics haptics;
    fendrel::ProjectileSettings projectileSettings;
    std::vector<std::unique_ptr<fendrel::WeaponSettings>> weaponSettings;
    fendrel::WeaponSettingsContainer weaponsContainer;
    std::vector<std::unique_ptr<engine::Prefab>> gunPrefabs;
    // The names given to prefabs matter: the try-out test finds its copies by the name Bullet.
    engine::Prefab bullet{"Bullet", [](engine::BuildContext& ctx, engine::GameObject& root) {
                              auto& b = ctx.Add<fendrel::Bullet>(root);
                              b.SetWidth(0.6f);
                              b.SetLifetime(3.0f);
                          }};
    engine::Prefab flash{"Flash", pool_test::EffectBuilder(0.1f)};
    engine::Prefab hit{"Hit", pool_test::EffectBuilder(0.1f)};
    engine::Prefab equip{"Equip", pool_test::EffectBuilder(0.1f)};

    // Members are set up in the order they are declared, so the engine must stand above the
    // objects created below and beneath the data they use.
    engine::Engine engine;
    content_test::ContentFolder content;
    engine::Container container;

    // The false leaves the root inactive, so its components can be added and constructed before it
    // is switched on at the end of the constructor.
    engine::GameObject& project = engine::GameObject::Create("Project", nullptr, false);
    // These members are references to components that live in the engine's objects; the fixture
    // does not own them.
    fendrel::MainPool& pool = project.AddComponent<fendrel::MainPool>();
    fendrel::VfxSpawner& vfx = project.AddComponent<fendrel::VfxSpawner>();
    fendrel::WeaponInitializer& initializer = project.AddComponent<fendrel::WeaponInitializer>();
    engine::GameObject& game = engine::GameObject::Create("Game", nullptr, false);
    fendrel::ProjectileSpawner& projectiles =
        engine::GameObject::Create("ProjectileSpawner", &game.GetTransform())
            .AddComponent<fendrel::ProjectileSpawner>();
    fendrel::WeaponSpawner& weapons = engine::GameObject::Create("WeaponSpawner", &game.GetTransform())
                                          .AddComponent<fendrel::WeaponSpawner>();
    engine::GameObject& player = engine::GameObject::Create("Player", &game.GetTransform());
    Target& unit = player.AddComponent<Target>();
    // The controller shares the player object with the unit, and the models are created beneath
    // that same object.
    fendrel::WeaponController& controller = player.AddComponent<fendrel::WeaponController>();
};

}  // namespace weapon_test
