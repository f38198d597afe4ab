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

    void Stands(int n) {
        for (int i = 0; i < n; ++i) {
            platforms.push_back(&engine::GameObject::Create("Stand", &gateObject.GetTransform())
                                     .AddComponent<fendrel::WeaponPlatform>());
        }
        gate.SetPlatforms(platforms);
    }
};

TEST_F(WeaponGateFixture, MoreWeaponsThanStandsShareThemInTurn) {
    Stands(3);
    const int expected[] = {0, 1, 2, 0, 1};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(gate.GetWeaponPoint(i), platforms[static_cast<size_t>(expected[i])]) << i;
    }
}

TEST_F(WeaponGateFixture, WithoutStandsTheGateHoldsNothingAndSaysSo) {
    InitializeLevel({&gate});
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
    EXPECT_NEAR(stand.GetTransform().LocalEulerAngles().y, 90, 2);
    stand.MoveLocal({4, 0, 0});
    const float y = stand.GetTransform().LocalEulerAngles().y;
    Seconds(0.6f);
    EXPECT_NEAR(stand.GetTransform().LocalEulerAngles().y, y, 0.01f);
    EXPECT_NEAR(stand.GetTransform().LocalPosition().x, 4, 1e-3f);

    stand.Enable(false);
    stand.MoveLocal({-4, 0, 0});  // hidden: at once
    EXPECT_EQ(stand.GetTransform().LocalPosition(), engine::Vector3(-4, 0, 0));
    stand.Enable(true);
    EXPECT_EQ(stand.GetTransform().LocalScale(), engine::Vector3::Zero());
    Seconds(0.3f);
    EXPECT_NEAR(stand.GetTransform().LocalScale().x, 1, 1e-3f);
}

}  // namespace
}  // namespace fendreltest
