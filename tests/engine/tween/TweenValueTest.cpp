/*
 * Checks the values tweens write: exact end values, easing, start values, delays, relative and
 * reversed tweens, rotations and playback control. Most tests tween a local variable through a
 * getter and a setter, or a transform through the DO functions, then advance time and compare.
 * Expected numbers follow from start + (end - start) * ease(progress), with progress being the
 * time since the delay ended divided by the duration. End values are mostly compared with plain
 * equality, because a finished tween must land on the requested value and not near it.
 */
#include "engine/math/AnimationCurve.h"
#include "tests/engine/tween/TweenFixture.h"

namespace tweentest {
namespace {

using namespace engine;

TEST_F(TweenTest, TransformTweensLandExactlyOnTheirEndValues) {
    Transform& t = NewTransform();
    t.SetLocalPosition({0.3f, -0.7f, 2.1f});
    Transform& s = NewTransform();
    Transform& x = NewTransform();
    x.SetLocalPosition({5, 6, 7});

    const Vector3 move{1.1f, 2.2f, -3.3f};
    DOLocalMove(t, move, 0.7f);
    DOScale(s, 1.35f, 0.3f);
    DOLocalMoveX(x, -2.5f, 0.5f);
    // Passes the end of all three tweens, whose durations differ, so each must stop at its own end
    // without overshooting.
    Run(1.0f, 0.1f);

    EXPECT_EQ(t.LocalPosition(), move);
    EXPECT_EQ(s.LocalScale(), (Vector3{1.35f, 1.35f, 1.35f}));
    EXPECT_EQ(x.LocalPosition(), (Vector3{-2.5f, 6, 7}));  // only x moved
}

TEST_F(TweenTest, WorldMoveAndRotateUnderAParent) {
    Transform& parent = NewTransform("Parent");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 90, 0});
    Transform& child = GameObject::Create("Child", &parent).GetTransform();

    DOMove(child, {1, 2, 3}, 0.5f);
    DORotate(child, {0, 45, 0}, 0.5f);
    Run(0.5f);

    // The parent is moved and turned, so world values go through a conversion to local ones; hence
    // a tolerance instead of equality.
    ExpectNear(child.Position(), {1, 2, 3});
    EXPECT_LT(RotationAngle(child.Rotation(), Quaternion::Euler(0, 45, 0)), 0.01f);
}

TEST_F(TweenTest, MoveIsHalfWayAtHalfTimeWithLinearEase) {
    Transform& t = NewTransform();
    DOLocalMove(t, {8, 0, -4}, 1.0f).SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_EQ(t.LocalPosition(), (Vector3{4, 0, -2}));
}

TEST_F(TweenTest, ZeroDurationTweenEndsOnItsFirstUpdate) {
    float v = 0;
    bool done = false;
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 3.0f, 0.0f).OnComplete([&] { done = true; });
    // Even a frame of no length has to finish it, without dividing by the zero duration.
    engine.Frame(0.0f);
    EXPECT_EQ(v, 3.0f);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    float v = 0;
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
    Run(0.5f);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75; Linear would give 0.5.
    EXPECT_FLOAT_EQ(v, 0.75f);
}

// The tween's value at progress 0, 0.5 and 1 is the ease's value there.
class TweenEase : public TweenTest, public ::testing::WithParamInterface<Ease> {};

TEST_P(TweenEase, ValueFollowsTheEase) {
    const Ease ease = GetParam();
    // Lies off the expected start value, so a setter that was not called shows up.
    float v = -1;
    Tweens::To([&] { return 0.0f; }, [&](float x) { v = x; }, 1.0f, 1.0f).SetEase(ease);
    engine.Frame(0.0f);  // starts it: progress 0
    EXPECT_FLOAT_EQ(v, Evaluate(ease, 0.0f)) << EaseName(ease);
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(v, Evaluate(ease, 0.5f)) << EaseName(ease);
    Frames(2, 0.25f);
    // Holds because each ease in the list ends at 1. Flash does not have to, so it has a test of
    // its own.
    EXPECT_FLOAT_EQ(v, 1.0f) << EaseName(ease);
}

INSTANTIATE_TEST_SUITE_P(Eases, TweenEase,
                         ::testing::Values(Ease::Linear, Ease::InSine, Ease::OutSine, Ease::InQuad,
                                           Ease::OutQuad, Ease::InCubic, Ease::InQuint, Ease::OutQuint,
                                           Ease::InBack, Ease::OutBack, Ease::InOutSine, Ease::OutElastic,
                                           Ease::OutBounce),
                         [](const auto& info) { return std::string(EaseName(info.param)); });

TEST_F(TweenTest, FlashEaseWithAnEvenCountEndsOnTheStart) {
    float v = -1;
    Tweens::To([&] { return 0.0f; }, [&](float x) { v = x; }, 1.0f, 1.0f).SetEase(Ease::Flash, 2.0f);
    Run(1.0f);
    // Compared with the ease function itself, with the same count passed as its third argument,
    // and not with the tween's end value 1.
    EXPECT_FLOAT_EQ(v, Evaluate(Ease::Flash, 1.0f, 2.0f));
}

TEST_F(TweenTest, CurveEaseIsStretchedToTheCurvesLastKey) {
    // A curve over 0..2 s mapping to 0..4: the tween runs through all of it.
    const AnimationCurve curve = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
    float v = -1;
    Tweens::To([&] { return 0.0f; }, [&](float x) { v = x; }, 1.0f, 1.0f).SetEase(curve);
    // Progress 0.5 maps to curve time 1 s, where the curve gives 2. The result is not clamped, so
    // the tween goes beyond its end value 1 and finishes at 4.
    Run(0.5f);
    EXPECT_FLOAT_EQ(v, 2.0f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(v, 4.0f);
}

TEST_F(TweenTest, ColorAndQuaternionTweensReachTheirEnds) {
    Color c = Color::White();
    Quaternion q = Quaternion::Identity();
    const Quaternion target = Quaternion::Euler(10, 120, -30);
    Tweens::To([&] { return c; }, [&](const Color& x) { c = x; }, Color(0.2f, 0.4f, 0.6f, 0.0f), 0.5f);
    Tweens::To([&] { return q; }, [&](const Quaternion& x) { q = x; }, target, 0.5f);
    Run(0.25f);
    // Alpha runs from 1 to 0, so a value strictly between shows that the tween blends and does not
    // jump.
    EXPECT_GT(c.a, 0.0f);
    EXPECT_LT(c.a, 1.0f);
    Run(0.25f);
    EXPECT_EQ(c.r, 0.2f);
    EXPECT_EQ(c.a, 0.0f);
    EXPECT_EQ(q, target);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    float v = 0;
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    Run(0.25f);
    EXPECT_EQ(v, 0.0f);  // waiting
    v = 6.0f;            // someone else moves it during the delay
    Run(0.25f);          // the delay ends: starts from 6
    // Half of the 1 s duration: 6 + (10 - 6) * 0.5 = 8. A start value read at creation would give
    // 5.
    Run(0.5f);
    EXPECT_FLOAT_EQ(v, 8.0f);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    Transform& t = NewTransform();
    t.SetLocalPosition({1, 1, 1});
    // The end becomes (1, 1, 1) + (0, 2, 0) = (1, 3, 1).
    DOLocalMove(t, {0, 2, 0}, 0.5f).SetRelative();
    Run(0.5f);
    EXPECT_EQ(t.LocalPosition(), (Vector3{1, 3, 1}));
}

TEST_F(TweenTest, FromSetsTheGivenValueAtOnceAndPlaysToTheCurrentOne) {
    Transform& t = NewTransform();
    t.SetLocalScale({2, 2, 2});
    // From swaps the ends: 0 is written at once and the current scale 2 becomes the target, so
    // half time gives 1.
    DOScale(t, 0.0f, 0.5f).From().SetEase(Ease::Linear);
    EXPECT_EQ(t.LocalScale(), Vector3::Zero());  // before any frame
    Run(0.25f);
    EXPECT_EQ(t.LocalScale(), (Vector3{1, 1, 1}));
    Run(0.25f);
    EXPECT_EQ(t.LocalScale(), (Vector3{2, 2, 2}));
}

TEST_F(TweenTest, LocalRotateBeyond360TurnsAllTheWay) {
    Transform& t = NewTransform();
    // A full turn starts and ends on the same rotation, so the end alone cannot tell it from
    // standing still. The largest yaw seen on the way can.
    float maxYaw = 0;
    DOLocalRotate(t, {0, 360, 0}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear).OnUpdate([&] {
        maxYaw = std::max(maxYaw, t.LocalEulerAngles().y);
    });
    Run(0.5f);
    EXPECT_NEAR(t.LocalEulerAngles().y, 180.0f, 0.01f);
    Run(0.5f);
    EXPECT_GT(maxYaw, 300.0f);
    EXPECT_LT(RotationAngle(t.LocalRotation(), Quaternion::Identity()), 0.01f);
}

TEST_F(TweenTest, FastRotateTakesTheShortWayRound) {
    Transform& t = NewTransform();
    t.SetLocalEulerAngles({0, 350, 0});
    DOLocalRotate(t, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
    Run(0.5f);
    // Half way between 350 and 10 going through 0, not through 180.
    EXPECT_LT(RotationAngle(t.LocalRotation(), Quaternion::Identity()), 0.01f);
}

TEST_F(TweenTest, ToFloatHandsOutTheValue) {
    float seen = -1;
    Tweens::ToFloat(10.0f, 20.0f, 1.0f, [&](float v) { seen = v; }).SetEase(Ease::Linear);
    Run(0.25f);
    // A quarter of the way from 10 to 20.
    EXPECT_FLOAT_EQ(seen, 12.5f);
    Run(0.75f);
    EXPECT_EQ(seen, 20.0f);
}

TEST_F(TweenTest, PlayBackwardsAndRestartOfAKeptTween) {
    float v = 0;
    int completes = 0;
    Tween t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 4.0f, 1.0f)
                  .SetEase(Ease::Linear)
                  .SetDelay(0.5f)
                  .SetAutoKill(false)
                  .OnComplete([&] { ++completes; });
    // 0.5 s of delay and 1 s of duration.
    Run(1.5f);
    EXPECT_EQ(v, 4.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());

    t.PlayBackwards();  // no delay backwards: back at the start after the duration
    Run(0.5f);
    EXPECT_EQ(v, 2.0f);
    Run(0.5f);
    EXPECT_EQ(v, 0.0f);
    EXPECT_FALSE(t.IsPlaying());

    t.Restart();  // waits for the delay again
    Run(0.5f);
    EXPECT_EQ(v, 0.0f);
    Run(1.0f);
    EXPECT_EQ(v, 4.0f);
    // Only the two forward runs count; arriving back at the start fired no completion.
    EXPECT_EQ(completes, 2);
}

TEST_F(TweenTest, PauseStopsTheClockAndPlayResumesIt) {
    float v = 0;
    Tween t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    Run(0.25f);
    t.Pause();
    Run(1.0f);
    EXPECT_EQ(v, 0.25f);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    Run(0.25f);
    EXPECT_EQ(v, 0.5f);
    // The second spent paused is not part of the elapsed time.
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
    EXPECT_FLOAT_EQ(t.Duration(), 1.0f);
}

}  // namespace
}  // namespace tweentest
