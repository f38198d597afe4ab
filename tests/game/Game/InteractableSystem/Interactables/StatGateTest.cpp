/*
 * Exercises a gate that offers a stat change and may be shielded by a wall of bricks. The fixture
 * builds the gate's objects as members; Start wires them together, sets the stat and initializes
 * the level, so a test that wants wall life sets Power before calling it. Hits wear the wall down
 * first, and from the killing hit on they move the value, which Interact then hands to the stats
 * as an Add modifier. Results are read from the bricks, the label and the recorders inherited from
 * LevelFixture.
 */
#include "../InteractableTestSupport.h"

#include "engine/physics/Collider.h"
#include "engine/render/TextMesh.h"
#include "game/Scripts/Game/InteractableSystem/InteractableWall.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/StatGate.h"
#include "game/Scripts/Game/InteractableSystem/ProgressBarDisplay.h"
#include "game/Scripts/Game/WeaponSystem/DamageEvent.h"

#include <gtest/gtest.h>

namespace fendreltest {
namespace {

using engine::Vector3;

class StatGateFixture : public LevelFixture {
protected:
    // Members are initialized in declaration order, and the later ones use gateObject and view as
    // parents, so these two must stay above them.
    engine::GameObject& gateObject = engine::GameObject::Create("Gate", &level.GetTransform());
    engine::GameObject& view = engine::GameObject::Create("View", &gateObject.GetTransform());
    engine::GameObject& positive = engine::GameObject::Create("Positive", &view.GetTransform());
    engine::GameObject& negative = engine::GameObject::Create("Negative", &view.GetTransform());
    engine::TextMesh& label =
        engine::GameObject::Create("Label", &view.GetTransform()).AddComponent<engine::TextMesh>();
    engine::TextMesh& title =
        engine::GameObject::Create("Title", &view.GetTransform()).AddComponent<engine::TextMesh>();
    fendrel::StatGate& gate = gateObject.AddComponent<fendrel::StatGate>();
    std::vector<engine::GameObject*> bricks;
    // Stays null unless BuildWall runs, and Start passes it on as it is: a null wall means a gate
    // whose hits go straight to the value.
    fendrel::InteractableWall* wall = nullptr;
    RecordingInteractor aircraft;

    // A 5 x 3 wall, 1.5 apart, in front of the gate.
    void BuildWall() {
        engine::GameObject& wallObject = engine::GameObject::Create("Wall", &gateObject.GetTransform());
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 5; ++column) {
                engine::GameObject& brick = engine::GameObject::Create("Brick", &wallObject.GetTransform());
                // Bricks are stored row by row, so the index is row * 5 + column. Column 0 gives x
                // = (0 - 2) * 1.5 = -3 and row 1 gives y = 0.75 + 1.5 = 2.25, which puts brick 5
                // right above brick 0.
                brick.GetTransform().SetPosition({(column - 2) * 1.5f, 0.75f + row * 1.5f, -2});
                bricks.push_back(&brick);
            }
        }
        wall = &wallObject.AddComponent<fendrel::InteractableWall>();
        auto& bar = engine::GameObject::Create("Life", &wallObject.GetTransform())
                        .AddComponent<fendrel::ProgressBarDisplay>();
        wall->SetParts(bricks, &bar, engine::AssetReference("vfx_brick"));
    }
    void Start(int initialValue, bool walled) {
        if (walled) {
            BuildWall();
        }
        gate.SetParts({&view.GetTransform(), &label, &title, wall, &positive, &negative,
                       engine::AssetReference("vfx_pickup_damage")});
        gate.SetStat(fendrel::StatId::Damage, initialValue);
        InitializeLevel({&gate});
    }
    // Counts the bricks that are still active; without a wall the list is empty and the result is
    // 0.
    int Standing() const {
        int n = 0;
        for (auto* b : bricks) {
            n += b->ActiveSelf() ? 1 : 0;
        }
        return n;
    }
    void Hit(float value, Vector3 at) { gate.TakeDamage({nullptr, value, at}); }
};

TEST_F(StatGateFixture, TheWallLosesItsNearestBricksAndOnlyTheKillingHitGrowsTheValue) {
    stats.values[fendrel::StatId::Power] = 10;  // wall life 40
    Start(0, true);
    EXPECT_EQ(Standing(), 15);

    const Vector3 at{-3, 0.75f, -2};  // the bottom row's left end
    Hit(10, at);
    EXPECT_FLOAT_EQ(gate.CurrentWallLife(), 30);
    EXPECT_EQ(Standing(), 11);                 // ceil(0.25 x 15) = 4 gone
    // Measured from brick 0 at (-3, 0.75): 1 is beside it, 5 above it and 6 diagonal to it, at
    // sqrt(1.5² + 1.5²) = 2.1.
    for (size_t nearest : {0u, 1u, 5u, 6u}) {  // 0, 1.5, 1.5 and 2.1 away
        EXPECT_FALSE(bricks[nearest]->ActiveSelf()) << nearest;
    }
    EXPECT_TRUE(bricks[2]->ActiveSelf());  // 3 away
    EXPECT_EQ(vfx.spawned.size(), 4u);
    EXPECT_EQ(vfx.spawned[0].first, "vfx_brick");
    EXPECT_FLOAT_EQ(gate.CurrentStatValue(), 0);
    EXPECT_EQ(haptics.taps.size(), 1u);
    ASSERT_EQ(damageText.requests.size(), 1u);
    EXPECT_EQ(damageText.requests[0].second, at);

    aircraft.go.GetTransform().SetPosition({0, 0, -10});
    gate.Interact(aircraft);  // the wall stands: pushed back, nothing taken
    EXPECT_EQ(aircraft.calls, (std::vector<std::string>{"PushBack"}));
    EXPECT_TRUE(stats.modifiers.empty());
    EXPECT_TRUE(gate.GetCollider() == nullptr || gate.GetCollider()->Enabled());

    // The wall has 30 left, so 30 - 35 = -5. The value takes the full 35 of this hit, not the 5
    // left over, while the earlier 10 never counts.
    Hit(35, at);  // life -5: every brick gone, the wall down, the value grows
    EXPECT_EQ(Standing(), 0);
    EXPECT_FALSE(wall->IsActive());
    EXPECT_FLOAT_EQ(gate.CurrentStatValue(), 35);
    EXPECT_EQ(label.Text(), "+35");

    gate.Interact(aircraft);  // now taken
    ASSERT_EQ(stats.modifiers.size(), 1u);
    EXPECT_EQ(stats.modifiers[0].first, fendrel::StatId::Damage);
    EXPECT_EQ(stats.modifiers[0].second.ModifierType, fendrel::StatModifierType::Add);
    EXPECT_FLOAT_EQ(stats.modifiers[0].second.Value, 35);
    EXPECT_EQ(vfx.onTarget.back(), &aircraft.go.GetTransform());
    // The gate object is still to vanish after the pass, so the test lets time run before it
    // looks.
    Seconds(0.4f);
    EXPECT_FALSE(gateObject.ActiveSelf());
}

// With no life to share out there is no fraction to compute, so the first hit clears all 15 bricks
// and, as the killing hit, also adds its 1 to the value.
TEST_F(StatGateFixture, AWallWithoutLifeCountsAsDown) {
    Start(0, true);  // Power 0: wall life 0
    Hit(1, {0, 0, -2});
    EXPECT_EQ(Standing(), 0);
    EXPECT_FALSE(wall->IsActive());
    EXPECT_FLOAT_EQ(gate.CurrentStatValue(), 1);
}

// The sign comes from the value before flooring and the digits from after it: 0.4 floors to 0 but
// shows "+0", and -0.4 floors to -1. Exactly 0 has no sign and shows neither the positive nor the
// negative view.
struct LabelCase {
    float value;
    const char* label;
    bool positive;
    bool negative;
};
// Adds WithParamInterface instead of deriving from TestWithParam, which would bring in a second
// ::testing::Test base beside the fixture's own.
class StatGateLabel : public StatGateFixture, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(StatGateLabel, ShowsTheFlooredValueWithItsSign) {
    Start(0, false);
    environment.stat = 1;
    Hit(GetParam().value, {});
    EXPECT_EQ(label.Text(), GetParam().label);
    EXPECT_EQ(positive.ActiveSelf(), GetParam().positive);
    EXPECT_EQ(negative.ActiveSelf(), GetParam().negative);
    EXPECT_EQ(title.Text(), "Damage");
}

INSTANTIATE_TEST_SUITE_P(Table, StatGateLabel,
                         ::testing::Values(LabelCase{0, "0", false, false},
                                           LabelCase{0.4f, "+0", true, false},
                                           LabelCase{-0.4f, "-1", false, true},
                                           LabelCase{12.7f, "+12", true, false},
                                           LabelCase{-30, "-30", false, true}));

TEST_F(StatGateFixture, GrowsByTheMissionsAndItsOwnMultiplier) {
    gate.SetStat(fendrel::StatId::FireRate, -30, 0.5f);
    gate.SetParts({&view.GetTransform(), &label, &title, nullptr, &positive, &negative, {}});
    environment.stat = 2;
    InitializeLevel({&gate});
    EXPECT_EQ(label.Text(), "-30");
    EXPECT_EQ(title.Text(), "FireRate");
    Hit(10, {});
    // The hit is scaled by both factors: -30 + 10 * 2 * 0.5 = -20.
    EXPECT_FLOAT_EQ(gate.CurrentStatValue(), -20);
    gate.Interact(aircraft);
    ASSERT_EQ(stats.modifiers.size(), 1u);
    EXPECT_FLOAT_EQ(stats.modifiers[0].second.Value, -20);
}

}  // namespace
}  // namespace fendreltest
