#include "game/Scripts/Game/LootSystem/LootBoxLid.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/Scripts/Game/LootSystem/LootBoxAnimator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

using fendrel::LootBoxAnimator;
using fendrel::LootBoxLid;

namespace {

constexpr float kDt = 1.0f / 100.0f;

// A box as the model is made: the animator and the lid on the root, the lid and the burst's cubes
// (hidden) below it.
class LidFixture : public ::testing::Test {
protected:
    LidFixture() {
        lidObject.GetTransform().SetLocalPosition({0, 0.3f, 0});
        LootBoxLid::Parts parts{.animator = &animator, .lid = &lidObject.GetTransform()};
        for (int i = 0; i < LootBoxLid::BurstCubes; ++i) {
            engine::GameObject& cube = engine::GameObject::Create("Cube", &box.GetTransform(), false);
            cube.GetTransform().SetLocalPosition({0, 0.3f, 0});
            parts.cubes.emplace_back(&cube.GetTransform());
        }
        lid.SetParts(std::move(parts));
    }
    ~LidFixture() override { engine::Time::SetTimeScale(1.0f); }

    // Runs `seconds` of frames and returns the largest lid scale seen.
    float Run(float seconds) {
        float largest = 0.0f;
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) {
            engine.Frame(kDt);
            largest = std::max(largest, lidObject.GetTransform().LocalScale().x);
        }
        return largest;
    }
    int ShownCubes() const {
        return static_cast<int>(
            std::count_if(lid.GetParts().cubes.begin(), lid.GetParts().cubes.end(),
                          [](const auto& cube) { return cube->GetGameObject().ActiveSelf(); }));
    }

    engine::Engine engine;
    engine::GameObject& box = engine::GameObject::Create("LootBox");
    LootBoxAnimator& animator = box.AddComponent<LootBoxAnimator>();
    LootBoxLid& lid = box.AddComponent<LootBoxLid>();
    engine::GameObject& lidObject = engine::GameObject::Create("Lid", &box.GetTransform());
};

TEST_F(LidFixture, TheLidBouncesWhileUpgradingFasterWithEachTapAndComesToRestOnPausedTime) {
    engine::Time::SetTimeScale(0.0f);
    animator.PlayUpgrade();
    // One bounce takes half a second at a multiplier of 1, up to 1.15 of the lid's size.
    EXPECT_NEAR(Run(0.25f), LootBoxLid::BounceScale, 0.002f);
    EXPECT_NEAR(lid.Bounces(), 0.5f, 0.02f);
    EXPECT_GT(lidObject.GetTransform().LocalPosition().y, 0.3f);

    animator.PlayUpgrade();  // a second tap: twice as fast
    ASSERT_FLOAT_EQ(animator.UpgradeMultiplier(), 2.0f);
    const float before = lid.Bounces();
    Run(0.1f);
    EXPECT_NEAR(lid.Bounces() - before, 0.4f, 0.03f);

    Run(2.0f);
    ASSERT_FALSE(animator.IsUpgrade());
    EXPECT_FLOAT_EQ(lid.Bounces(), static_cast<float>(static_cast<int>(lid.Bounces())));
    EXPECT_FLOAT_EQ(lidObject.GetTransform().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(lidObject.GetTransform().LocalPosition().y, 0.3f);
    EXPECT_EQ(ShownCubes(), 0);
}

TEST_F(LidFixture, OpeningFlingsTheLidAndBurstsTwelveCubesThatAreGoneAfterTheBurst) {
    animator.PlayUpgrade();
    Run(0.1f);
    animator.PlayOpen();
    Run(LootBoxLid::FlingTime);
    EXPECT_TRUE(lid.IsOpen());
    EXPECT_FLOAT_EQ(lidObject.GetTransform().LocalScale().x, 1.0f);  // no bounce once open
    EXPECT_GT(lidObject.GetTransform().LocalPosition().y, 1.5f);
    EXPECT_EQ(ShownCubes(), LootBoxLid::BurstCubes);
    // Each cube flies its own way out of the box.
    std::set<std::pair<int, int>> directions;
    for (const auto& cube : lid.GetParts().cubes) {
        const engine::Vector3 at = cube->LocalPosition();
        EXPECT_GT(at.x * at.x + at.z * at.z, 0.5f);
        directions.emplace(static_cast<int>(at.x * 100.0f), static_cast<int>(at.z * 100.0f));
    }
    EXPECT_EQ(directions.size(), static_cast<size_t>(LootBoxLid::BurstCubes));

    Run(LootBoxLid::BurstTime);
    EXPECT_EQ(ShownCubes(), 0);
    EXPECT_GT(lidObject.GetTransform().LocalPosition().y, 1.5f);  // the box stays open
}

}  // namespace
