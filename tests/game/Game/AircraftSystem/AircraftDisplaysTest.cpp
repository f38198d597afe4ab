/*
 * Checks what the player sees and touches in flight: the view's scale and fly animation, health
 * smoke, wing smoke colour, the shoot button and the floating joystick. The scale formula is
 * tested as a pure static function through a table; the other tests build small object trees on a
 * live engine and drive the components directly. Where a component is wired before its object is
 * switched on, the object is created inactive and activated after the setters. Input tests feed
 * pointer events by hand and then read the result, running frames where the behaviour is per
 * frame.
 */
#include "game/Scripts/Game/AircraftSystem/AircraftView.h"
#include "game/Scripts/Game/AircraftSystem/HealthStateVisualEffect.h"
#include "game/Scripts/Game/AircraftSystem/InputControls/InputHandler.h"
#include "game/Scripts/Game/AircraftSystem/InputControls/PitchYawInput.h"
#include "game/Scripts/Game/AircraftSystem/InputControls/ShootInput.h"
#include "game/Scripts/Game/AircraftSystem/WingVisualEffect.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

namespace {

using fendrel::AircraftView;

// The factor is the position of distance between the two ends, held to 0..1. For 850 between 200
// and 1500 that is (850 - 200) / 1300 = 0.5, while 100 and 5000 lie outside and give 0 and 1.
struct ScaleCase {
    float distance, minDistance, maxDistance, expected;
};
class ViewScaleTable : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ViewScaleTable, GrowsWithDistance) {
    const ScaleCase& c = GetParam();
    EXPECT_FLOAT_EQ(AircraftView::ScaleFactor(c.distance, c.minDistance, c.maxDistance), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ViewScaleTable,
                         ::testing::Values(ScaleCase{100, 200, 1500, 0}, ScaleCase{850, 200, 1500, 0.5f},
                                           ScaleCase{5000, 200, 1500, 1},
                                           ScaleCase{300, 300, 300, 0},    // equal ends: near
                                           ScaleCase{301, 300, 300, 1}));  // and far, without 0/0

class Displays : public ::testing::Test {
protected:
    // Objects are created through static calls that take no engine, so this member has to exist
    // before a test body runs. The framework builds a new fixture for each test, so objects do not
    // carry over.
    engine::Engine engine;
};

TEST_F(Displays, ViewScaleSetsAUniformRootScaleBetweenTheBounds) {
    engine::GameObject& go = engine::GameObject::Create("View");
    engine::GameObject& root = engine::GameObject::Create("Root", &go.GetTransform());
    auto& view = go.AddComponent<AircraftView>();
    // The two null parts show that scaling and the fly tween work with just a root. No bounds are
    // set here, so 850 is judged against the view's own, and the root ends at 1.5 on each axis.
    view.SetParts(&root.GetTransform(), nullptr, nullptr);
    view.ViewScale(850);
    EXPECT_EQ(root.GetTransform().LocalScale(), engine::Vector3(1.5f, 1.5f, 1.5f));
    view.EnableFlyAnimation(true);
    EXPECT_TRUE(view.FlyTween().IsActive());
    view.EnableFlyAnimation(false);
    EXPECT_FALSE(view.FlyTween().IsActive());
}

TEST_F(Displays, SmokeStartsBelowTheThresholdAndThickensAsHealthFalls) {
    // Created inactive so that the smoke and threshold are in place before activation. Switching
    // the object on must not start the smoke by itself; that takes an update below 0.5.
    engine::GameObject& go = engine::GameObject::Create("Smoke", nullptr, false);
    auto& smoke = go.AddComponent<engine::ParticleSystem>();
    auto& effect = go.AddComponent<fendrel::HealthStateVisualEffect>();
    effect.SetSmoke(&smoke);
    effect.SetThreshold(0.5f);
    go.SetActive(true);
    EXPECT_FALSE(effect.IsPlaying());
    effect.UpdateEffect(0.8f);
    EXPECT_FALSE(effect.IsPlaying());
    effect.UpdateEffect(0.25f);
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_FLOAT_EQ(smoke.Emission().rateOverTime.max, 37.5f);
    // Recovery above the threshold has to stop smoke that is already playing, so the effect works
    // in both directions.
    effect.UpdateEffect(0.9f);
    EXPECT_FALSE(effect.IsPlaying());
}

TEST_F(Displays, WingSmokeTakesTheColour) {
    engine::GameObject& go = engine::GameObject::Create("Wings");
    auto& left = go.AddComponent<engine::ParticleSystem>();
    auto& wings = go.AddComponent<fendrel::WingVisualEffect>();
    // One side may be null: the colour goes to the smoke that is there and the other is skipped.
    wings.SetSmokes(&left, nullptr);
    wings.SetColor(engine::Color(1, 0, 0, 1));
    EXPECT_EQ(left.Main().startColor.min, engine::Color(1, 0, 0, 1));
}

TEST_F(Displays, TheShootButtonFiresEveryFrameWhileHeldAndNotWhileLocked) {
    engine::GameObject& go = engine::GameObject::Create("Controls", nullptr, false);
    engine::GameObject& button = engine::GameObject::Create("Shoot", &go.GetTransform());
    auto& shoot = button.AddComponent<fendrel::ShootInput>();
    auto& handler = go.AddComponent<fendrel::InputHandler>();
    handler.SetShootInput(&shoot);
    go.SetActive(true);
    int shots = 0;
    engine::Subscription counted = handler.OnShooting().Subscribe([&] { ++shots; });
    engine::ui::PointerEventData data;
    // The press alone adds no shot beyond those of the frames: two frames while held give exactly
    // two.
    shoot.OnPointerDown(data);
    engine.Frame(1.0f / 60.0f);
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(shots, 2);
    shoot.OnPointerUp(data);
    // The lock is set after the release, so the next press starts from an idle button. That press
    // must leave the count at 2 even though a frame runs.
    handler.LockInputButtons(true);
    shoot.OnPointerDown(data);
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(shots, 2);
    EXPECT_TRUE(shoot.Locked());
}

TEST_F(Displays, PitchYawReadsTheFloatingJoystickAndResetsItWhenDisabled) {
    engine::GameObject& area = engine::GameObject::CreateWith<engine::ui::RectTransform>("Area");
    static_cast<engine::ui::RectTransform&>(area.GetTransform()).SetSizeDelta({1000, 1000});
    engine::GameObject& background =
        engine::GameObject::CreateWith<engine::ui::RectTransform>("Bg", &area.GetTransform());
    engine::GameObject& handle =
        engine::GameObject::CreateWith<engine::ui::RectTransform>("Handle", &background.GetTransform());
    auto& joystick = area.AddComponent<fendrel::FloatingJoystick>();
    joystick.SetParts(static_cast<engine::ui::RectTransform*>(&background.GetTransform()),
                      static_cast<engine::ui::RectTransform*>(&handle.GetTransform()), 100.0f);
    engine::GameObject& host = engine::GameObject::Create("PitchYaw");
    auto& pitchYaw = host.AddComponent<fendrel::PitchYawInput>();
    pitchYaw.SetFloatingJoystick(&joystick);
    engine::ui::PointerEventData data;
    // The press sets the origin and the drag is measured from it: (150, 400) - (100, 100) = (50,
    // 300), of length 304.138. This is beyond the radius of 100, so the output is the unit
    // direction, about (0.164, 0.986).
    data.position = {100, 100};
    joystick.OnPointerDown(data);
    data.position = {150, 400};
    joystick.OnDrag(data);
    EXPECT_NEAR(pitchYaw.Horizontal(), 50.0f / 304.138f, 1e-4f);  // clamped to the radius
    EXPECT_NEAR(pitchYaw.Vertical(), 300.0f / 304.138f, 1e-4f);
    // Disabling the reader resets the joystick it reads, handle included, so no stale deflection
    // is left after a drag that had no pointer up.
    host.SetActive(false);
    EXPECT_EQ(joystick.Horizontal(), 0.0f);
    EXPECT_EQ(handle.GetTransform().LocalPosition(), engine::Vector3::Zero());
}

}  // namespace
