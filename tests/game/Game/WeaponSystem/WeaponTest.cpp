/*
 * Checks how weapons are created, mounted, fired, rebuilt and given back to the pool, in a live
 * engine that is stepped by hand. The tests ask the controller for weapons, or take them from the
 * spawner through Make, advance time with Steps, and then read the outcome from CurrentWeapons,
 * the parent transforms, the log or the haptics record. Time moves in frames of 0.02 s, so
 * expected moments are turned into frame counts. The order in which creations finish matters to a
 * rebuild, so one test puts HeldWeaponSpawner between the controller and the real spawner.
 */
#include "WeaponTestSupport.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/Scripts/Game/WeaponSystem/WeaponTest.h"

#include <gtest/gtest.h>

#include <deque>

namespace weapon_test {
namespace {

using fendrel::Gun;
using fendrel::Weapon;

// Hands out the real spawner's weapons only when told, so that rebuilds can overlap.
class HeldWeaponSpawner final : public fendrel::IWeaponSpawner {
public:
    explicit HeldWeaponSpawner(fendrel::WeaponSpawner& real) : _real(real) {}
    // The returned task stays unfinished until Release is called with the same index; levels[i]
    // and pending[i] are pushed together and describe one request.
    engine::Task<Weapon*> CreateWeapon(int level) override {
        levels.push_back(level);
        pending.emplace_back();
        return pending.back().GetTask();
    }
    const fendrel::WeaponSettings* GetWeaponSettings(int level) const override {
        return _real.GetWeaponSettings(level);
    }
    // The token is ignored, so a request that its caller has canceled still gets its weapon when
    // it is released.
    engine::Task<Weapon*> CreateWeaponWithCancellation(int level, engine::CancellationToken) override {
        return CreateWeapon(level);
    }
    void ParentChild(engine::Transform& child) override { _real.ParentChild(child); }

    Weapon* Release(size_t i) {
        // The real weapon is made at release, with the level asked for at that index. An index
        // that has not been requested yet makes at() throw.
        engine::Task<Weapon*> made = _real.CreateWeapon(levels.at(i));
        Weapon* weapon = made.Result();
        pending.at(i).TrySetResult(weapon);
        return weapon;
    }

    std::vector<int> levels;
    // Adding to the end of a deque leaves its elements where they are, while a growing vector
    // would have to move sources whose tasks are being awaited.
    std::deque<engine::TaskCompletionSource<Weapon*>> pending;

private:
    fendrel::WeaponSpawner& _real;
};

class Weapons : public WeaponWorld {
protected:
    // Each test starts on the real spawner. Calling Initialize again swaps in another one, as the
    // overlapping rebuild test does.
    void SetUp() override { controller.Initialize(weapons, unit, &vfx); }

    // Lists the parent of each current weapon in the controller's order, so index i here and in
    // CurrentWeapons is the same gun.
    std::vector<engine::Transform*> Points() const {
        std::vector<engine::Transform*> points;
        for (Weapon* weapon : controller.CurrentWeapons()) {
            points.push_back(weapon->GetTransform().Parent());
        }
        return points;
    }
    int Level(size_t i) const { return controller.CurrentWeapons().at(i)->WeaponLevel(); }
    // Both halves are needed: the weapon must count itself as pooled, and its object must be
    // switched off.
    bool Idle(const Weapon& weapon) const {
        return weapon.IsPooledIdle() && !weapon.GetGameObject().ActiveSelf();
    }
};

TEST_F(Weapons, AFreshSaveMountsOneGunOfLevelOneOnTheFirstPoint) {
    fendrel::WeaponViewContainer& model = Model(6);
    controller.ActivateWeapons(true);  // the level started before the model arrived
    controller.UpdateWeapons(&model, 1, 1);
    ASSERT_EQ(controller.CurrentWeapons().size(), 1u);
    Weapon& gun = *controller.CurrentWeapons()[0];
    EXPECT_EQ(gun.GetTransform().Parent(), model.GetWeaponPoint(0));
    EXPECT_EQ(gun.GetTransform().LocalPosition(), Vector3(0, 0.5f, 0));
    // The gun is active although ActivateWeapons ran before there was a weapon, so the controller
    // has to remember the request and apply it at mounting.
    EXPECT_TRUE(gun.IsActive());
    EXPECT_EQ(gun.Unit(), &unit);
    EXPECT_FLOAT_EQ(gun.CalculateDamage(), 4.0f);       // the level's 1 plus Damage 3
    EXPECT_EQ(vfx.LoadedAssetReferences().size(), 1u);  // the equip effect
}

TEST_F(Weapons, GunTimingFollowsTheFireRateStat) {
    const auto& gun = dynamic_cast<const Gun&>(*Make(1));
    struct Case {
        float fireRate;
        float delay;
    };
    // The delays fit 0.1 + 0.3 * (1 - t)^2, with t the place of the rate between 50 and 550, held
    // within 0 and 1. Rate 100 gives t = 0.1 and 0.1 + 0.3 * 0.81 = 0.343; rate 10000 is held at t
    // = 1 and gives 0.1.
    for (const Case c : {Case{100, 0.343f}, Case{200, 0.247f}, Case{50, 0.4f}, Case{10000, 0.1f}}) {
        EXPECT_NEAR(gun.NormalizeFireRateTime(c.fireRate), c.delay, 1e-4f) << c.fireRate;
    }
    // The range curve is a straight line, so 100 of 300 is a third of the way from 50 to 110,
    // which is 70.
    EXPECT_NEAR(gun.NormalizeRange(100), 70.0f, 1e-3f);
}

TEST_F(Weapons, AGunFiresAVolleyAtItsCadenceWithTheDamageShared) {
    stats.values[fendrel::StatId::Damage] = 30.0f - 5.0f;  // level 5's 5 makes 30
    Gun& gun = dynamic_cast<Gun&>(*Make(5));               // three barrels
    gun.SetOwnerUnit(&unit);
    gun.Activate(true);
    // Activation draws the head start, so it is read back here and the frame count below suits
    // whatever was drawn.
    const float headStart = gun.Elapsed();
    // Up to the first volley: 0.343 s less the head start.
    const int framesToVolley = static_cast<int>((0.343f - headStart) / kStep) + 1;
    Steps(framesToVolley - 1);
    EXPECT_EQ(LiveBullets(), 0u);
    Steps(1);
    std::vector<fendrel::Bullet*> volley;
    // Fired bullets are found under the projectile spawner's object, one for each barrel.
    projectiles.GetGameObject().GetComponentsInChildren(volley);
    ASSERT_EQ(volley.size(), 3u);
    for (fendrel::Bullet* b : volley) {
        // The gun's 30 damage is split over its three bullets, so a volley deals the same total
        // however many barrels it has.
        EXPECT_FLOAT_EQ(b->Damage(), 10.0f);
        EXPECT_EQ(b->Owner(), &unit);
    }
}

TEST_F(Weapons, AGunWithoutBarrelsShootsNothingButKeepsItsTimer) {
    Gun& gun = dynamic_cast<Gun&>(*Make(1));
    // Replaces the barrel that the level 1 template came with.
    gun.SetBarrels({});
    gun.Activate(true);
    // 30 frames are 0.6 s, longer than the 0.343 s delay, so a timer that was not reset would end
    // above the 0.363 s limit checked below.
    Steps(30);
    EXPECT_EQ(LiveBullets(), 0u);
    EXPECT_LT(gun.Elapsed(), 0.343f + kStep);  // it reset on each due volley
}

TEST_F(Weapons, EveryActivationDrawsAFreshHeadStart) {
    fendrel::WeaponViewContainer& model = Model(4);
    controller.UpdateWeapons(&model, 3, 1);
    std::vector<float> first;
    std::vector<float> second;
    controller.ActivateWeapons(true);
    for (Weapon* w : controller.CurrentWeapons()) {
        first.push_back(dynamic_cast<Gun*>(w)->Elapsed());
    }
    // The weapons are already active here; the second call must draw again and not return early.
    controller.ActivateWeapons(true);
    for (Weapon* w : controller.CurrentWeapons()) {
        second.push_back(dynamic_cast<Gun*>(w)->Elapsed());
    }
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_GE(first[i], 0.0f);
        EXPECT_LE(first[i], Gun::kMaxHeadStart);
        EXPECT_NE(first[i], second[i]);
    }
    EXPECT_NE(first[0], first[1]);  // out of step
}

TEST_F(Weapons, LevelsPickTheirEntryAndLevelsBeyondTheLastReuseIt) {
    struct Case {
        int level;
        const char* id;  // null: no weapon
    };
    // Level 9 has no value in the table, and without this one its damage would be 0 + 3 and not
    // 12.
    stats.weaponValues[9] = 9.0f;
    for (const Case c :
         {Case{1, "gun_1"}, Case{7, "gun_7"}, Case{9, "gun_7"}, Case{0, nullptr}, Case{-2, nullptr}}) {
        Weapon* weapon = Make(c.level);
        if (c.id == nullptr) {
            EXPECT_EQ(weapon, nullptr) << c.level;
            continue;
        }
        ASSERT_NE(weapon, nullptr) << c.level;
        EXPECT_EQ(weapon->Settings()->Id(), c.id);
        EXPECT_EQ(weapon->WeaponLevel(), c.level);
        // The template stops at gun_7, but the damage still follows the level asked for: level 9
        // gives 9 + 3 = 12.
        EXPECT_FLOAT_EQ(weapon->CalculateDamage(), static_cast<float>(c.level) + 3.0f);
    }
    // With an empty list there is no last entry to fall back on, so even level 1 yields null.
    weaponsContainer.SetWeaponSettings({});
    EXPECT_EQ(Make(1), nullptr);
    // No frame has run in this test, so the spawner's start has not added its own loads to this
    // count.
    EXPECT_EQ(assets.loads, 3);  // one load per template, remembered once
    EXPECT_EQ(weapons.LoadedAssetReferences().size(), 2u);
}

// Nothing is loaded when a weapon is first handed over mid-flight: the spawner's start loads every
// level's template and its projectile, each once, and a template that can't be had is said and
// skipped.
TEST_F(Weapons, StartingLoadsEveryLevelsTemplateAndProjectileAhead) {
    // The settings still name gun_3, but the asset manager can no longer serve it.
    assets.prefabs.erase("gun_3");
    engine::LogCapture log;
    Steps(1);
    EXPECT_EQ(assets.loads, kLevels + kLevels);  // seven guns, and the shared bullet once a gun
    std::vector<std::string> weaponKeys;
    for (const engine::AssetReference& reference : weapons.LoadedAssetReferences()) {
        weaponKeys.push_back(reference.RuntimeKey());
    }
    // gun_3 stays in the list although its load failed, and the keys keep the order of the levels.
    EXPECT_EQ(weaponKeys,
              (std::vector<std::string>{"gun_1", "gun_2", "gun_3", "gun_4", "gun_5", "gun_6", "gun_7"}));
    // The seven guns share one projectile, so its repeated requests leave a single reference.
    ASSERT_EQ(projectiles.LoadedAssetReferences().size(), 1u);
    EXPECT_EQ(projectiles.LoadedAssetReferences()[0].RuntimeKey(), "bullet");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The weapon gun_3 could not be loaded ahead"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);

    // Made later, a weapon lists nothing new.
    EXPECT_NE(Make(7), nullptr);
    EXPECT_EQ(weapons.LoadedAssetReferences().size(), 7u);
}

TEST_F(Weapons, MoreWeaponsThanPointsShareFromTheFirst) {
    fendrel::WeaponViewContainer& model = Model(4);
    controller.UpdateWeapons(&model, 5, 1);
    ASSERT_EQ(controller.CurrentWeapons().size(), 5u);
    // The fifth weapon has index 4 and there are four points, so it wraps round to point 0.
    EXPECT_EQ(Points()[4], model.GetWeaponPoint(0));
}

TEST_F(Weapons, PointsHaveRoomForTheirGunsBeforeTheFirstMount) {
    fendrel::WeaponViewContainer& model = Model(4);
    // A count of 0 mounts nothing, but the model's points are still prepared.
    controller.UpdateWeapons(&model, 0, 1);
    for (int i = 0; i < 4; ++i) {
        // Guns sharing a point and their equip effects arrive in flight without growing its list.
        EXPECT_GE(model.GetWeaponPoint(i)->ChildCapacity(), 4u) << i;
        EXPECT_EQ(model.GetWeaponPoint(i)->ChildCount(), 0u) << i;
    }
}

TEST_F(Weapons, ARebuildTrimsKeepsAndReplacesInPlace) {
    fendrel::WeaponViewContainer& model = Model(4);
    controller.UpdateWeapons(&model, 4, 2);
    const std::vector<Weapon*> before = controller.CurrentWeapons();
    const std::vector<engine::Transform*> points = Points();

    controller.UpdateWeapons(&model, 3, 2);
    // Comparing pointers shows that trimming takes from the end and leaves the first three guns
    // untouched, not made anew.
    EXPECT_EQ(controller.CurrentWeapons(), std::vector<Weapon*>(before.begin(), before.begin() + 3));
    EXPECT_TRUE(Idle(*before[3]));

    // The count stays the same and the level changes, so each gun is replaced while its slot keeps
    // its mount point.
    controller.UpdateWeapons(&model, 3, 3);
    ASSERT_EQ(controller.CurrentWeapons().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Level(i), 3);
        EXPECT_EQ(Points()[i], points[i]);
    }
}

TEST_F(Weapons, ANewerRebuildOvertakesACreationInFlight) {
    HeldWeaponSpawner held(weapons);
    controller.Initialize(held, unit, &vfx);
    fendrel::WeaponViewContainer& model = Model(4);
    engine::LogCapture log;
    // This rebuild's request has index 0 and asks for level 1; the next line's has index 1 and
    // asks for level 2.
    controller.UpdateWeapons(&model, 2, 1);  // waits on its first weapon
    controller.UpdateWeapons(&model, 2, 2);  // waits on its first weapon too
    // Completions resume their rebuild in the next frame's tasks phase.
    held.Release(1);
    // The step has to come before Release(2): the newer rebuild asks for its second weapon when it
    // resumes, and until then index 2 does not exist.
    Steps(1);
    held.Release(2);  // the newer rebuild's second slot
    Steps(1);
    // The older request finishes last, when the newer rebuild has already filled both slots.
    Weapon* late = held.Release(0);
    Steps(1);
    ASSERT_NE(late, nullptr);
    EXPECT_TRUE(Idle(*late));  // the overtaken creation went back to the pool
    ASSERT_EQ(controller.CurrentWeapons().size(), 2u);
    EXPECT_EQ(Level(0), 2);
    EXPECT_EQ(Level(1), 2);
    EXPECT_NE(Points()[0], Points()[1]);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "UpdateWeapons was canceled."));
}

TEST_F(Weapons, BadInputMakesNoWeaponAndSaysSo) {
    struct Case {
        const char* name;
        int points;  // -1: no container
        int level;
        const char* error;
    };
    const Case cases[] = {
        {"level 0", 4, 0, "UpdateWeapons error: "},
        {"no container", -1, 1, "WeaponController.GetWeaponPoint(0) _weaponContainer is Null"},
        {"no points", 0, 1, "WeaponController.GetWeaponPoint(0) _weaponContainer is Null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        // The controller is shared by all three cases, while each case with a container gets a
        // model of its own.
        controller.UpdateWeapons(c.points < 0 ? nullptr : &Model(c.points), 1, c.level);
        EXPECT_TRUE(controller.CurrentWeapons().empty());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error));
    }
    // What could not be mounted went back to the pool.
    std::vector<Gun*> lent;
    // Looked at once after the loop, so a gun left under the spawner by any of the cases shows up.
    weapons.GetGameObject().GetComponentsInChildren(lent);
    EXPECT_TRUE(lent.empty());
}

TEST_F(Weapons, AHitNeverTakesTheLastWeapon) {
    fendrel::WeaponViewContainer& model = Model(4);
    controller.UpdateWeapons(&model, 2, 1);
    Weapon* second = controller.CurrentWeapons()[1];
    EXPECT_TRUE(controller.TryRemoveWeapon());
    // The weapon taken is the last in the list. The next call returns false and leaves the
    // remaining one mounted.
    EXPECT_TRUE(Idle(*second));
    EXPECT_FALSE(controller.TryRemoveWeapon());
    EXPECT_EQ(controller.CurrentWeapons().size(), 1u);
}

TEST_F(Weapons, InstallingWithoutAnimationMountsAtOnceAtTheNextPoints) {
    fendrel::WeaponViewContainer& model = Model(4);
    controller.UpdateWeapons(&model, 1, 1);
    Weapon* a = Make(2);
    Weapon* b = Make(2);
    // One gun is already mounted at point 0, so the two new ones take points 1 and 2 in the order
    // given.
    controller.InstallWeapons({a, b}, false);
    ASSERT_EQ(controller.CurrentWeapons().size(), 3u);
    EXPECT_EQ(Points(), (std::vector<engine::Transform*>{model.GetWeaponPoint(0), model.GetWeaponPoint(1),
                                                         model.GetWeaponPoint(2)}));
}

TEST_F(Weapons, AnimatedInstallsLiftWaitArcAndLandInTurn) {
    fendrel::WeaponViewContainer& model = Model(4);
    // Mounts nothing, but gives the controller the model whose points the flights will aim for.
    controller.UpdateWeapons(&model, 0, 1);
    std::vector<Weapon*> flying{Make(1), Make(1), Make(1)};
    controller.InstallWeapons(flying, true);
    EXPECT_EQ(controller.PendingInstallCount(), 3);
    EXPECT_EQ(controller.WeaponCount(), 3);  // counted while flying in
    EXPECT_TRUE(controller.CurrentWeapons().empty());
    // Each leaves 0.5 s + 0.1 s * (i + 1) after the start and lands 1 s later; every stage ends on
    // the first frame past its time, so a landing may trail by a few frames.
    const float arrivals[] = {1.6f, 1.7f, 1.8f};
    std::vector<float> landed;
    // 150 frames are 3 s, well past the last arrival at 1.8 s, so the loop ends even if a gun
    // fails to land.
    for (int frame = 1; frame <= 150 && landed.size() < 3; ++frame) {
        Steps(1);
        // Two guns could land in the same frame; the inner loop notes a time for each.
        while (landed.size() < controller.CurrentWeapons().size()) {
            landed.push_back(static_cast<float>(frame) * kStep);
        }
    }
    ASSERT_EQ(landed.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_GE(landed[i], arrivals[i] - 1e-4f) << i;
        EXPECT_LE(landed[i], arrivals[i] + 4 * kStep) << i;
        EXPECT_EQ(controller.CurrentWeapons()[i], flying[i]);
        EXPECT_EQ(Points()[i], model.GetWeaponPoint(static_cast<int>(i)));
    }
    // Landings are seen only at frame ends, so the 0.1 s gap may be off by one frame either way.
    EXPECT_NEAR(landed[1] - landed[0], 0.1f, kStep + 1e-4f);
    EXPECT_NEAR(landed[2] - landed[1], 0.1f, kStep + 1e-4f);
    EXPECT_EQ(controller.PendingInstallCount(), 0);
    EXPECT_EQ(haptics.played, std::vector<fendrel::HapticTypes>(3, fendrel::HapticTypes::LightImpact));
}

TEST_F(Weapons, AFlightWhoseControllerIsGoneEndsInThePool) {
    controller.UpdateWeapons(&Model(4), 0, 1);
    Weapon* weapon = Make(1);
    controller.InstallWeapons({weapon}, true);
    // Only the controller component goes; the player and the model with its points stay.
    engine::Destroy(controller);
    Steps(10);
    EXPECT_TRUE(weapon->IsMoving());  // the flight goes on to the last known point
    // That makes 110 frames, or 2.2 s, and the landing was due after about 1.6 s. With no
    // controller to take it, the weapon goes to the pool and no haptic is played.
    Steps(100);
    EXPECT_TRUE(Idle(*weapon));
    EXPECT_TRUE(haptics.played.empty());
}

TEST_F(Weapons, TheTryOutComponentShapesItsCadenceAndDestroysItsCopies) {
    fendrel::WeaponTest& tryOut = engine::GameObject::Create("TryOut").AddComponent<fendrel::WeaponTest>();
    struct Case {
        float fireRate;
        float delay;
    };
    // The delays fit (1 - t)^2, with t running from 0 at rate 100 to 1 at rate 10000. 5050 is
    // halfway, so the delay is 0.5 * 0.5 = 0.25 s; rates outside the range are held at its ends.
    for (const Case c :
         {Case{50, 1.0f}, Case{100, 1.0f}, Case{5050, 0.25f}, Case{10000, 0.0f}, Case{20000, 0.0f}}) {
        tryOut.SetFireRate(c.fireRate);
        EXPECT_NEAR(tryOut.Delay(), c.delay, 1e-5f) << c.fireRate;
    }
    tryOut.SetFireRate(5050);
    tryOut.SetProjectilePrefab(&bullet);
    // 13 frames are 0.26 s, just past the first delay and well before a second copy is due at
    // about 0.5 s.
    Steps(13);  // one copy after 0.25 s
    std::vector<fendrel::Bullet*> copies;
    // The copies are not children of a spawner but root objects, so they are found by name among
    // the roots of the scenes.
    for (const auto& scene : engine.Scenes()) {
        for (engine::GameObject* root : scene->GetRootGameObjects()) {
            if (root->Name() == "Bullet") {
                copies.push_back(root->GetComponent<fendrel::Bullet>());
            }
        }
    }
    ASSERT_EQ(copies.size(), 1u);
    // A Ref reads as empty after its object is destroyed, where the raw pointer in copies would
    // dangle.
    const engine::Ref<fendrel::Bullet> first(copies[0]);
    Steps(100);  // its two seconds of flight are over
    EXPECT_FALSE(first);
}

struct ArcCase {
    float distance;
    float duration;
};
class ParabolicDuration : public ::testing::TestWithParam<ArcCase> {};

TEST_P(ParabolicDuration, FollowsTheHorizontalDistance) {
    EXPECT_NEAR(Weapon::ParabolicDuration(GetParam().distance), GetParam().duration, 1e-5f);
}

// The values fit 0.1 + 4.9 * distance / 500, with 5 s as the upper limit: 250 gives 0.1 + 2.45 =
// 2.55, and 900 stays at 5.
INSTANTIATE_TEST_SUITE_P(Weapons, ParabolicDuration,
                         ::testing::Values(ArcCase{250, 2.55f}, ArcCase{500, 5.0f}, ArcCase{900, 5.0f},
                                           ArcCase{0, 0.1f}));

TEST_F(Weapons, AParabolicFlightFollowsAMovingTargetAndFinishesOnItsLastPose) {
    Weapon& weapon = *Make(1);
    engine::GameObject& stand = engine::GameObject::Create("Stand");
    stand.GetTransform().SetPosition(Vector3(0, 0, 250));
    bool arrived = false;
    weapon.MoveToTarget(stand.GetTransform(), Vector3(0, 1, 0), 0.0f, [&] { arrived = true; });
    Steps(50);  // the lift is over; the arc has begun
    stand.GetTransform().SetPosition(Vector3(10, 0, 250));
    // Gives the flight some frames to see the new place before the target is destroyed.
    Steps(10);
    engine::Destroy(stand);
    Steps(200);
    EXPECT_TRUE(arrived);
    // The last place seen, (10, 0, 250), plus the offset (0, 1, 0). A flight that kept its first
    // aim would end at x = 0.
    EXPECT_EQ(weapon.GetTransform().Position(), Vector3(10, 1, 250));
}

}  // namespace
}  // namespace weapon_test
