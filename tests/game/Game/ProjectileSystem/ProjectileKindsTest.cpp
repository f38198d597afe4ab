// Missiles, rockets and lasers, which only scene data or a future skill fires: built on templates
// of the test.
#include "tests/game/Game/WeaponSystem/WeaponTestSupport.h"

#include "engine/physics/SphereCollider.h"
#include "engine/platform/spline/SplineComputer.h"
#include "game/Scripts/Constants/LayerNames.h"
#include "game/Scripts/Game/ProjectileSystem/Laser.h"
#include "game/Scripts/Game/ProjectileSystem/Missile.h"

#include <gtest/gtest.h>

namespace weapon_test {
namespace {

using fendrel::LayerNames;

class ProjectileKinds : public WeaponWorld {
protected:
    // Runs after the members are built, including the prefabs declared further down, so these
    // addresses point to finished objects. The names tie each settings object to its prefab
    // through the asset loader.
    ProjectileKinds() {
        assets.prefabs["missile"] = &missilePrefab;
        assets.prefabs["rocket"] = &rocketPrefab;
        assets.prefabs["laser"] = &laserPrefab;
        missileSettings.SetReferences(engine::AssetReference("missile"), {},
                                      engine::AssetReference("vfx_hit"));
        rocketSettings.SetReferences(engine::AssetReference("rocket"), {}, {});
        laserSettings.SetReferences(engine::AssetReference("laser"), {}, {});
    }

    // Loads complete at once in this world, so the result is read without running a frame. The
    // cast also checks that the prefab carries the expected kind of projectile.
    template <class T>
    T& Spawn(const fendrel::ProjectileSettings& settings, Vector3 at = {},
             Vector3 direction = Vector3::Forward()) {
        engine::Task<fendrel::Projectile*> spawn = projectiles.Spawn(settings, at, direction);
        auto* made = dynamic_cast<T*>(spawn.Result());
        EXPECT_NE(made, nullptr);
        return *made;
    }
    // The sphere makes the unit visible to sweeps and blasts, and the returned Target keeps the
    // damage events it receives.
    Target& UnitAt(Vector3 at, int layer = LayerNames::UnitLayer) {
        engine::GameObject& go = engine::GameObject::Create("Unit");
        go.SetLayer(layer);
        go.GetTransform().SetPosition(at);
        go.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
        return go.AddComponent<Target>();
    }
    static bool Flying(const fendrel::Projectile& p) {
        return p.GetGameObject().ActiveSelf() && !p.IsPooledIdle();
    }

    fendrel::ProjectileSettings missileSettings;
    fendrel::ProjectileSettings rocketSettings;
    fendrel::ProjectileSettings laserSettings;
    engine::Prefab missilePrefab{"Missile", [](engine::BuildContext& ctx, engine::GameObject& root) {
                                     auto& missile = ctx.Add<fendrel::Missile>(root);
                                     missile.SetModel(&ctx.Create("Model", &root.GetTransform()));
                                     // Ten frames between the explosion and the return to the
                                     // pool.
                                     missile.SetRemoveDelay(0.2f);
                                 }};
    engine::Prefab rocketPrefab{"Rocket", [](engine::BuildContext& ctx, engine::GameObject& root) {
                                    ctx.Add<fendrel::Rocket>(root).SetRemoveDelay(0.2f);
                                }};
    engine::Prefab laserPrefab{"Laser", [](engine::BuildContext& ctx, engine::GameObject& root) {
                                   auto& line = ctx.Add<engine::LineRenderer>(root);
                                   // Two points make the beam; the laser test reads index 1 as the
                                   // end on the target.
                                   line.SetPositionCount(2);
                                   ctx.Add<fendrel::Laser>(root).SetLine(&line);
                               }};
};

TEST_F(ProjectileKinds, AMissileWithoutAUsableSplineFliesStraight) {
    // The order matters: the spawner is given a spline in the second round only, so the first one
    // really flies without any.
    for (bool zeroLength : {false, true}) {
        SCOPED_TRACE(zeroLength ? "a spline of one point" : "no spline");
        engine::GameObject* splineObject = nullptr;
        if (zeroLength) {
            splineObject = &engine::GameObject::Create("Spline");
            auto& spline = splineObject->AddComponent<engine::SplineComputer>();
            // A single point has no length, so a distance flown can't be turned into a place along
            // it. A missile tied to this spline would stay at z 10, while the test expects 40.
            spline.SetSpline(engine::Spline({Vector3(0, 0, 10)}));
            projectiles.SetSplineComputer(&spline);
        }
        auto& missile = Spawn<fendrel::Missile>(missileSettings);
        missile.Shoot(&unit, nullptr, 5.0f, Vector3::Zero(), Vector3::Forward());  // the form that projects
        Steps(10);
        // 200 u/s for ten frames of 0.02 s makes 40 u.
        EXPECT_NEAR(missile.GetTransform().Position().z, 200.0f * 10 * kStep, 1e-2f);
        EXPECT_NEAR(missile.GetTransform().Position().x, 0.0f, 1e-4f);
        // Returned before the spline goes, so no flying missile is left that could still refer to
        // it.
        missile.Return();
        if (splineObject != nullptr) {
            engine::Destroy(*splineObject);
        }
    }
}

TEST_F(ProjectileKinds, AMissileOnASplineLoopsBackToItsStart) {
    engine::GameObject& splineObject = engine::GameObject::Create("Spline");
    auto& spline = splineObject.AddComponent<engine::SplineComputer>();
    spline.SetSpline(engine::Spline({Vector3(0, 0, 0), Vector3(0, 0, 100)}));  // 100 u long
    projectiles.SetSplineComputer(&spline);
    // Starts 2 u beside the spline. The nearest point on the line is its beginning, which is why
    // the percent below is 0.
    auto& missile = Spawn<fendrel::Missile>(missileSettings, Vector3(2, 0, 0));
    missile.Shoot(&unit, nullptr, 5.0f, Vector3(2, 0, 0), Vector3::Forward());
    EXPECT_NEAR(missile.Percent(), 0.0, 1e-4);
    Steps(20);  // 200 u/s for 0.4 s: 80 u along
    EXPECT_NEAR(missile.GetTransform().Position().z, 80.0f, 0.5f);
    EXPECT_NEAR(missile.GetTransform().Position().x, 2.0f, 1e-3f);  // the offset it was shot at
    Steps(6);                                                       // past the end: back at the start
    // 26 frames at 4 u make 104 u on a line of 100. Whether the missile carries the extra 4 u over
    // or starts at 0, it is below 10.
    EXPECT_LT(missile.GetTransform().Position().z, 10.0f);
}

TEST_F(ProjectileKinds, AnExplosionHurtsAtMostTenUnitsAndReturnsAfterItsDelay) {
    std::vector<Target*> units;
    for (int i = 0; i < 12; ++i) {
        // Fills a grid of four columns and three rows: unit 6 lands at x 0.5, y 0. The corners are
        // about 1.8 u from the flight line, so the twelve stand close together around the point of
        // impact.
        units.push_back(
            &UnitAt(Vector3(static_cast<float>(i % 4) - 1.5f, static_cast<float>(i / 4) - 1.0f, 20)));
    }
    auto& missile = Spawn<fendrel::Missile>(missileSettings);
    missile.Shoot(&unit, 7.0f, Vector3::Zero(), Vector3::Forward());
    // Ten frames are 40 u, twice the way to the units.
    Steps(10);
    ASSERT_TRUE(missile.Destroyed());
    int hurt = 0;
    for (Target* t : units) {
        // Counts hits over all the units. Which two of the twelve are spared is left open, so the
        // test doesn't depend on the order in which the blast finds them.
        hurt += static_cast<int>(t->hits.size());
        for (const fendrel::DamageEvent& e : t->hits) {
            EXPECT_FLOAT_EQ(e.Value, 7.0f);
            EXPECT_EQ(e.Source, &unit);
        }
    }
    EXPECT_EQ(hurt, 10);
    // 0.24 s, just over the remove delay of 0.2 s even if the missile exploded in the last of the
    // ten frames.
    Steps(12);
    EXPECT_FALSE(Flying(missile));
}

TEST_F(ProjectileKinds, ARocketsBlastReachesTenUnitsFurther) {
    // 14 u ahead: beyond a missile's 0.95 * 5 u look-ahead after its first step, within a rocket's.
    Target& near = UnitAt(Vector3(0, 0, 14));
    // Straight ahead, so homing doesn't bend the path away from the unit at 14.
    Target& target = UnitAt(Vector3(0, 0, 200), LayerNames::PlayerLayer);  // homed on, out of reach
    auto& rocket = Spawn<fendrel::Rocket>(rocketSettings, Vector3(0, 0, 0));
    rocket.Shoot(&unit, &target, 3.0f, Vector3::Zero(), Vector3::Forward());
    // The sweep ends at 5 + 11.4 = 16.4, beyond the near unit's front at 13.5. With a missile's
    // 4.75 it would end at 9.75 and meet nothing.
    Steps(1);  // 5 u flown, then a sweep of 0.95 * 12 u
    EXPECT_TRUE(rocket.Destroyed());
    EXPECT_EQ(near.hits.size(), 1u);
}

TEST_F(ProjectileKinds, ALaserHurtsItsTargetOnceFollowsItAndReturns) {
    Target& target = UnitAt(Vector3(0, 0, 30));
    auto& laser = Spawn<fendrel::Laser>(laserSettings);
    laser.Shoot(&unit, &target, 9.0f, Vector3::Zero(), Vector3::Forward());
    // No frame has run yet: the laser deals its damage within Shoot. The later count of 1 shows
    // that the frames in which it follows the target add none.
    ASSERT_EQ(target.hits.size(), 1u);
    EXPECT_FLOAT_EQ(target.hits[0].Value, 9.0f);
    target.GetTransform().SetPosition(Vector3(5, 0, 30));
    Steps(5);
    const auto* line = laser.GetComponent<engine::LineRenderer>();
    // The target moved after the shot, so this end of the line has to be updated during the frames
    // and not just once in Shoot.
    EXPECT_EQ(line->GetPosition(1), Vector3(5, 0, 30));
    EXPECT_EQ(target.hits.size(), 1u);
    // Together with the five frames before, this makes 0.6 s.
    Steps(25);  // past half a second
    EXPECT_FALSE(Flying(laser));
}

}  // namespace
}  // namespace weapon_test
