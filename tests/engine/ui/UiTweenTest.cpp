// UI tweens run on the engine's tween manager and die with their component.
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TweenAnimation.h"
#include "engine/ui/UiTweens.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;
using uitest::UiScene;

namespace {

// Runs UI tweens through engine frames of fixed length and checks the values they reach, so
// elapsed time is frames times step. The tests cover a fade while game time stands still, a tween
// whose target is destroyed under it, fill and colour tweens run to their end, and a looping
// animation component set up before it wakes.
TEST_F(UiScene, FadeRunsOnUnscaledTimeAndDiesWithItsGroup) {
    Canvas& canvas = MakeCanvas();
    RectTransform& panel = Node("panel", Rt(canvas));
    auto& group = panel.GetGameObject().AddComponent<CanvasGroup>();
    group.SetAlpha(0);
    bool completed = false;
    DOFade(group, 1.0f, 0.25f).SetEase(Ease::Linear).SetUpdate(true).OnComplete([&] { completed = true; });
    Time::SetTimeScale(0);  // a paused game still fades its overlays
    // Six frames are 0.15 of 0.25 seconds, which a linear ease turns into 0.6. Five more make
    // 0.275, past the end, so alpha stops at 1.
    for (int i = 0; i < 6; ++i) {
        engine.Frame(0.025f);
    }
    EXPECT_NEAR(group.Alpha(), 0.6f, 1e-3f);
    for (int i = 0; i < 5; ++i) {
        engine.Frame(0.025f);
    }
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
    EXPECT_TRUE(completed);

    DOAnchorPos(panel, {100, 0}, 1.0f).SetUpdate(true);
    EXPECT_TRUE(Tweens::IsTweening(&panel));
    // The tween lasts 1 second and only 0.2 pass below, so it ends because its target went, not
    // because it finished.
    engine::Destroy(panel.GetGameObject());
    engine.Frame(0.1f);
    engine.Frame(0.1f);  // the tween is gone with its target, nothing touched freed memory
    EXPECT_FALSE(Tweens::IsTweening(&panel));
}

TEST_F(UiScene, FillAndColourTweensReachTheirEnds) {
    Canvas& canvas = MakeCanvas();
    auto& image = Node("bar", Rt(canvas)).GetGameObject().AddComponent<engine::ui::Image>();
    image.SetType(engine::ui::Image::Type::Filled);
    image.SetFillAmount(0);
    DOFillAmount(image, 0.75f, 0.5f);
    DOColor(image, Color::Red(), 0.5f);
    // 40 frames are 0.667 seconds, past the 0.5 that both tweens take.
    for (int i = 0; i < 40; ++i) {
        engine.Frame(1.0f / 60.0f);
    }
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.75f);
    EXPECT_EQ(image.GetColor(), Color::Red());
}

TEST_F(UiScene, AnIdleLoopPlaysFromItsCreationBackAndForthOnRealTime) {
    Canvas& canvas = MakeCanvas();
    RectTransform& hand = Node("hand", Rt(canvas));
    hand.SetAnchoredPosition({12, 0});
    // Inactive while the settings go in, because playOnAwake starts the loop on activation.
    hand.GetGameObject().SetActive(false);
    auto& bob = hand.GetGameObject().AddComponent<TweenAnimation>();
    TweenAnimation::Settings settings;
    settings.value = TweenAnimation::Value::AnchoredY;
    settings.from = 0.0f;
    settings.to = 20.0f;
    settings.duration = 0.5f;
    settings.ease = Ease::Linear;
    settings.loops = -1;
    settings.playOnAwake = true;
    bob.SetSettings(settings);
    hand.GetGameObject().SetActive(true);
    Time::SetTimeScale(0);
    for (int i = 0; i < 10; ++i) {
        engine.Frame(0.025f);
    }
    EXPECT_NEAR(hand.AnchoredPosition().y, 10.0f, 1e-3f);
    EXPECT_FLOAT_EQ(hand.AnchoredPosition().x, 12.0f);
    // The first ten frames covered 0.25 of 0.5 seconds, half of 20. These bring the total to 0.75,
    // halfway through the second leg, so y is 10 again.
    for (int i = 0; i < 20; ++i) {
        engine.Frame(0.025f);
    }
    EXPECT_NEAR(hand.AnchoredPosition().y, 10.0f, 1e-3f);  // on its way back
    Time::SetTimeScale(1);
}

}  // namespace
