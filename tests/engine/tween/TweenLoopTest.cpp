/*
 * Checks what a looping tween does at and between its loop ends: the value it shows, how often the
 * step and completion callbacks fire, and how an endless tween reacts to Complete and Kill. A
 * parameter table covers finite loops, and single tests cover the rest. The tests build a tween,
 * move the clock with Run and then check what was written.
 */
#include "tests/engine/tween/TweenFixture.h"

namespace tweentest {
namespace {

using namespace engine;

struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    float finalValue;   // a 0 -> 2 linear tween of 0.5 s per loop
    float valueAt0_75;  // half way through the second loop
};

class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, StepCountsAndFinalValue) {
    const LoopCase c = GetParam();
    float v = 0;
    int steps = 0;
    int completes = 0;
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 2.0f, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(c.loops, c.type)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    Run(0.75f);
    EXPECT_FLOAT_EQ(v, c.valueAt0_75);
    EXPECT_EQ(steps, 1);
    // With the first 0.75 s this makes 2.25 s against 1.5 s of loops in the three-loop rows, so a
    // surplus step or completion would show.
    Run(0.5f * c.loops);  // well past the end
    EXPECT_EQ(steps, c.loops);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(v, c.finalValue);
}

// Half way into its second loop Incremental shows 2 + 1 = 3, because a loop starts where the last
// one ended; three loops end at 3 * 2 = 6. An even Yoyo count ends on the start value.
INSTANTIATE_TEST_SUITE_P(Table, TweenLoops,
                         ::testing::Values(LoopCase{"Restart3", 3, LoopType::Restart, 2.0f, 1.0f},
                                           LoopCase{"Yoyo2", 2, LoopType::Yoyo, 0.0f, 1.0f},
                                           LoopCase{"Yoyo3", 3, LoopType::Yoyo, 2.0f, 1.0f},
                                           LoopCase{"Incremental3", 3, LoopType::Incremental, 6.0f, 3.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, YoyoPlaysTheEaseBackwards) {
    float v = 0;
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f)
        .SetEase(Ease::InQuad)
        .SetLoops(2, LoopType::Yoyo);
    Run(0.25f);
    EXPECT_FLOAT_EQ(v, Evaluate(Ease::InQuad, 0.25f));
    // Coming back, InQuad is read at 0.75, which is 0.5625; an ease begun afresh from the end
    // would give 1 - 0.0625 = 0.9375.
    Run(1.0f);  // 0.25 s into the way back
    EXPECT_FLOAT_EQ(v, Evaluate(Ease::InQuad, 0.75f));
}

TEST_F(TweenTest, RestartLoopsJumpBackToTheStartEachTime) {
    Transform& t = NewTransform();
    t.SetLocalPosition({1, 0, 0});
    std::vector<float> atStepEnd;
    DOLocalMoveX(t, 3.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1).OnStepComplete([&] {
        atStepEnd.push_back(t.LocalPosition().x);
    });
    Run(0.625f);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 1.5f);  // 0.125 s into the second loop, from the start again
    Run(10.0f);
    // 10.625 s / 0.5 s = 21.25, so 21 loops have ended.
    EXPECT_EQ(atStepEnd.size(), 21u);
}

TEST_F(TweenTest, InfiniteLoopHasNoEnd) {
    float v = 0;
    bool completed = false;
    Tween t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f)
                  .SetEase(Ease::Linear)
                  .SetLoops(-1, LoopType::Yoyo)
                  .OnComplete([&] { completed = true; });
    // 60 s is 120 whole loops, an even number, so the last 0.25 s runs forwards and reaches 0.5.
    Run(60.0f + 0.25f);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_FLOAT_EQ(v, 0.5f);
    t.Complete();  // nothing to complete
    EXPECT_TRUE(t.IsPlaying());
    t.Kill(true);  // killed where it stands
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(v, 0.5f);
}

TEST_F(TweenTest, SpinRepeatsTheFullTurnRelativeToTheStart) {
    Transform& t = NewTransform();
    t.SetLocalEulerAngles({0, 30, 0});
    DOLocalRotate(t, {0, 360, 0}, 1.0f, RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(-1);
    // 30 + 2.5 * 360 = 930 degrees, which is 210 after two whole turns.
    Run(2.5f);
    EXPECT_LT(RotationAngle(t.LocalRotation(), Quaternion::Euler(0, 210, 0)), 0.01f);
}

}  // namespace
}  // namespace tweentest
