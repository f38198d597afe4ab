/*
 * Exercises a gate that loads weapons one by one onto its stands and gives them to an aircraft
 * that passes. Filling sets the stats and starts the level, after which each Load answers the
 * single outstanding request and runs a frame so that the gate can take the weapon and ask for the
 * next. Interact ends that chain, so the tests also deliver loads that arrive after a pass or
 * after the gate's destruction. The last test drives a stand by itself.
 */
#include "../InteractableTestSupport.h"

#include "game/Scripts/Game/InteractableSystem/Interactables/WeaponGate.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/WeaponPlatform.h"

#include <gtest/gtest.h>

namespace fendreltest {
namespace {

class WeaponGateFixture : public LevelFixture {
protected:
    engine::GameObject& gateObject = engine::GameObject::Create("Gate", &level.GetTransform());
    fendrel::WeaponGate& gate = gateObject.AddComponent<fendrel::WeaponGate>();
    std::vector<fendrel::WeaponPlatform*> platforms;
    RecordingInteractor aircraft;

    // Appends to the list and hands the gate the whole of it, so it has to run before the level is
    // initialized for the filling to find stands.
    void Stands(int n) {
        for (int i = 0; i < n; ++i) {
            platforms.push_back(&engine::GameObject::Create("Stand", &gateObject.GetTransform())
                                     .AddComponent<fendrel::WeaponPlatform>());
        }
        gate.SetPlatforms(platforms);
    }
    // A gate of `stands` stands filling `capacity` weapons of level 2, none loaded yet.
    void Filling(int stands, int capacity) {
        Stands(stands);
        // The fractions check that both stats are floored: a capacity of 5.9 still means 5
        // weapons, and weapon 2.7 requests level 2.
        stats.values[fendrel::StatId::Capacity] = static_cast<float>(capacity) + 0.9f;
        stats.values[fendrel::StatId::Weapon] = 2.7f;
        InitializeLevel({&gate}, true);
    }
    FakeWeapon* Load(bool give = true) {
        FakeWeapon* weapon = weaponSpawner.Deliver(give);
        // The frame lets the gate react to the delivery; without it the next request would not be
        // pending yet.
        engine.Frame(0.02f);
        return weapon;
    }
};

TEST_F(WeaponGateFixture, FillsOneWeaponAfterTheOtherOntoTheStandsInTurn) {
    Filling(3, 5);
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(weaponSpawner.pending.size(), 1u) << "one load at a time, " << i;
        FakeWeapon* weapon = Load();
        // Five weapons on three stands land on 0, 1, 2, 0, 1.
        EXPECT_EQ(weapon->GetTransform().Parent(), &platforms[static_cast<size_t>(i % 3)]->GetTransform())
            << i;
    }
    EXPECT_TRUE(weaponSpawner.pending.empty());
    EXPECT_EQ(weaponSpawner.requests, std::vector<int>(5, 2));
    EXPECT_EQ(gate.Weapons().size(), 5u);
}

TEST_F(WeaponGateFixture, AMissingWeaponStopsTheFillingAndKeepsWhatWasMade) {
    Filling(3, 4);
    Load();
    // The second of four loads brings no weapon. The gate neither retries nor goes on to the
    // remaining two, and the first weapon stays.
    Load(false);
    EXPECT_TRUE(weaponSpawner.pending.empty());
    EXPECT_EQ(gate.Weapons().size(), 1u);
}

TEST_F(WeaponGateFixture, APassWhileFillingStopsItAndSendsLateWeaponsBack) {
    Filling(3, 4);
    Load();
    Load();
    gate.Interact(aircraft);
    ASSERT_EQ(aircraft.weapons.installed.size(), 1u);
    EXPECT_EQ(aircraft.weapons.installed[0].size(), 2u);
    // The aircraft had none of its own, so Count is just the 2 handed over, not the capacity of 4.
    EXPECT_FLOAT_EQ(stats.GetStatValue(fendrel::StatId::Count), 2);

    // This load was already requested when the aircraft passed, so it still completes; its weapon
    // must go back rather than join a gate that has handed over its list.
    FakeWeapon* late = Load();
    EXPECT_TRUE(late->returned);
    EXPECT_TRUE(gate.Weapons().empty());
    EXPECT_TRUE(weaponSpawner.pending.empty()) << "no more loads after the pass";
}

TEST_F(WeaponGateFixture, ADestroyedGateSendsItsLateWeaponBack) {
    Filling(2, 3);
    Load();
    engine::Destroy(gateObject);
    // Runs the destruction before the load arrives, so the weapon really is delivered to a gate
    // that is gone.
    engine.Frame(0.02f);
    FakeWeapon* late = Load();
    EXPECT_TRUE(late->returned);
    EXPECT_TRUE(weaponSpawner.pending.empty());
}

TEST_F(WeaponGateFixture, TheCountOnAPassIncludesWeaponsStillFlyingToTheAircraft) {
    Filling(3, 1);
    Load();
    aircraft.weapons.current.resize(3);
    aircraft.weapons.pending = 2;
    gate.Interact(aircraft);
    // 3 installed + 2 still on their way + 1 from the gate = 6.
    EXPECT_FLOAT_EQ(stats.GetStatValue(fendrel::StatId::Count), 6);
}

TEST_F(WeaponGateFixture, AnAddedWeaponFliesOntoTheNextStandAndIsHandedOverWithTheRest) {
    Filling(2, 1);
    // One load completes the capacity of 1, so the added weapon does not mix with a running fill
    // and its turn is the second stand.
    Load();
    FakeWeapon& added = weaponSpawner.Make(3);
    gate.AddWeapon(added, 0.1f);
    EXPECT_EQ(gate.Weapons().size(), 2u) << "held at once, before it lands";
    EXPECT_TRUE(added.IsMoving());
    Seconds(6.0f);
    EXPECT_FALSE(added.IsMoving());
    EXPECT_EQ(added.GetTransform().Parent(), &platforms[1]->GetTransform());

    gate.Interact(aircraft);
    ASSERT_EQ(aircraft.weapons.installed.size(), 1u);
    EXPECT_EQ(aircraft.weapons.installed[0].back(), &added);
}

TEST_F(WeaponGateFixture, AWeaponAddedToAGateWithoutStandsGoesBack) {
    InitializeLevel({&gate});
    FakeWeapon& added = weaponSpawner.Make(1);
    gate.AddWeapon(added, 0.1f);
    EXPECT_TRUE(added.returned);
    EXPECT_TRUE(gate.Weapons().empty());
}

TEST_F(WeaponGateFixture, MoreWeaponsThanStandsShareThemInTurn) {
    Stands(3);
    const int expected[] = {0, 1, 2, 0, 1};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(gate.GetWeaponPoint(i), platforms[static_cast<size_t>(expected[i])]) << i;
    }
}

TEST_F(WeaponGateFixture, WithoutStandsTheGateHoldsNothingAndSaysSo) {
    InitializeLevel({&gate});
    // Null is the answer for a gate with no stands, so a caller has to check it before use.
    EXPECT_EQ(gate.GetWeaponPoint(0), nullptr);
    EXPECT_TRUE(gate.Weapons().empty());
}

TEST_F(WeaponGateFixture, APassHandsOverTheWeaponsCountsThemAndRemovesTheGate) {
    Stands(3);
    InitializeLevel({&gate});
    aircraft.weapons.current.resize(3);
    gate.Interact(aircraft);
    ASSERT_EQ(aircraft.weapons.installed.size(), 1u);
    EXPECT_TRUE(aircraft.weapons.animated);
    // No load was delivered, so the gate adds nothing and Count is the aircraft's own 3. The
    // hand-over still takes place, with an empty list.
    EXPECT_FLOAT_EQ(stats.GetStatValue(fendrel::StatId::Count), 3);
    EXPECT_EQ(haptics.taps.size(), 1u);
    Seconds(0.4f);
    EXPECT_FALSE(gateObject.ActiveSelf());
}

TEST_F(WeaponGateFixture, AStandSpinsWhatItHoldsAndStopsWhenReLaid) {
    Stands(1);
    engine::GameObject& gun = engine::GameObject::Create("Gun");
    fendrel::WeaponPlatform& stand = *platforms[0];
    stand.Put(gun.GetTransform());
    EXPECT_EQ(gun.GetTransform().Parent(), &stand.GetTransform());
    EXPECT_EQ(gun.GetTransform().LocalPosition(), engine::Vector3(0, 3, 0));
    EXPECT_EQ(gun.GetTransform().LocalScale(), engine::Vector3(2, 2, 2));
    Seconds(0.5f);
    // Half a second gives 90 degrees, which is 180 degrees a second; the tolerance of 2 leaves
    // room for the frame steps.
    EXPECT_NEAR(stand.GetTransform().LocalEulerAngles().y, 90, 2);
    stand.MoveLocal({4, 0, 0});
    // The angle is taken right after the move begins and compared once it is over, so any spin
    // left running would show.
    const float y = stand.GetTransform().LocalEulerAngles().y;
    Seconds(0.6f);
    EXPECT_NEAR(stand.GetTransform().LocalEulerAngles().y, y, 0.01f);
    EXPECT_NEAR(stand.GetTransform().LocalPosition().x, 4, 1e-3f);

    stand.Enable(false);
    stand.MoveLocal({-4, 0, 0});  // hidden: at once
    EXPECT_EQ(stand.GetTransform().LocalPosition(), engine::Vector3(-4, 0, 0));
    stand.Enable(true);
    // Showing a stand starts it at zero scale and lets it grow, so its size is only right after a
    // short wait.
    EXPECT_EQ(stand.GetTransform().LocalScale(), engine::Vector3::Zero());
    Seconds(0.3f);
    EXPECT_NEAR(stand.GetTransform().LocalScale().x, 1, 1e-3f);
}

}  // namespace
}  // namespace fendreltest
