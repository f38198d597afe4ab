/*
 * Checks that a gradient blends its colour keys and alpha keys as two independent tracks, holds
 * the end values outside the key range, and steps rather than blends in fixed mode.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/math/Gradient.h"
#include "tests/engine/math/MathPrint.h"

namespace engine {
namespace {

using mathtest::ColorNear;

Gradient RedToBlueFading() {
    Gradient g;
    // Colour keys are passed latest first, so the expected values hold only if evaluation goes by
    // key time and not list order.
    g.SetKeys({{Color::Blue(), 1.0f}, {Color::Red(), 0.0f}}, {{1.0f, 0.0f}, {0.0f, 0.5f}});
    return g;
}

TEST(Gradient, DefaultIsOpaqueWhite) {
    EXPECT_EQ(Gradient().Evaluate(0.3f), Color::White());
}

TEST(Gradient, BlendsColourAndAlphaSeparately) {
    const Gradient g = RedToBlueFading();
    EXPECT_THAT(g.Evaluate(0.5f), ColorNear(Color(0.5f, 0, 0.5f, 0), 1e-6f));
    // Colour is a quarter of the way to blue, while alpha is already halfway to its zero key at
    // 0.5.
    EXPECT_THAT(g.Evaluate(0.25f), ColorNear(Color(0.75f, 0, 0.25f, 0.5f), 1e-6f));
    EXPECT_EQ(g.Evaluate(-1.0f), Color(1, 0, 0, 1));
    EXPECT_EQ(g.Evaluate(2.0f), Color(0, 0, 1, 0));
}

TEST(Gradient, FixedModeHoldsEachKeyUpToItsTime) {
    Gradient g;
    g.SetKeys({{Color::Red(), 0.25f}, {Color::Green(), 0.5f}, {Color::Blue(), 1.0f}}, {});
    g.SetMode(GradientMode::Fixed);
    EXPECT_EQ(g.Evaluate(0.1f), Color::Red());
    EXPECT_EQ(g.Evaluate(0.25f), Color::Red());
    EXPECT_EQ(g.Evaluate(0.26f), Color::Green());
    EXPECT_EQ(g.Evaluate(0.5f), Color::Green());
    EXPECT_EQ(g.Evaluate(0.75f), Color::Blue());
}

}  // namespace
}  // namespace engine
