#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/math/Gradient.h"
#include "tests/engine/math/MathPrint.h"

namespace engine {
namespace {

using mathtest::ColorNear;
using ::testing::HasSubstr;

Gradient RedToBlueFading() {
    Gradient g;
    g.SetKeys({{Color::Blue(), 1.0f}, {Color::Red(), 0.0f}}, {{1.0f, 0.0f}, {0.0f, 0.5f}});
    return g;
}

TEST(Gradient, DefaultIsOpaqueWhite) {
    EXPECT_EQ(Gradient().Evaluate(0.3f), Color::White());
}

TEST(Gradient, BlendsColourAndAlphaSeparately) {
    const Gradient g = RedToBlueFading();
    EXPECT_THAT(g.Evaluate(0.5f), ColorNear(Color(0.5f, 0, 0.5f, 0), 1e-6f));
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

TEST(GradientJson, ReadsHexAndArrayColoursAndMode) {
    Gradient g;
    std::string error;
    ASSERT_TRUE(Gradient::FromJson(R"({"colorKeys":[{"color":"#FF0000","time":0},{"color":[0,0,1],"time":1}],
        "alphaKeys":[{"alpha":0.5,"time":0}],"mode":"Fixed"})",
                                   g, error))
        << error;
    EXPECT_EQ(g.Mode(), GradientMode::Fixed);
    EXPECT_EQ(g.Evaluate(0.0f), Color(1, 0, 0, 0.5f));
    EXPECT_EQ(g.Evaluate(0.5f), Color(0, 0, 1, 0.5f));
}

TEST(GradientJson, RoundTrips) {
    const Gradient original = RedToBlueFading();
    Gradient parsed;
    std::string error;
    ASSERT_TRUE(Gradient::FromJson(original.ToJson(), parsed, error)) << error;
    for (float t : {0.0f, 0.3f, 0.5f, 0.8f, 1.0f}) {
        EXPECT_EQ(parsed.Evaluate(t), original.Evaluate(t)) << t;
    }
}

TEST(GradientJson, NamesTheBadField) {
    Gradient g;
    std::string error;
    EXPECT_FALSE(Gradient::FromJson(R"({"colorKeys":[{"color":"#XYZ","time":0}]})", g, error));
    EXPECT_THAT(error, HasSubstr("colorKeys[0]"));
    EXPECT_FALSE(Gradient::FromJson(R"({"alphaKeys":[{"alpha":1,"time":1.5}]})", g, error));
    EXPECT_THAT(error, HasSubstr("alphaKeys[0]: \"time\" must be within 0..1"));
    EXPECT_FALSE(Gradient::FromJson(R"({"mode":"Smooth"})", g, error));
    EXPECT_THAT(error, HasSubstr("\"mode\" must be \"Blend\" or \"Fixed\""));
    EXPECT_FALSE(Gradient::FromJson("{", g, error));
    EXPECT_THAT(error, HasSubstr("invalid JSON"));
    EXPECT_EQ(g.Evaluate(0.5f), Color::White());
}

}  // namespace
}  // namespace engine
