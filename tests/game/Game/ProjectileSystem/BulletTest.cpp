/*
 * Shoots bullets at boxes and checks what they hit, where the hit is reported and when the bullet
 * goes back to its pool. A test sets up its boxes, Fire spawns and shoots in one go, and Steps
 * then moves the bullet 2 u a frame at the usual speed of 100, sweeping for colliders as it goes.
 * The layer mask decides which boxes the sweep can meet, and the box's layer and components decide
 * what a meeting does. A spent bullet is returned and not destroyed, so a test may still ask it
 * whether it is flying.
 */
#include "tests/game/Game/WeaponSystem/WeaponTestSupport.h"

#include "engine/physics/BoxCollider.h"
#include "game/Scripts/Constants/LayerNames.h"

#include <gtest/gtest.h>

namespace weapon_test {
namespace {

using fendrel::Bullet;
using fendrel::LayerNames;
using fendrel::ProjectileParameters;

class Bullets : public WeaponWorld {
protected:
    Bullet& Fire(Vector3 position, Vector3 direction, ProjectileParameters parameters,
                 fendrel::IUnit* owner = nullptr) {
        engine::Task<fendrel::Projectile*> spawn = projectiles.Spawn(projectileSettings, position, direction);
        // No frame runs between the request and the shot, so the spawn has to be complete at once.
        // EXPECT is used because ASSERT needs a function that returns void.
        EXPECT_TRUE(spawn.IsCompleted());
        auto* fired = dynamic_cast<Bullet*>(spawn.Result());
        EXPECT_NE(fired, nullptr);
        fired->Shoot(owner, position, direction, parameters);
        return *fired;
    }
    static ProjectileParameters Parameters(float range = 200.0f, int32_t mask = 0) {
        // Damage 5 and speed 100. A mask of 0 stands for the default hit layers.
        return ProjectileParameters{5.0f, range, 100.0f, mask};
    }
    // A 2 u box on a layer, at z along the flight line.
    engine::GameObject& Box(float z, int layer, const char* name = "Box") {
        engine::GameObject& box = engine::GameObject::Create(name);
        box.SetLayer(layer);
        box.GetTransform().SetPosition(Vector3(0, 0, z));
        box.AddComponent<engine::BoxCollider>().SetSize(Vector3(2, 2, 2));
        return box;
    }
    // Both conditions are needed: a bullet counts as flying while its object is active and the
    // pool doesn't hold it as idle.
    static bool Flying(const Bullet& b) { return b.GetGameObject().ActiveSelf() && !b.IsPooledIdle(); }
};

TEST_F(Bullets, TheMaskDefaultsToTheHitLayersAndOwnersAddTheirSpeed) {
    unit.speed = 20.0f;
    const Bullet& mine = Fire({}, Vector3::Forward(), Parameters(), &unit);
    // The mask has three bits set, 32768 + 2048 + 1024, so the default covers three layers. The
    // speed is 100 plus the owner's 20; the second bullet has no owner and keeps 100.
    EXPECT_EQ(mine.HitLayer(), 35840);
    EXPECT_FLOAT_EQ(mine.Speed(), 120.0f);
    const Bullet& drones = Fire({}, Vector3::Forward(), Parameters(200, LayerNames::PlayerLayerMask));
    EXPECT_EQ(drones.HitLayer(), 512);
    EXPECT_FLOAT_EQ(drones.Speed(), 100.0f);
}

TEST_F(Bullets, RangeIsCheckedAgainstThePreviousStep) {
    Bullet& b = Fire({}, Vector3::Forward(), Parameters(50));
    // The check looks at the distance flown before the current move. Step 25 still sees 48 of 50 u
    // and flies on to 50; step 26 sees the full 50 and ends the flight.
    Steps(25);  // 2 u a step: 50 u flown
    EXPECT_TRUE(Flying(b));
    EXPECT_NEAR(b.GetTransform().Position().z, 50.0f, 1e-3f);
    Steps(1);
    EXPECT_FALSE(Flying(b));
}

TEST_F(Bullets, ABulletThatMeetsNothingOutlivesItsLifetimeOnlyOnce) {
    // A range of a million units can't be used up here, which leaves the lifetime as the reason to
    // stop.
    Bullet& b = Fire({}, Vector3::Forward(), Parameters(1e6f));
    Steps(150);  // 3 s
    EXPECT_TRUE(Flying(b));
    Steps(2);
    EXPECT_FALSE(Flying(b));
}

// Each case puts one box in the way, fires once and clears up. In the first row the box carries a
// crate and yet no hit is expected, so the environment layer outweighs the component. The last row
// has the unit layer but no unit, and the layer alone doesn't stop the bullet.
TEST_F(Bullets, WhatTheBulletMeetsDecidesWhatItDoes) {
    struct Case {
        const char* name;
        int layer;
        bool crate;   // the collider carries a level object
        bool target;  // the collider carries a unit
        bool stops;
        int crateHits;
        int unitHits;
    };
    const Case cases[] = {
        {"environment: effect only", LayerNames::EnvironmentLayer, true, false, true, 0, 0},
        {"a level object takes the damage", LayerNames::InteractableLayer, true, false, true, 1, 0},
        {"a unit takes the damage", LayerNames::UnitLayer, false, true, true, 0, 1},
        {"anything else is flown through", LayerNames::UnitLayer, false, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& box = Box(20, c.layer);
        Crate* crate = c.crate ? &box.AddComponent<Crate>() : nullptr;
        Target* target = c.target ? &box.AddComponent<Target>() : nullptr;
        Bullet& b = Fire({}, Vector3::Forward(), Parameters(), &unit);
        // The set speed of 100 alone makes 30 u in fifteen frames. The box spans 19 to 21, so a
        // bullet that still flies has really passed through it.
        Steps(15);
        EXPECT_EQ(!Flying(b), c.stops);
        EXPECT_EQ(crate ? static_cast<int>(crate->hits.size()) : 0, c.crateHits);
        EXPECT_EQ(target ? static_cast<int>(target->hits.size()) : 0, c.unitHits);
        if (crate != nullptr && !crate->hits.empty()) {
            EXPECT_FLOAT_EQ(crate->hits[0].Value, 5.0f);
            EXPECT_EQ(crate->hits[0].Source, &unit);
            EXPECT_NEAR(crate->hits[0].Position.z, 19.0f, 1e-3f);  // on the face it met
        }
        if (target != nullptr && !target->hits.empty()) {
            // Unlike a crate, a unit gets no contact point: the position in its damage event stays
            // zero.
            EXPECT_EQ(target->hits[0].Position, Vector3::Zero());
        }
        // A bullet that flew through is still under way and would carry over into the next case.
        if (Flying(b)) {
            b.Return();
        }
        engine::Destroy(box);
        // Lets the destroyed box leave the world before the next case puts its own in the same
        // place.
        Steps(1);
    }
}

TEST_F(Bullets, OfTwoCollidersInOneSweepTheNearerIsHit) {
    // Both inside one 2 u stretch of the sweep (the boxes' faces at 9.5 and 10.3).
    engine::GameObject& far = Box(11.3f, LayerNames::InteractableLayer, "Far");
    // Created after the farther one, so a bullet that took the first collider made would fail the
    // test.
    engine::GameObject& near = Box(10.5f, LayerNames::InteractableLayer, "Near");
    // With a width of 2 the boxes reach from 0.5 to 2.5 and from -2.5 to -0.5, so neither covers
    // the flight line. It takes a sweep with some thickness to touch both.
    far.GetTransform().SetPosition(Vector3(1.5f, 0, 11.3f));
    near.GetTransform().SetPosition(Vector3(-1.5f, 0, 10.5f));
    Crate& farCrate = far.AddComponent<Crate>();
    Crate& nearCrate = near.AddComponent<Crate>();
    Fire({}, Vector3::Forward(), Parameters());
    Steps(10);
    EXPECT_EQ(nearCrate.hits.size(), 1u);
    EXPECT_TRUE(farCrate.hits.empty());
}

TEST_F(Bullets, ABulletSpawnedInsideAColliderHitsItAtItsOwnPosition) {
    engine::GameObject& box = Box(3, LayerNames::InteractableLayer);
    // The box now spans -2 to 8, so the bullet starts inside it at 1.
    box.GetComponent<engine::BoxCollider>()->SetSize(Vector3(10, 10, 10));
    Crate& crate = box.AddComponent<Crate>();
    Bullet& b = Fire(Vector3(0, 0, 1), Vector3::Forward(), Parameters());
    Steps(1);
    ASSERT_EQ(crate.hits.size(), 1u);
    // The bullet moves before it sweeps: 1 + 2 u gives 3.
    EXPECT_NEAR(crate.hits[0].Position.z, 3.0f, 1e-3f);  // the sweep's origin, not the world's
    EXPECT_FALSE(Flying(b));
}

TEST_F(Bullets, ADroneBulletLooksForThePlayerOnly) {
    // Would stop a bullet with the default mask. This one has no environment layer in its mask, so
    // it flies on to the pilot, whose front face is at 29; twenty frames reach 40.
    engine::GameObject& wall = Box(10, LayerNames::EnvironmentLayer);
    wall.GetTransform().SetPosition(Vector3(0, 0, 10));
    engine::GameObject& pilot = Box(30, LayerNames::PlayerLayer, "Pilot");
    Target& pilotUnit = pilot.AddComponent<Target>();
    Bullet& b = Fire({}, Vector3::Forward(), Parameters(200, LayerNames::PlayerLayerMask));
    Steps(20);
    EXPECT_EQ(pilotUnit.hits.size(), 1u);
    EXPECT_FALSE(Flying(b));
}

TEST_F(Bullets, TheSpawnerPlacesAlongTheDirectionAndReleasesWhatItLoaded) {
    engine::Task<fendrel::Projectile*> spawn =
        projectiles.Spawn(projectileSettings, Vector3(1, 2, 3), Vector3(0, 0, -5));
    fendrel::Projectile* p = spawn.Result();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetTransform().Position(), Vector3(1, 2, 3));
    // The direction has length 5 and points backwards; the projectile takes its heading from it,
    // whatever the length.
    EXPECT_NEAR(Vector3::Distance(p->GetTransform().Forward(), Vector3::Back()), 0.0f, 1e-5f);
    EXPECT_EQ(p->GetTransform().Parent(), &projectiles.GetTransform());
    p->Return();
    // The pool files returned instances under the prefab they were made from.
    EXPECT_GT(pool.IdleCount(*p->OriginalPrefab()), 0u);

    // Comes after the return, so no bullet is in flight when its asset is released.
    projectiles.UnloadAssets();
    EXPECT_EQ(assets.unloaded, std::vector<std::string>{"bullet"});
    EXPECT_TRUE(projectiles.LoadedAssetReferences().empty());

    projectiles.GetGameObject().SetActive(false);
    engine::Task<fendrel::Projectile*> none = projectiles.Spawn(projectileSettings, {}, Vector3::Forward());
    // An inactive spawner answers at once with null and not with an error, so callers have to
    // check the result.
    EXPECT_EQ(none.Result(), nullptr);
}

}  // namespace
}  // namespace weapon_test
