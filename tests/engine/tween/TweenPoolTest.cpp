/*
 * Checks the memory behaviour of tweens: the pool grows with a warning when its capacity is
 * passed, and running frames make no heap allocations once things are warmed up. The allocation
 * tests share a fixture that reserves capacity and creates objects first, so that only the frames
 * after the counter is constructed are measured. A last test checks the size limit at which a
 * stored closure goes to the heap.
 */
#include "engine/core/Log.h"
#include "tests/engine/tween/TweenFixture.h"
#include "tests/support/AllocationCounter.h"

#include <vector>

namespace tweentest {
namespace {

using namespace engine;

TEST_F(TweenTest, GoingPastTheCapacityGrowsThePoolWithAWarning) {
    LogCapture log;
    TweenManager& tweens = engine.Service<TweenManager>();
    // Exactly what the loop and the first sequence below use up, so the next tween and the next
    // sequence each go one past the limit.
    tweens.SetCapacity(4, 1);
    std::vector<float> values(6, 0.0f);
    for (int i = 0; i < 4; ++i) {
        Tweens::To([&, i] { return values[i]; }, [&, i](float v) { values[i] = v; }, 1.0f, 0.5f);
    }
    Tweens::NewSequence();
    // Filling the pool to the brim must not warn; only going beyond it does.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    Tweens::To([&] { return values[4]; }, [&](float v) { values[4] = v; }, 1.0f, 0.5f);
    Tweens::NewSequence();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "more than 4 tweens"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "more than 1 sequences"));
    EXPECT_GT(tweens.TweenCapacity(), 4);
    Run(0.5f);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(values[i], 1.0f) << i;  // the grown pool works like the rest
    }
}

// What a busy frame of the game looks like: moves, punches, sequences, delayed calls, callbacks,
// tweens that end and new ones in their place.
class TweenAllocation : public TweenTest {
protected:
    void SetUp() override {
        engine.Service<TweenManager>().SetCapacity(500, 50);
        for (int i = 0; i < 40; ++i) {
            _objects.push_back(&NewTransform());
        }
    }

    // Starts one frame's worth of work. One object is used per frame, so each comes round again
    // after 40 frames, about 0.67 s, when its 0.4 s punch has ended.
    void Churn(int frame) {
        Transform& t = *_objects[static_cast<size_t>(frame) % _objects.size()];
        DOPunchScale(t, {0.1f, 0.1f, 0.1f}, 0.4f).OnComplete([&t] { t.SetLocalScale(Vector3::One()); });
        DOLocalMove(t, {1, 2, 3}, 0.3f).SetEase(Ease::OutBack).SetDelay(0.05f);
        Tweens::DelayedCall(0.2f, [this] { ++_calls; });
        Sequence seq = Tweens::NewSequence();
        // The scale and the rotation share the first 0.1 s, the interval takes another 0.1 s, and
        // the callback is due at 0.2 s.
        seq.Append(DOScale(t, 1.2f, 0.1f))
            .Join(DOLocalRotate(t, {0, 90, 0}, 0.1f))
            .AppendInterval(0.1f)
            .AppendCallback([this] { ++_calls; });
        float* slot = &_values[static_cast<size_t>(frame) % _values.size()];
        Tweens::To([slot] { return *slot; }, [slot](float v) { *slot = v; }, 1.0f, 0.25f).SetUpdate(true);
    }

    std::vector<Transform*> _objects;
    std::vector<float> _values = std::vector<float>(64, 0.0f);
    int _calls = 0;
};

TEST_F(TweenAllocation, SteadyFramesAllocateNothing) {
    // 120 frames are 2 s, well beyond the longest tween here, so by then as many tweens end as
    // start.
    for (int frame = 0; frame < 120; ++frame) {  // warm up: every slot and sequence used once
        Churn(frame);
        engine.Frame(1.0f / 60.0f);
    }
    testsupport::CountAllocations count;
    for (int frame = 120; frame < 360; ++frame) {
        Churn(frame);
        engine.Frame(1.0f / 60.0f);
    }
    EXPECT_EQ(count.Count(), 0u);
    // Guards against a zero count from idle frames: two calls are started per frame, about 700 in
    // 360 frames.
    EXPECT_GT(_calls, 400);
}

TEST_F(TweenAllocation, FiveHundredRunningTweensAllocateNothingPerFrame) {
    for (int i = 0; i < 500; ++i) {
        Transform& t = *_objects[static_cast<size_t>(i) % _objects.size()];
        // Durations run from 1 s to 5.99 s, so loop ends fall in different frames. Endless loops
        // keep all 500 alive, which is exactly the reserved capacity.
        DOLocalMoveY(t, 2.0f, 1.0f + 0.01f * static_cast<float>(i)).SetLoops(-1, LoopType::Yoyo);
    }
    // The first frame stays outside the count, so work done when a tween starts is not measured.
    engine.Frame(1.0f / 60.0f);
    testsupport::CountAllocations count;
    for (int frame = 0; frame < 120; ++frame) {
        engine.Frame(1.0f / 60.0f);
    }
    EXPECT_EQ(count.Count(), 0u);
}

TEST(InlineFunctionTest, BigClosuresMoveToTheHeapSmallOnesStayInside) {
    // Two ints fit in the 16 bytes of inline storage; the 64-byte array further down does not.
    InlineFunction<int(), 16> small([a = 1, b = 2] { return a + b; });
    EXPECT_FALSE(small.OnHeap());
    EXPECT_EQ(small(), 3);
    struct Big {
        char bytes[64] = {};
    };
    testsupport::CountAllocations count;  // also shows that this binary's allocation counter works
    InlineFunction<int(), 16> big([b = Big{}] { return static_cast<int>(sizeof(b.bytes)); });
    EXPECT_TRUE(big.OnHeap());
    EXPECT_EQ(count.Count(), 1u);
    InlineFunction<int(), 16> moved(std::move(big));
    // The move empties its source, and the closure is then called through the new owner.
    EXPECT_FALSE(static_cast<bool>(big));
    EXPECT_EQ(moved(), 64);
}

}  // namespace
}  // namespace tweentest
