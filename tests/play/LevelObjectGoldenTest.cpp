// The level objects as the renderer draws them (offscreen GL) from the chase camera, compared with
// committed images: stat gates at +12, 0 and -30, a walled gate after one hit and two damage
// numbers; a loaded weapon gate beside the upgrade platform at half a bar on level 2.
#include "tests/game/Game/InteractableSystem/InteractableTestSupport.h"
#include "tests/play/ShippedStage.h"

#include "content/prefabs/SortOrders.h"
#include "content/prefabs/UiBuild.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/Prefab.h"
#include "engine/ui/UiSystem.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/StatGate.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/WeaponGate.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/WeaponUpgradePlatform.h"
#include "game/Scripts/Game/ProjectileSystem/IProjectileSpawner.h"
#include "game/Scripts/Game/WeaponSystem/DamageEvent.h"
#include "game/Scripts/Game/WeaponSystem/IWeaponSpawner.h"
#include "game/Scripts/Game/WeaponSystem/Weapon.h"
#include "game/Scripts/UI/ElementSpawner/DamageText.h"
#include "game/Scripts/UI/ElementSpawner/UIDamageTextSpawner.h"
#include "game/Scripts/Utilities/Pooling/IPool.h"
#include "tests/game/Support/FollowingCameraStub.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Makes each number afresh from its template.
class CopyingPool final : public fendrel::IPool {
public:
    void Replenish() override {}
    // Nothing is ever kept for reuse, so the count stays at zero however many numbers were handed
    // out.
    size_t PooledObjectCount() const override { return 0; }

protected:
    // Finds the prefab that the original is the template of, copies it under the parent and
    // returns the copy's DamageText. The original must therefore sit on a prefab's template
    // object, and only damage numbers can be asked for, whatever component is passed in.
    engine::Component* GetPooled(engine::Component& original, const engine::Vector3& position,
                                 const engine::Quaternion&, engine::Transform* parent) override {
        const engine::Prefab* prefab = engine::Prefab::FromTemplate(original.GetGameObject());
        engine::GameObject& copy = prefab->InstantiateWithoutInjection(parent);
        // Switched off before it is moved, so the number is handed over inactive and already in
        // place.
        copy.SetActive(false);
        copy.GetTransform().SetPosition(position);
        return copy.GetComponent<fendrel::DamageText>();
    }
    // A returned number is only hidden; it is neither destroyed nor given out again, as GetPooled
    // makes a new copy each time.
    void ReturnPooled(engine::Component& c) override { c.GetGameObject().SetActive(false); }
    void ReleasePooled(TemplateTest) override {}
};

class MainCameraOnly final : public content_test::FollowingCameraStub {
public:
    // Not owned, and null until the test points it at the stage's camera, which must happen before
    // the number spawner is put to use.
    engine::Camera* camera = nullptr;
    engine::Camera* MainCamera() const override { return camera; }
};

// Lets a gun be initialised with a real spawner reference while no shot can enter the picture:
// there is no spline, a spawn yields null and loading finishes with nothing loaded.
class NoProjectiles final : public fendrel::IProjectileSpawner {
public:
    engine::SplineComputer* CurrentSplineComputer() const override { return nullptr; }
    engine::Task<fendrel::Projectile*> Spawn(const fendrel::ProjectileSettings&, engine::Vector3,
                                             engine::Vector3) override {
        co_return nullptr;
    }
    engine::Task<> Load(const fendrel::ProjectileSettings&) override { co_return; }
};

// Takes weapons back out of sight, as the game's pool (a component, which a weapon holds by
// reference) does.
class ShelfPool final : public engine::Component, public fendrel::IPool {
public:
    void Replenish() override {}
    size_t PooledObjectCount() const override { return 0; }

protected:
    engine::Component* GetPooled(engine::Component&, const engine::Vector3&, const engine::Quaternion&,
                                 engine::Transform*) override {
        // Guns come from GunSpawner and not from this pool, which serves the way back only.
        return nullptr;
    }
    void ReturnPooled(engine::Component& c) override { c.GetGameObject().SetActive(false); }
    void ReleasePooled(TemplateTest) override {}
};

// Makes each gun at once from the shipped gun template of its level.
class GunSpawner final : public fendrel::IWeaponSpawner {
public:
    // Engine, pool and stats are kept as references, so all three must outlive the spawner.
    GunSpawner(engine::Engine& engine, fendrel::IPool& pool, fendrel::IStatInitializer& stats)
        : _engine(engine), _pool(pool), _stats(stats) {}

    engine::Task<fendrel::Weapon*> CreateWeapon(int level) override { co_return &Make(level); }
    engine::Task<fendrel::Weapon*> CreateWeaponWithCancellation(int level,
                                                                engine::CancellationToken) override {
        // The token is ignored: the gun is made without a wait, so there is no point at which to
        // cancel.
        co_return &Make(level);
    }
    const fendrel::WeaponSettings* GetWeaponSettings(int) const override { return nullptr; }
    // The child is moved to the scene root, which keeps it alive when its former parent goes.
    void ParentChild(engine::Transform& child) override { child.SetParent(nullptr); }

private:
    // Builds the template key from the level, so level 2 loads "tmpl_gun_l2"; a level without such
    // a template must not be asked for, as the result is dereferenced. The copy is activated first
    // and then initialised with this spawner, the shared pool and the member that spawns no
    // projectiles.
    fendrel::Weapon& Make(int level) {
        auto* prefab =
            _engine.Service<engine::Assets>().Load<engine::Prefab>("tmpl_gun_l" + std::to_string(level));
        engine::GameObject& copy = prefab->InstantiateWithoutInjection();
        copy.SetActive(true);
        auto& weapon = *copy.GetComponent<fendrel::Weapon>();
        weapon.Initialize(level, *this, _pool, _projectiles, _stats, nullptr);
        return weapon;
    }

    engine::Engine& _engine;
    fendrel::IPool& _pool;
    fendrel::IStatInitializer& _stats;
    NoProjectiles _projectiles;
};

using engine::Quaternion;
using engine::Vector3;

// Holds the recorders, stats and pools as members, so the pointers given to a controller or
// spawner stay valid through the whole test body, including the frames drawn at its end.
class LevelObjectGolden : public playtest::ShippedStage {
protected:
    fendreltest::RecordingHaptics haptics;
    fendreltest::RecordingDamageText damageText;
    fendreltest::RecordingVfx vfx;
    fendreltest::TableStats stats;
    fendreltest::RangeEnvironment environment;
    // Filled by Place and Gate in the order of their calls, and handed to the controller in one
    // go; an object placed after SetInteractables would not be in the list it was given.
    std::vector<fendrel::Interactable*> objects;
    CopyingPool pool;
    MainCameraOnly following;

    template <class T>
    T& Place(const char* key, Vector3 at) {
        auto* prefab = engine->Service<engine::Assets>().Load<engine::Prefab>(key);
        engine::GameObject& copy = prefab->InstantiateWithoutInjection();
        copy.GetTransform().SetPosition(at);
        T& object = *copy.GetComponent<T>();
        objects.push_back(&object);
        return object;
    }

    // Does what Place does for a StatGate, and sets its stat and value before the gate is listed,
    // so the controller is initialised with gates that already carry their numbers.
    fendrel::StatGate& Gate(const char* key, fendrel::StatId stat, int value, Vector3 at) {
        auto* prefab = engine->Service<engine::Assets>().Load<engine::Prefab>(key);
        engine::GameObject& copy = prefab->InstantiateWithoutInjection();
        copy.GetTransform().SetPosition(at);
        auto& gate = *copy.GetComponent<fendrel::StatGate>();
        gate.SetStat(stat, value);
        objects.push_back(&gate);
        return gate;
    }
};

TEST_F(LevelObjectGolden, StatGatesFromTheChaseCamera) {
    Open(360, 640);
    // A skip raised inside Open returns from Open only, so the test has to leave by itself before
    // it touches the stage.
    if (IsSkipped()) {
        return;
    }
    following.camera = &Camera(Vector3(0, 9, -22), Quaternion::Euler(18, 0, 0), 58);
    // Must match the 360 x 640 of the stage, or the overlay canvas would be laid out for another
    // size than the picture has.
    engine::ui::UiSystem::Current().SetScreenSize(360, 640);
    Sea(Vector3(0, -0.05f, 100));

    stats.values[fendrel::StatId::Power] = 10;  // walls of life 40
    // Three gates side by side at z 16, one each for a positive, a zero and a negative value; the
    // walled one stands 20 further back in the middle lane.
    Gate("tmpl_gate_stat_d", fendrel::StatId::Damage, 12, {-6.5f, 0, 16});
    Gate("tmpl_gate_stat_f", fendrel::StatId::FireRate, 0, {0, 0, 16});
    Gate("tmpl_gate_stat_r", fendrel::StatId::Range, -30, {6.5f, 0, 16});
    fendrel::StatGate& walled = Gate("tmpl_gate_stat_i_wall", fendrel::StatId::Income, 5, {0, 0, 36});
    engine::GameObject& level = engine::GameObject::Create("Level");
    auto& controller = level.AddComponent<fendrel::InteractableController>();
    controller.SetInteractables(objects);
    // No weapon spawner is passed, as this stage has stat gates only. The damage text given here
    // is the recorder, so the numbers in the picture come from the requests below and not from the
    // hit on the wall.
    controller.Initialize(&stats, &damageText, nullptr, &vfx, &environment, nullptr, &haptics);
    // A hit of 10 on a wall of life 40 takes a quarter and leaves 30, so the wall is damaged but
    // still stands. The hit point lies 1.5 in front of the gate, on the camera's side.
    walled.TakeDamage({nullptr, 10, Vector3(-2, 1, 34.5f)});

    // The numbers' overlay canvas, as the game scene builds it.
    engine::Prefab numbers("numbers", [](engine::BuildContext& ctx, engine::GameObject& root) {
        engine::ui::Canvas& canvas =
            content::ui::ScreenCanvas(ctx, root.GetTransform(), content::kDamageTextSortingOrder);
        ctx.Add<fendrel::UIDamageTextSpawner>(canvas.GetGameObject());
    });
    engine::GameObject& overlay = numbers.InstantiateWithoutInjection();
    auto& spawner = *overlay.GetComponentInChildren<fendrel::UIDamageTextSpawner>();
    auto* numberPrefab = engine->Service<engine::Assets>().Load<engine::Prefab>("tmpl_damage_text");
    // The spawner gets the component on the prefab's template itself, not on a copy, because
    // CopyingPool finds its way back to the prefab from that very object.
    spawner.SetParts(numberPrefab->Template().GetComponent<fendrel::DamageText>(),
                     &static_cast<engine::ui::RectTransform&>(spawner.GetTransform()));
    // The order matters: parts first, then the pool and camera, and only then requests, which need
    // all of them.
    spawner.Construct(pool, following);
    // The two numbers are requested at the places of the left and right gates, one short and one
    // in the thousands.
    spawner.Request(10, Vector3(-6.5f, 0, 16));
    spawner.Request(2400, Vector3(6.5f, 0, 16));

    EXPECT_TRUE(rendertest::MatchesGolden(Draw(12), "stat_gates"));  // the numbers popped, still rising
}

}  // namespace

namespace {

TEST_F(LevelObjectGolden, AWeaponGateAndTheUpgradePlatformFromTheChaseCamera) {
    Open(360, 640);
    if (IsSkipped()) {
        return;
    }
    Camera(Vector3(0, 9, -22), Quaternion::Euler(18, 0, 0), 58);
    Sea(Vector3(0, -0.05f, 100));

    stats.values[fendrel::StatId::Power] = 1;     // the platform's first level takes 20
    stats.values[fendrel::StatId::Capacity] = 3;  // three weapons on each
    stats.values[fendrel::StatId::Weapon] = 1;    // the gate's weapons are of level 1
    // A component on an object of its own, made before the spawner that passes it on to every gun.
    auto& shelf = engine::GameObject::Create("Pool").AddComponent<ShelfPool>();
    GunSpawner guns(*engine, shelf, stats);
    // The gate stands 12 nearer to the camera than the platform and on the other side of the lane,
    // so neither covers the other.
    Place<fendrel::WeaponGate>("tmpl_gate_weapon", {-4, 0, 4});
    auto& platform = Place<fendrel::WeaponUpgradePlatform>("tmpl_platform_upgrade", {3.5f, 0, 16});
    engine::GameObject& level = engine::GameObject::Create("Level");
    auto& controller = level.AddComponent<fendrel::InteractableController>();
    controller.SetInteractables(objects);
    // Here the gun spawner is passed, since both objects carry weapons; stats must already hold
    // their values, which is why they are set at the top.
    controller.Initialize(&stats, &damageText, &guns, &vfx, &environment, nullptr, &haptics);
    platform.TakeDamage({nullptr, 20, Vector3(3.5f, 2, 14)});  // level 2: its weapons rebuilt at level 2
    platform.TakeDamage({nullptr, 15, Vector3(3.5f, 2, 14)});  // half of the 30 the next level takes
    // The hits add up to 35: the first 20 complete level 1, and the other 15 stay below the 30
    // needed, so the level must be exactly 2. Checked before drawing, so a wrong level shows as
    // such and not as a differing picture.
    ASSERT_EQ(platform.BaseWeaponLevel(), 2);

    EXPECT_TRUE(rendertest::MatchesGolden(Draw(75), "weapon_stands"));  // pops, moves and punch done
}

}  // namespace
