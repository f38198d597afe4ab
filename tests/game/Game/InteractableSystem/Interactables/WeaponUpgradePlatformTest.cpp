/*
 * Exercises a platform that holds as many weapons as the Capacity stat says, lays its stands out
 * by a formation and raises its weapon level when damage fills a threshold. Start builds the
 * stands, wires the parts and initializes the level; LoadAll then plays the spawner until no
 * request is left. Capacity changes, level-ups and a pass can each cut into a running load, and
 * the tests check that the held list stays right through it. On a pass the weapons go to a gate
 * further on if there is one, otherwise to the aircraft.
 */
#include "../InteractableTestSupport.h"

#include "engine/render/TextMesh.h"
#include "game/Scripts/Game/InteractableSystem/ChestView.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/CapacityChest.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/WeaponGate.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/WeaponPlatform.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/WeaponUpgradePlatform.h"
#include "game/Scripts/Game/InteractableSystem/ProgressBarDisplay.h"
#include "game/Scripts/Game/WeaponSystem/DamageEvent.h"
#include "game/Scripts/UI/Displays/WeaponUpgradeProgressDisplay.h"
#include "game/Scripts/Utilities/Formations/DefinedFormation.h"
#include "tests/game/Support/FlatProgression.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fendreltest {
namespace {

using engine::Vector3;

class UpgradePlatformFixture : public LevelFixture {
protected:
    engine::GameObject& platformObject = engine::GameObject::Create("Upgrade", &level.GetTransform());
    fendrel::WeaponUpgradePlatform& platform = platformObject.AddComponent<fendrel::WeaponUpgradePlatform>();
    fendrel::ProgressBarDisplay& bar = engine::GameObject::Create("Bar", &platformObject.GetTransform())
                                           .AddComponent<fendrel::ProgressBarDisplay>();
    engine::TextMesh& label =
        engine::GameObject::Create("Level", &platformObject.GetTransform()).AddComponent<engine::TextMesh>();
    fendrel::WeaponUpgradeProgressDisplay& display =
        platformObject.AddComponent<fendrel::WeaponUpgradeProgressDisplay>();
    // Each key is a weapon count and holds that many points. Three entries are enough here, since
    // no test that lays out stands goes beyond a capacity of 3.
    fendrel::DefinedFormation formation{{{1, {Vector3(0, 0, 0)}},
                                         {2, {Vector3(-2, 0, 0), Vector3(2, 0, 0)}},
                                         {3, {Vector3(-3, 0, 0), Vector3(0, 0, 1), Vector3(3, 0, 0)}}}};
    // Together with the Power of 5 set in Start this makes a threshold of 20 * 5 = 100, the same
    // at each level.
    FlatProgression progression{20.0f};
    std::vector<fendrel::WeaponPlatform*> stands;
    RecordingInteractor aircraft;

    // `capacity` weapons of the first level, on `standCount` stands, none loaded yet.
    void Start(int standCount, int capacity, std::vector<fendrel::Interactable*> after = {}) {
        for (int i = 0; i < standCount; ++i) {
            stands.push_back(&engine::GameObject::Create("Stand", &platformObject.GetTransform())
                                  .AddComponent<fendrel::WeaponPlatform>());
        }
        display.SetParts(&label, &bar);
        fendrel::WeaponUpgradePlatform::Parts parts;
        parts.view = &platformObject.GetTransform();
        parts.center = &platformObject.GetTransform();
        parts.platforms = stands;
        parts.formation = &formation;
        parts.upgradeProgression = &progression;
        parts.upgradeProgressDisplay = &display;
        platform.SetParts(parts);
        stats.values[fendrel::StatId::Power] = 5;
        stats.values[fendrel::StatId::Capacity] = static_cast<float>(capacity);
        // The platform goes in front, so the interactables given by the test come after it in the
        // level; a gate among them lies ahead of it.
        after.insert(after.begin(), &platform);
        InitializeLevel(after, true);
    }
    // Loads are requested one at a time, so each delivery needs a frame for the next request to
    // appear before the loop tests the queue again.
    void LoadAll() {
        while (!weaponSpawner.pending.empty()) {
            weaponSpawner.Deliver();
            engine.Frame(0.02f);
        }
    }
    void Hit(float damage) { platform.TakeDamage(fendrel::DamageEvent{nullptr, damage, Vector3::Zero()}); }
    // Goes through SetStatValue, so the running platform hears of the change; Start can write the
    // map directly because the level is not initialized yet.
    void SetCapacity(int n) { stats.SetStatValue(fendrel::StatId::Capacity, static_cast<float>(n), 0); }
    // No weapon the platform holds has gone back to the pool, and each is of the current level.
    void ExpectHeldSound(size_t count) {
        // A failed ASSERT here leaves only this helper, and the calling test goes on.
        ASSERT_EQ(platform.Weapons().size(), count);
        for (fendrel::Weapon* weapon : platform.Weapons()) {
            EXPECT_FALSE(static_cast<FakeWeapon*>(weapon)->returned);
            EXPECT_EQ(weapon->WeaponLevel(), platform.WeaponLevel());
        }
    }
    // Counts over everything the spawner has made, so weapons the platform no longer holds are
    // included.
    size_t Returned() const {
        return static_cast<size_t>(std::count_if(weaponSpawner.made.begin(), weaponSpawner.made.end(),
                                                 [](const FakeWeapon* w) { return w->returned; }));
    }
};

TEST_F(UpgradePlatformFixture, FillsTheFormationAndFollowsTheCapacity) {
    Start(4, 2);
    Seconds(0.6f);
    EXPECT_TRUE(stands[0]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(stands[1]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(stands[2]->GetGameObject().ActiveSelf());
    // Stand 1 takes the second point of key 2, (2, 0, 0), and stands one unit above it.
    EXPECT_NEAR(stands[1]->GetTransform().LocalPosition().x, 2, 1e-3f);
    EXPECT_NEAR(stands[1]->GetTransform().LocalPosition().y, 1, 1e-3f);
    LoadAll();
    ExpectHeldSound(2);
    EXPECT_EQ(platform.Weapons()[1]->GetTransform().Parent(), &stands[1]->GetTransform());

    SetCapacity(3);
    Seconds(0.6f);
    for (fendrel::WeaponPlatform* stand : stands) {
        EXPECT_TRUE(stand->GetGameObject().ActiveSelf()) << "every stand after a change";
    }
    // Key 3 has three points for four stands, so stand 3 wraps round to point 3 % 3 = 0, at x =
    // -3.
    EXPECT_NEAR(stands[3]->GetTransform().LocalPosition().x, -3, 1e-3f) << "the key-3 points in turn";
    LoadAll();
    ExpectHeldSound(3);
    // Two requests from the start plus one for the new place; reloading all would have made five.
    EXPECT_EQ(weaponSpawner.requests.size(), 3u) << "the two held weapons are kept";
    EXPECT_EQ(platform.Weapons()[2]->GetTransform().Parent(), &stands[2]->GetTransform());

    SetCapacity(1);
    LoadAll();
    ExpectHeldSound(1);
    // Three weapons were made and one is held, so two are back.
    EXPECT_EQ(Returned(), 2u) << "weapons beyond the count go back";
}

// Every piece of a capacity chest that reaches the HUD may raise the capacity a level, mid-flight:
// the platform has room from the start for all the weapons the level's chests can add.
TEST_F(UpgradePlatformFixture, HoldsRoomForEveryWeaponTheLevelsChestsCanAdd) {
    engine::GameObject& chestObject = engine::GameObject::Create("Chest", &level.GetTransform());
    engine::GameObject& pile = engine::GameObject::Create("Pile", &chestObject.GetTransform());
    for (int g = 0; g < 2; ++g) {
        engine::GameObject& grade = engine::GameObject::Create("Grade", &pile.GetTransform());
        for (int p = 0; p < 3; ++p) {
            engine::GameObject::Create("Piece", &grade.GetTransform());
        }
    }
    auto& view = chestObject.AddComponent<fendrel::ChestView>();
    view.SetRoots({&pile.GetTransform()});
    // Setup comes after the pieces exist and before the chest is given the view, since the count
    // of pieces is taken from that hierarchy.
    view.Setup();
    auto& chest = chestObject.AddComponent<fendrel::CapacityChest>();
    chest.SetParts(&view, {engine::AssetReference("piece")});
    EXPECT_EQ(chest.MostCapacityLevels(), 6u * fendrel::CapacityChest::kPiecesPerLostPiece);

    // The chest has to be in the level's list, or the platform could not count it when it sets its
    // room aside.
    Start(4, 2, {&chest});
    // Compares reserved storage, not size: 2 weapons for the starting capacity plus one for each
    // level the chest can add.
    EXPECT_GE(platform.Weapons().capacity(), 2u + chest.MostCapacityLevels());
}

TEST_F(UpgradePlatformFixture, ReachingTheThresholdRaisesTheLevelOnceAndRebuilds) {
    Start(3, 2);
    LoadAll();
    Hit(60);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(platform.WeaponProgress(), 60);
    EXPECT_NEAR(bar.CurrentProgress(), 0.6f, 1e-4f);
    // 60 + 50 = 110 passes 100. The level rises by one and progress restarts at 0; the 10 left
    // over are dropped.
    Hit(50);  // 110 of 100
    EXPECT_FLOAT_EQ(platform.WeaponProgress(), 0);
    EXPECT_EQ(platform.BaseWeaponLevel(), 2);
    EXPECT_EQ(platform.WeaponLevel(), 2);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(bar.CurrentProgress(), 0);
    EXPECT_EQ(label.Text(), "2");
    LoadAll();
    ExpectHeldSound(2);
    // Both level 1 weapons were replaced, so they are back while two new ones are held.
    EXPECT_EQ(Returned(), 2u);
}

TEST_F(UpgradePlatformFixture, ARebuildAndAReLayoutOverlappingKeepTheHeldListSound) {
    Start(3, 2);
    LoadAll();
    // Exactly 100 is enough: the threshold counts as reached, not only when exceeded.
    Hit(100);  // level 2: the rebuild starts
    weaponSpawner.Deliver();
    engine.Frame(0.02f);  // one of two replaced
    SetCapacity(3);       // the re-layout takes over
    // The platform now holds a mix of level 1 and level 2 weapons with a load outstanding, and all
    // of it must end as three weapons of level 3.
    Hit(100);             // and a rebuild to level 3 over it
    LoadAll();
    ExpectHeldSound(3);
    EXPECT_EQ(platform.WeaponLevel(), 3);
    for (const FakeWeapon* weapon : weaponSpawner.made) {
        const bool held = std::find(platform.Weapons().begin(), platform.Weapons().end(), weapon) !=
                          platform.Weapons().end();
        // The two flags must differ. Both false would be a weapon lost, both true one that is held
        // though the pool has it.
        EXPECT_NE(held, weapon->returned) << "every weapon is either held or back in the pool";
    }
}

TEST_F(UpgradePlatformFixture, AThresholdOfZeroShowsAnEmptyBar) {
    // Assigns into the same member, so the address that Start passes to the platform sees the new
    // value. The threshold becomes 0 * 5 = 0.
    progression = FlatProgression(0.0f);
    Start(2, 1);
    LoadAll();
    Hit(10);
    // A threshold of 0 is met by any progress, yet one hit gives one level and does not loop.
    EXPECT_EQ(platform.BaseWeaponLevel(), 2);
    Seconds(1.0f);
    // A bar computed as 0 / 0 would be NaN, which never compares equal, so this check catches it
    // too.
    EXPECT_FLOAT_EQ(bar.CurrentProgress(), 0);
    LoadAll();
}

TEST_F(UpgradePlatformFixture, WithoutStandsItHoldsNothing) {
    Start(0, 3);
    EXPECT_TRUE(weaponSpawner.pending.empty());
    // 200 is well over the threshold, but a rebuild with no stands must not request a weapon.
    Hit(200);
    EXPECT_TRUE(weaponSpawner.pending.empty());
    EXPECT_TRUE(platform.Weapons().empty());
}

TEST_F(UpgradePlatformFixture, APassWithNoGateLeftHandsTheWeaponsToTheAircraft) {
    Start(3, 2);
    LoadAll();
    Hit(100);  // a rebuild is running
    aircraft.weapons.current.resize(1);
    aircraft.weapons.pending = 1;
    platform.Interact(aircraft);
    ASSERT_EQ(aircraft.weapons.installed.size(), 1u);
    // No replacement has been delivered, so the two weapons from before the level-up are still
    // held, and those are what the aircraft gets.
    EXPECT_EQ(aircraft.weapons.installed[0].size(), 2u);
    // 1 installed + 1 on its way + 2 handed over = 4.
    EXPECT_FLOAT_EQ(stats.GetStatValue(fendrel::StatId::Count), 4);
    EXPECT_TRUE(platform.Weapons().empty());
    LoadAll();  // the stopped rebuild's load ends after the pass
    EXPECT_TRUE(platform.Weapons().empty());
    EXPECT_EQ(Returned(), 0u) << "the handed-over weapons stay out of the pool";
    Seconds(0.4f);
    EXPECT_FALSE(platformObject.ActiveSelf());
}

TEST_F(UpgradePlatformFixture, APassWithAGateAheadFliesTheWeaponsOntoItsNextStands) {
    engine::GameObject& gateObject = engine::GameObject::Create("Gate", &level.GetTransform());
    gateObject.GetTransform().SetPosition(Vector3(0, 0, 50));
    auto& gate = gateObject.AddComponent<fendrel::WeaponGate>();
    std::vector<fendrel::WeaponPlatform*> gateStands;
    for (int i = 0; i < 3; ++i) {
        gateStands.push_back(&engine::GameObject::Create("GateStand", &gateObject.GetTransform())
                                  .AddComponent<fendrel::WeaponPlatform>());
    }
    gate.SetPlatforms(gateStands);
    Start(3, 1, {&gate});
    // Serves the gate as well: both fill from the same spawner, and a capacity of 1 leaves each
    // with one weapon.
    LoadAll();
    ASSERT_EQ(gate.Weapons().size(), 1u);
    // Kept before the pass, because the platform gives its weapons up in Interact.
    fendrel::Weapon* handed = platform.Weapons()[0];
    platform.Interact(aircraft);
    EXPECT_TRUE(aircraft.weapons.installed.empty());
    ASSERT_EQ(gate.Weapons().size(), 2u);
    EXPECT_EQ(gate.Weapons()[1], handed);
    EXPECT_TRUE(handed->IsMoving());
    Seconds(6.0f);
    // The gate's own weapon has stand 0, so the newcomer's turn is stand 1, once the flight has
    // had time to end.
    EXPECT_EQ(handed->GetTransform().Parent(), &gateStands[1]->GetTransform());
}

}  // namespace
}  // namespace fendreltest
