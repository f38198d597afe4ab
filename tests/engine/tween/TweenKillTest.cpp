/*
 * Covers how tweens end: killed with or without completion, finished on their own, or dropped
 * because their target was destroyed. It also checks what callbacks may do while a tween is
 * running. Tests keep a handle, advance the virtual clock, end the tween and then compare values
 * and callback counts. A handle may outlive its tween, so several cases go on using one afterwards
 * and expect no effect.
 */
#include "engine/core/Log.h"
#include "tests/engine/tween/TweenFixture.h"

#include <memory>

namespace tweentest {
namespace {

using namespace engine;

// A float tween 0 -> 1 over 1 s (linear) that records its callbacks.
struct Probe {
    float value = 0;
    int completes = 0;
    int kills = 0;
    int updates = 0;
    // The closures capture this, so the Probe must stay at the same address for as long as the
    // tween can still run.
    Tween Make(float duration = 1.0f) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, duration)
            .SetEase(Ease::Linear)
            .OnUpdate([this] { ++updates; })
            .OnComplete([this] { ++completes; })
            .OnKill([this] { ++kills; });
    }
};

TEST_F(TweenTest, KillWithCompletionJumpsToTheEndAndRunsOnComplete) {
    Probe p;
    Tween t = p.Make();
    Run(0.25f);
    t.Kill(true);
    EXPECT_EQ(p.value, 1.0f);
    EXPECT_EQ(p.completes, 1);
    // OnKill runs on a completing kill as well, so both counters go up once.
    EXPECT_EQ(p.kills, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillWithCompletionBeforeTheTweenStartedStillReachesTheEnd) {
    Probe p;
    p.value = 0.5f;
    Tween t = p.Make().SetDelay(1.0f);
    // No frame has run and the delay is still pending, yet the value goes from 0.5 straight to the
    // end value 1.
    t.Kill(true);
    EXPECT_EQ(p.value, 1.0f);
    EXPECT_EQ(p.completes, 1);
}

TEST_F(TweenTest, KillWithoutCompletionLeavesTheValueMidWay) {
    Probe p;
    Tween t = p.Make();
    Run(0.25f);
    t.Kill();
    // Runs past the original 1 s end, so a tween that was still alive would have moved the value
    // on from 0.25 and completed.
    Run(1.0f);
    EXPECT_EQ(p.value, 0.25f);
    EXPECT_EQ(p.completes, 0);
    EXPECT_EQ(p.kills, 1);
}

TEST_F(TweenTest, KillingAFinishedTweenDoesNothing) {
    Probe p;
    Tween t = p.Make(0.25f);
    Run(0.5f);
    ASSERT_EQ(p.completes, 1);
    ASSERT_EQ(p.kills, 1);  // auto-killed at its end
    EXPECT_FALSE(t.IsActive());
    // The handle now refers to a finished tween, so neither call may run the callbacks a second
    // time.
    t.Kill(true);
    t.Complete();
    EXPECT_EQ(p.completes, 1);
    EXPECT_EQ(p.kills, 1);
}

TEST_F(TweenTest, DelayedCallRunsOnceAfterItsTime) {
    int calls = 0;
    Tweens::DelayedCall(0.5f, [&] { ++calls; });
    // Three steps reach 0.375 s, one short of the call; the fourth lands exactly on 0.5 s. The
    // last second shows that it doesn't repeat.
    Run(0.375f);
    EXPECT_EQ(calls, 0);
    Run(0.125f);
    EXPECT_EQ(calls, 1);
    Run(1.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, DelayedCallKilledWithCompletionIsDroppedWithoutItsCallback) {
    int calls = 0;
    Tween call = Tweens::DelayedCall(0.5f, [&] { ++calls; });
    Run(0.25f);
    // Unlike an ordinary tween, a delayed call killed with completion does not run its callback.
    // Complete, in the next test, is the way to run it early.
    call.Kill(true);
    EXPECT_FALSE(call.IsActive());
    Run(1.0f);
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, DelayedCallCompletedRunsItsCallbackNow) {
    int calls = 0;
    Tween call = Tweens::DelayedCall(0.5f, [&] { ++calls; });
    // The callback runs inside this call; no frame is needed.
    call.Complete();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(call.IsActive());
}

TEST_F(TweenTest, OldHandleDoesNotReachATweenThatReusedTheSlot) {
    Probe first;
    Tween old = first.Make();
    // Ends the first tween before the second is made, so its place is free to be used again while
    // old still refers to it.
    old.Kill();
    Probe second;
    Tween fresh = second.Make();
    old.Kill(true);  // must not touch the new tween
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_EQ(second.completes, 0);
    EXPECT_FALSE(old == fresh);
}

TEST_F(TweenTest, EmptyHandleIsHarmless) {
    Tween none;
    none.Kill(true);
    none.Complete();
    none.Restart();
    // Setters on an empty handle can still be chained, and the callback given to them must never
    // run: FAIL would end the test as failed.
    none.SetEase(Ease::OutBack).SetLoops(3).OnComplete([] { FAIL(); });
    EXPECT_FALSE(none.IsActive());
    EXPECT_FALSE(none.IsPlaying());
    EXPECT_EQ(none.Elapsed(), 0.0f);
}

TEST_F(TweenTest, KillByTargetKillsOnlyThatTargetsTweens) {
    Transform& a = NewTransform("A");
    Transform& b = NewTransform("B");
    DOLocalMove(a, {1, 0, 0}, 1.0f);
    DOScale(a, 2.0f, 1.0f);
    Tween other = DOLocalMove(b, {1, 0, 0}, 1.0f);
    Run(0.25f);
    EXPECT_TRUE(Tweens::IsTweening(&a));
    // Returns how many tweens it killed: the move and the scale of a, but not the move of b.
    // Passing true also brings both to their end values.
    EXPECT_EQ(Tweens::Kill(a, true), 2);
    EXPECT_EQ(a.LocalPosition(), (Vector3{1, 0, 0}));
    EXPECT_EQ(a.LocalScale(), (Vector3{2, 2, 2}));
    EXPECT_FALSE(Tweens::IsTweening(&a));
    EXPECT_TRUE(other.IsPlaying());
}

TEST_F(TweenTest, TweensOfAnInactiveTargetStillRun) {
    GameObject& go = GameObject::Create("Hidden");
    // An inactive object's tweens are not paused; the scale still reaches zero in 0.5 s.
    go.SetActive(false);
    DOScale(go.GetTransform(), 0.0f, 0.5f);
    Run(0.5f);
    EXPECT_EQ(go.GetTransform().LocalScale(), Vector3::Zero());
}

TEST_F(TweenTest, DestroyedTargetKillsItsTweenWithoutAnyCallback) {
    GameObject& go = GameObject::Create("Doomed");
    Transform& t = go.GetTransform();
    int callbacks = 0;
    Tween tween = DOLocalMove(t, {5, 0, 0}, 1.0f)
                      .OnUpdate([&] { ++callbacks; })
                      .OnComplete([&] { ++callbacks; })
                      .OnKill([&] { ++callbacks; });
    Run(0.25f);
    // Destroy leaves the object in place until the coming frame is over, so that frame still makes
    // one update. Counting from here separates it from the updates already made.
    const int before = callbacks;
    Destroy(go);
    Run(2.0f);
    EXPECT_EQ(callbacks, before + 1);  // the update of the frame it was destroyed in, then nothing
    EXPECT_FALSE(tween.IsActive());
    tween.Kill(true);  // and the handle stays harmless
}

TEST_F(TweenTest, DestroyingTheTargetDuringItsRemovalShrinkIsSafe) {
    GameObject& go = GameObject::Create("Gate");
    bool deactivated = false;
    // The callback holds go by reference, so running it after the object is gone would touch a
    // destroyed object. That is why the late Complete below must do nothing.
    Tween shrink = DOScale(go.GetTransform(), 0.0f, 0.35f).SetEase(Ease::InBack).OnComplete([&] {
        go.SetActive(false);
        deactivated = true;
    });
    Run(0.125f);
    Destroy(go);
    // One frame lets the destruction take effect while the shrink, 0.35 s long, is still
    // unfinished.
    engine.Frame(0.125f);
    shrink.Complete();  // the target is gone: nothing runs
    Run(1.0f);
    EXPECT_FALSE(deactivated);
}

TEST_F(TweenTest, ScaledTweensWaitAtTimeScaleZeroAndUnscaledOnesRun) {
    Time::SetTimeScale(0.0f);
    float scaled = 0;
    float unscaled = 0;
    int calls = 0;
    Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 0.5f);
    Tweens::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 0.5f).SetUpdate(true);
    Tweens::DelayedCall(0.25f, [&] { ++calls; });  // real time by default
    Tweens::DelayedCall(
        0.25f, [&] { ++calls; }, false);  // game time
    // With the time scale at zero only real time passes, so the unscaled tween and the first
    // delayed call finish while the other two have not moved.
    Run(1.0f);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_EQ(calls, 1);
    Time::SetTimeScale(0.5f);
    // At half speed this second is 0.5 s of game time: just enough for the scaled tween to end,
    // and past the 0.25 s of the waiting call.
    Run(1.0f);
    EXPECT_EQ(scaled, 1.0f);
    EXPECT_EQ(calls, 2);
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweens) {
    float a = 0;
    float b = 0;
    Tween second;
    Tween first = Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.25f).SetEase(Ease::Linear);
    // The shared int is state owned by the closure. Writing to it after Kill would touch freed
    // memory if the kill destroyed the closure while it was still running.
    first.OnUpdate([&, owned = std::make_shared<int>(0)] {
        first.Kill();  // kills itself from inside its own callback, which must stay valid
        ++*owned;
        second = Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.25f).SetEase(Ease::Linear);
    });
    Run(0.125f);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
    EXPECT_EQ(b, 0.0f);  // made during the tweens phase: first moves next frame
    // Two steps of 0.125 s cover the whole of the second tween.
    Run(0.25f);
    EXPECT_EQ(b, 1.0f);
}

TEST_F(TweenTest, ASetterMayKillItsOwnTweenAndStartAnother) {
    float v = 0;
    float w = 0;
    Tween self;
    Tween next;
    // Same check as for a callback, but with the setter: the tween kills itself while it is in the
    // middle of writing its value.
    self = Tweens::To([&] { return v; },
                      [&, owned = std::make_shared<int>(0)](float x) {
                          v = x;
                          self.Kill();  // its own closure is running: must stay valid until it returns
                          ++*owned;
                          next = Tweens::To([&] { return w; }, [&](float y) { w = y; }, 1.0f, 0.25f);
                      },
                      1.0f, 1.0f);
    Run(0.5f);
    EXPECT_FALSE(self.IsActive());
    // next is created in the first of the four frames and lasts 0.25 s, so by now it may have
    // finished; either state shows that it was started.
    EXPECT_TRUE(next.IsActive() || w == 1.0f);
    EXPECT_GT(v, 0.0f);
}

TEST_F(TweenTest, AThrowingCallbackIsLoggedAndTheTweenGoesOn) {
    LogCapture log;
    float v = 0;
    int completes = 0;
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.25f)
        .OnUpdate([] { throw std::runtime_error("boom"); })
        .OnComplete([&] { ++completes; });
    Run(0.5f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, KillAllKillsEverything) {
    Probe p1;
    Probe p2;
    p1.Make();
    p2.Make();
    Tweens::NewSequence().AppendInterval(1.0f);
    // The two probe tweens and the sequence are counted, three in all; the interval inside the
    // sequence adds nothing.
    EXPECT_EQ(Tweens::KillAll(), 3);
    EXPECT_EQ(engine.Service<TweenManager>().LiveTweens(), 0);
    EXPECT_EQ(engine.Service<TweenManager>().LiveSequences(), 0);
}

}  // namespace
}  // namespace tweentest
