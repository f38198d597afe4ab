/*
 * Plays sequences on the fixture's virtual clock and checks values, callbacks and handle state at
 * chosen moments. A sequence is built first by appending, joining, inserting or prepending parts,
 * and the frames run afterwards move its children along one shared timeline. The cases cover
 * loops, nesting, killing and the loss of a target. Most values are compared exactly, which works
 * because the steps and the linear eases give numbers that binary floats hold exactly.
 */
#include "engine/core/Log.h"
#include "tests/engine/tween/TweenFixture.h"

#include <string>
#include <vector>

namespace tweentest {
namespace {

using namespace engine;

// Move x 0 -> 1 over 1 s while the scale grows to 2, wait 0.5 s (a callback at its end), then
// move y to 1 over 0.5 s: 2 s in all.
class SequenceTimeline : public TweenTest {
protected:
    void SetUp() override {
        Transform& t = *_t;
        _seq = Tweens::NewSequence();
        // Append places a part at the current end, while Join starts it together with the part
        // before. Move and scale thus share 0 to 1 s, the wait fills 1 to 1.5 s, the callback sits
        // at 1.5 s and the last move ends at 2 s.
        _seq.Append(DOLocalMoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear))
            .Join(DOScale(t, 2.0f, 1.0f).SetEase(Ease::Linear))
            .AppendInterval(0.5f)
            .AppendCallback([this] { _log.push_back("callback at " + std::to_string(_seq.Elapsed())); })
            .Append(DOLocalMoveY(t, 1.0f, 0.5f).SetEase(Ease::Linear))
            .OnComplete([this] { _log.push_back("complete"); });
    }

    // The base class and its engine are constructed before this initializer runs, so an object can
    // already be created here.
    Transform* _t = &NewTransform();
    Sequence _seq;
    std::vector<std::string> _log;
};

TEST_F(SequenceTimeline, PositionsAtChosenTimes) {
    Transform& t = *_t;
    EXPECT_FLOAT_EQ(_seq.Duration(), 2.0f);
    Run(0.5f);
    EXPECT_EQ(t.LocalPosition(), (Vector3{0.5f, 0, 0}));
    EXPECT_EQ(t.LocalScale(), (Vector3{1.5f, 1.5f, 1.5f}));
    Run(0.75f);  // 1.25: inside the interval
    EXPECT_EQ(t.LocalPosition(), (Vector3{1, 0, 0}));
    EXPECT_EQ(t.LocalScale(), (Vector3{2, 2, 2}));
    EXPECT_TRUE(_log.empty());
    Run(0.25f);  // 1.5: the callback
    ASSERT_EQ(_log.size(), 1u);
    // std::to_string prints a float with six decimals, and 1.5 is exact at this step size, so the
    // text can be compared whole.
    EXPECT_EQ(_log[0], "callback at 1.500000");
    Run(0.25f);  // 1.75
    EXPECT_EQ(t.LocalPosition(), (Vector3{1, 0.5f, 0}));
    Run(0.25f);
    EXPECT_EQ(t.LocalPosition(), (Vector3{1, 1, 0}));
    EXPECT_EQ(_log.back(), "complete");
    EXPECT_FALSE(_seq.IsActive());
}

TEST_F(SequenceTimeline, KillingTheSequenceKillsItsTweens) {
    Run(0.5f);
    const int live = engine.Service<TweenManager>().LiveTweens();
    // The 0.5 s interval only takes up time and is not counted as a tween.
    EXPECT_EQ(live, 4);  // three tweens and the callback
    _seq.Kill();
    EXPECT_EQ(engine.Service<TweenManager>().LiveTweens(), 0);
    // Runs past the old end to show that the killed timeline neither moves the object nor calls
    // back later.
    Run(2.0f);
    EXPECT_EQ(_t->LocalPosition(), (Vector3{0.5f, 0, 0}));
    EXPECT_TRUE(_log.empty());
}

TEST_F(SequenceTimeline, KillWithCompletionRunsEverythingLeft) {
    Run(0.5f);
    // Three quarters of the timeline is still ahead: the rest of both first tweens, the wait, the
    // callback and the y move. The log must hold the callback's entry first and then "complete".
    _seq.Kill(true);
    EXPECT_EQ(_t->LocalPosition(), (Vector3{1, 1, 0}));
    EXPECT_EQ(_t->LocalScale(), (Vector3{2, 2, 2}));
    ASSERT_EQ(_log.size(), 2u);
    EXPECT_EQ(_log[1], "complete");
}

TEST_F(SequenceTimeline, DestroyedTargetOfANestedTweenKillsTheSequenceSilently) {
    Run(0.5f);
    Destroy(_t->GetGameObject());
    // Long enough to pass both the callback and the end, so an empty log shows that neither ran.
    Run(2.0f);
    EXPECT_FALSE(_seq.IsActive());
    EXPECT_TRUE(_log.empty());
}

TEST_F(TweenTest, InsertPlacesATweenAtAnAbsoluteTime) {
    float a = 0;
    float b = 0;
    Sequence seq = Tweens::NewSequence();
    seq.Append(Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f).SetEase(Ease::Linear))
        .Insert(0.25f,
                Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.5f).SetEase(Ease::Linear));
    // b's tween spans 0.25 to 0.75 s, so at its very start b is still 0. At 0.5 s it is (0.5 -
    // 0.25) / 0.5 = 0.5. It ends before a's tween does, so the duration stays 1 s.
    Run(0.25f);
    EXPECT_EQ(b, 0.0f);
    Run(0.25f);
    EXPECT_EQ(a, 0.5f);
    EXPECT_EQ(b, 0.5f);
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
}

TEST_F(TweenTest, NestedTweenReadsItsStartWhenTheSequenceReachesIt) {
    Transform& t = NewTransform();
    Sequence seq = Tweens::NewSequence();
    seq.Append(DOScale(t, 1.22f, 0.5f).SetEase(Ease::Linear))
        .Append(DOScale(t, 1.0f, 0.5f).SetEase(Ease::Linear));
    // The second tween starts at 0.5 s from the 1.22 it finds then: 1.22 + (1 - 1.22) * 0.5 =
    // 1.11. Had it read its start when created, it would run from 1 to 1 and the scale would read
    // 1.
    Run(0.75f);
    EXPECT_FLOAT_EQ(t.LocalScale().x, 1.11f);  // half way from 1.22 back to 1
}

TEST_F(TweenTest, RestartLoopsOfASequenceRewindItsTweens) {
    Transform& t = NewTransform();
    int steps = 0;
    int callbacks = 0;
    Sequence seq = Tweens::NewSequence();
    seq.Append(DOScale(t, 2.0f, 0.5f).SetEase(Ease::Linear))
        .Append(DOScale(t, 1.0f, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++callbacks; })
        .AppendInterval(0.5f)
        .SetLoops(-1)
        .OnStepComplete([&] { ++steps; });
    // One pass lasts 0.5 + 0.5 + 0.5 = 1.5 s. At 1.75 s the second pass is 0.25 s in, so the scale
    // is half way from 1 to 2 again.
    Run(1.5f + 0.25f);  // a quarter into the second loop
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FLOAT_EQ(t.LocalScale().x, 1.5f);
    // The total is now 16.75 s, and 16.75 / 1.5 gives 11 full passes, hence 11 steps and 11
    // callbacks. With -1 loops the sequence goes on playing.
    Run(15.0f);
    EXPECT_EQ(steps, 11);
    EXPECT_EQ(callbacks, 11);
    EXPECT_TRUE(seq.IsPlaying());
}

TEST_F(TweenTest, YoyoSequencePlaysBackToItsStart) {
    float v = 0;
    int callbacks = 0;
    Sequence seq = Tweens::NewSequence();
    seq.AppendCallback([&] { ++callbacks; })
        .Append(Tweens::To([&] { return v; }, [&](float x) { v = x; }, 4.0f, 1.0f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo);
    // The second pass runs backwards: 0.25 s into it, v has come back from 4 to 4 * 0.75 = 3. At 2
    // s it is at 0 again and both loops are used up.
    Run(1.25f);
    EXPECT_EQ(v, 3.0f);
    Run(0.75f);
    EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(callbacks, 1);  // callbacks run going forwards only
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, UnscaledSequenceRunsAtTimeScaleZero) {
    Time::SetTimeScale(0.0f);
    Transform& t = NewTransform();
    bool done = false;
    Sequence seq = Tweens::NewSequence();
    // SetUpdate(true) on the sequence is enough: the nested scale and the callback follow its
    // clock, though neither is marked itself.
    seq.Append(DOScale(t, 0.5f, 0.5f)).InsertCallback(0.25f, [&] { done = true; }).SetUpdate(true);
    Run(0.5f);
    EXPECT_TRUE(done);
    EXPECT_EQ(t.LocalScale(), (Vector3{0.5f, 0.5f, 0.5f}));
}

TEST_F(TweenTest, PrependShiftsTheTimeline) {
    float a = 0;
    float b = 0;
    Sequence seq = Tweens::NewSequence();
    // Each prepend pushes what is already there later. a first moves to 0.5 s, then the interval
    // moves b to 0.25 to 0.75 s and a to 0.75 to 1.25 s. So b is half way at 0.5 s, before a has
    // begun, and a is half way at 1 s.
    seq.Append(Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.5f).SetEase(Ease::Linear))
        .Prepend(Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.5f).SetEase(Ease::Linear))
        .PrependInterval(0.25f);
    EXPECT_FLOAT_EQ(seq.Duration(), 1.25f);
    Run(0.5f);
    EXPECT_EQ(b, 0.5f);
    EXPECT_EQ(a, 0.0f);
    Run(0.5f);
    EXPECT_EQ(a, 0.5f);
}

TEST_F(TweenTest, SequenceInsideASequenceKeepsItsOwnTimeline) {
    float a = 0;
    float b = 0;
    int innerCallbacks = 0;
    Sequence inner = Tweens::NewSequence();
    // A pass of inner is 0.25 + 0.5 = 0.75 s, so its two loops take 1.5 s, and outer lasts 0.5 +
    // 1.5 = 2 s.
    inner.AppendInterval(0.25f)
        .AppendCallback([&] { ++innerCallbacks; })
        .Append(Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.5f).SetEase(Ease::Linear))
        .SetLoops(2);
    Sequence outer = Tweens::NewSequence();
    outer.Append(Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.5f).SetEase(Ease::Linear))
        .Append(inner);
    EXPECT_FLOAT_EQ(outer.Duration(), 2.0f);
    Run(1.0f);  // inner at 0.5: a quarter into b's first pass
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 0.5f);
    // inner is now at 1 s, which is 0.25 s into its second pass: the wait has just ended and b was
    // rewound to 0.
    Run(0.5f);  // inner's second loop began and waits again
    EXPECT_EQ(b, 0.0f);
    Run(0.5f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(innerCallbacks, 2);
    EXPECT_FALSE(outer.IsActive());
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(TweenTest, NestedTweensAreControlledByTheirSequence) {
    LogCapture log;
    float v = 0;
    Tween inner = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
    Sequence seq = Tweens::NewSequence();
    seq.Append(inner);
    // A nested tween can't be killed through its own handle: the call is refused with a warning
    // and the tween stays active. Killing the sequence is what ends it.
    inner.Kill();
    EXPECT_TRUE(inner.IsActive());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "belongs to a sequence"));
    seq.Append(inner);  // twice: refused
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    seq.Kill();
    EXPECT_FALSE(inner.IsActive());
}

}  // namespace
}  // namespace tweentest
