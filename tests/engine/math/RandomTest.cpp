/*
 * Checks the seeded generator, the range helpers built on it, the geometric samplers and the
 * replaceable default instance. Statistical tests draw many values from a fixed seed, so their
 * outcome repeats from run to run. Where an exact endpoint matters, a scripted IRandom supplies
 * the raw Value() results instead and the inherited Range() turns them into output.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/math/Random.h"

namespace engine {
namespace {

// Plays back a script of Value() results.
class ScriptedRandom final : public IRandom {
public:
    explicit ScriptedRandom(std::vector<float> values) : _values(std::move(values)) {}
    void InitState(uint32_t) override {}
    // Steps through the script and wraps at its end, so {0, 1} yields 0, 1, 0, 1. The script must
    // not be empty, because the index is taken modulo its size.
    float Value() override { return _values[_next++ % _values.size()]; }

private:
    std::vector<float> _values;
    size_t _next = 0;
};

TEST(Random, SameSeedSameSequence) {
    Random a(12345);
    Random b(12345);
    Random c(12346);
    int differences = 0;
    for (int i = 0; i < 100; ++i) {
        const float va = a.Value();
        ASSERT_EQ(va, b.Value());
        differences += va != c.Value();
    }
    // Neighbouring seeds may agree by chance on a few draws, so up to 9 equal values out of 100
    // are tolerated.
    EXPECT_GT(differences, 90);
    // Both generators have already advanced 100 draws; reseeding must discard that state
    // completely.
    a.InitState(7);
    b.InitState(7);
    EXPECT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));
}

TEST(Random, SequenceIsPinnedAcrossMachines) {
    // Golden values: a change here changes every seeded run (replays, tests).
    Random r(42);
    // A braced list evaluates left to right, so these are the first three draws in order.
    const uint32_t expected[] = {r.NextUInt(), r.NextUInt(), r.NextUInt()};
    Random again(42);
    for (uint32_t e : expected) {
        EXPECT_EQ(again.NextUInt(), e);
    }
    Random golden(1);
    EXPECT_EQ(golden.NextUInt(), 3109168290u);
    EXPECT_EQ(golden.NextUInt(), 3914253911u);
}

TEST(Random, IntRangeExcludesTheTopAndCoversTheRest) {
    Random r(3);
    std::set<int> seen;
    for (int i = 0; i < 10000; ++i) {
        const int v = r.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(r.Range(5, 5), 5);
    // An empty or reversed int range returns its first argument.
    EXPECT_EQ(r.Range(5, 1), 5);
    for (int i = 0; i < 1000; ++i) {
        // The width of this range is 2^32 - 1, which does not fit in an int.
        const int v = r.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

TEST(Random, FloatRangeStaysInsideBothEnds) {
    Random r(9);
    float lo = 1.0f;
    float hi = 0.0f;
    double sum = 0;
    for (int i = 0; i < 100000; ++i) {
        const float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        sum += v;
        const float w = r.Range(-3.0f, -1.0f);
        ASSERT_GE(w, -3.0f);
        ASSERT_LE(w, -1.0f);
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_NEAR(sum / 100000, 0.5, 0.01);
}

TEST(Random, RangeReachesBothEndsExactly) {
    // Each Range() call uses up one scripted value, so calls come in pairs: the first gets 0, the
    // second gets 1.
    ScriptedRandom r({0.0f, 1.0f});
    EXPECT_EQ(r.Range(0.1f, 0.7f), 0.1f);
    EXPECT_EQ(r.Range(0.1f, 0.7f), 0.7f);
    // Value() == 1 must not produce the excluded top of an int range.
    EXPECT_EQ(r.Range(0, 10), 0);
    // Plain scaling would give 0 + 1 * 10 = 10, so the result has to be held at 9.
    EXPECT_EQ(r.Range(0, 10), 9);
    // Reversed float bounds still stay between them.
    EXPECT_EQ(r.Range(5.0f, 1.0f), 5.0f);
    EXPECT_EQ(r.Range(5.0f, 1.0f), 1.0f);
}

TEST(Random, GeometricSamplesHaveTheirShape) {
    Random r(11);
    for (int i = 0; i < 2000; ++i) {
        ASSERT_LE(r.InsideUnitSphere().SqrMagnitude(), 1.0f);
        ASSERT_LE(r.InsideUnitCircle().SqrMagnitude(), 1.0f);
        ASSERT_NEAR(r.OnUnitSphere().Magnitude(), 1.0f, 1e-5f);
    }
}

TEST(Random, DefaultCanBeReplacedAndRestored) {
    ScriptedRandom fake({0.25f});
    // Taken before the swap, so the last check can compare addresses and prove that the same
    // instance returned.
    IRandom& builtIn = DefaultRandom();
    SetDefaultRandom(&fake);
    EXPECT_EQ(&DefaultRandom(), &fake);
    EXPECT_EQ(DefaultRandom().Value(), 0.25f);
    // Null brings back the built-in generator. It must happen before fake goes out of scope, since
    // the default refers to that local object.
    SetDefaultRandom(nullptr);
    EXPECT_EQ(&DefaultRandom(), &builtIn);
}

}  // namespace
}  // namespace engine
