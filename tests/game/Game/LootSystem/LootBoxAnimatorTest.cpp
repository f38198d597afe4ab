/*
 * Drives the animator with real engine frames and counts the completions its two events report.
 * The fixture subscribes once the box and its animator exist, so each test needs only to call
 * PlayUpgrade or PlayOpen, step frames and compare the counters with the animator's own state.
 */
#include "game/Scripts/Game/LootSystem/LootBoxAnimator.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

using fendrel::LootBoxAnimator;

namespace {

constexpr float kDt = 0.1f;

class AnimatorFixture : public ::testing::Test {
protected:
    AnimatorFixture() {
        upgraded = animator.OnUpgradeAnimationComplete.Subscribe([this] { ++upgrades; });
        opened = animator.OnOpenAnimationComplete.Subscribe([this] { ++opens; });
    }
    engine::Engine engine;
    engine::GameObject& box = engine::GameObject::Create("LootBox");
    LootBoxAnimator& animator = box.AddComponent<LootBoxAnimator>();
    engine::Subscription upgraded;
    engine::Subscription opened;
    int upgrades = 0;
    int opens = 0;
};

TEST_F(AnimatorFixture, TapsDuringAnUpgradeLengthenItSpeedItUpAndAnswerAtOnce) {
    animator.PlayUpgrade();
    EXPECT_TRUE(animator.IsPlaying());
    EXPECT_TRUE(animator.IsUpgrade());
    for (int i = 0; i < 4; ++i) {
        // Each tap while one is playing completes an upgrade at once and adds 0.5 s: 0.5 + 4 * 0.5
        // = 2.5.
        animator.PlayUpgrade();
    }
    EXPECT_EQ(upgrades, 4);
    EXPECT_EQ(animator.Count(), 5);
    EXPECT_FLOAT_EQ(animator.Time(), 2.5f);
    EXPECT_FLOAT_EQ(animator.UpgradeMultiplier(), 5.0f);
    animator.PlayUpgrade();  // the speed stays capped at 5
    EXPECT_EQ(animator.Count(), 5);

    // 3 s of speed-scaled time at 5x: 0.6 s of real time, paused game or not.
    engine::Time::SetTimeScale(0.0f);
    // Six frames of 0.1 s should do; the limit of 8 keeps an upgrade that never ends from hanging
    // the test.
    for (int i = 0; i < 8 && animator.IsPlaying(); ++i) {
        engine.Frame(kDt);
    }
    engine::Time::SetTimeScale(1.0f);
    EXPECT_FALSE(animator.IsPlaying());
    // The 4 counted above, one for the capped tap and one for the finish.
    EXPECT_EQ(upgrades, 6);
    EXPECT_EQ(animator.Count(), 1);
    EXPECT_FLOAT_EQ(animator.Time(), 0.5f);
    EXPECT_FALSE(animator.IsUpgrade());
    EXPECT_EQ(animator.UpgradeTriggers(), 1);
}

TEST_F(AnimatorFixture, OpeningStopsAnUpgradeAndCompletesAfterItsTime) {
    animator.PlayUpgrade();
    animator.PlayOpen();
    EXPECT_EQ(animator.OpenTriggers(), 1);
    EXPECT_TRUE(animator.IsUpgrade());  // left as it was by the interruption
    // Still closed after 1.7 s, open by 2.0 s: the time of the opening lies between the two.
    for (int i = 0; i < 17; ++i) {
        engine.Frame(kDt);
    }
    EXPECT_EQ(opens, 0);
    for (int i = 0; i < 3; ++i) {
        engine.Frame(kDt);
    }
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(upgrades, 0);  // the stopped upgrade never completes
    EXPECT_FALSE(animator.IsPlaying());
}

}  // namespace
