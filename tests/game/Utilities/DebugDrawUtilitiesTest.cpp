/*
 * Checks the line segments that the debug shapes are broken into. The fixture installs a line
 * drawer that stores each start and end instead of drawing them, so a test draws one shape and
 * then measures what was stored.
 */
#include "game/Scripts/Utilities/DebugDrawUtilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using engine::Vector3;
using fendrel::DebugDrawUtilities;

namespace {

struct Segment {
    Vector3 start, end;
};

class DebugDrawFixture : public ::testing::Test {
protected:
    DebugDrawFixture() {
        DebugDrawUtilities::SetLineDrawer([this](Vector3 a, Vector3 b, engine::Color, float) {
            segments.push_back({a, b});
        });
    }
    // The installed lambda holds a pointer to this fixture, so it must be taken out here; a later
    // draw would write into a dead object.
    ~DebugDrawFixture() override { DebugDrawUtilities::SetLineDrawer(nullptr); }
    std::vector<Segment> segments;
};

TEST_F(DebugDrawFixture, ABoxHasTwelveEdgesOfItsSize) {
    DebugDrawUtilities::DrawBox({0, 0, 0}, {2, 4, 6}, engine::Color::White());
    ASSERT_EQ(segments.size(), 12u);
    float total = 0.0f;
    for (const Segment& s : segments) {
        total += Vector3::Distance(s.start, s.end);
    }
    EXPECT_FLOAT_EQ(total, 4 * (2.0f + 4.0f + 6.0f));
}

TEST_F(DebugDrawFixture, ACircleClosesAtItsRadiusAroundTheNormal) {
    // The normal has length 5, yet the points must lie 2 from the centre: its length must not
    // scale the circle.
    DebugDrawUtilities::DrawCircle({1, 2, 3}, {0, 0, 5}, 2.0f, engine::Color::White(), 8);
    ASSERT_EQ(segments.size(), 8u);
    for (const Segment& s : segments) {
        EXPECT_NEAR(Vector3::Distance(s.start, {1, 2, 3}), 2.0f, 1e-4f);
        EXPECT_NEAR(s.start.z, 3.0f, 1e-4f);  // in the plane across the normal
    }
    EXPECT_NEAR(Vector3::Distance(segments.back().end, segments.front().start), 0.0f, 1e-4f);
}

TEST_F(DebugDrawFixture, AnUpNormalStillFindsATangent) {
    DebugDrawUtilities::DrawWireSphere({}, 1.0f, engine::Color::White(), 4);
    ASSERT_EQ(segments.size(), 12u);
    for (const Segment& s : segments) {
        EXPECT_FALSE(std::isnan(s.start.x) || std::isnan(s.start.y) || std::isnan(s.start.z));
    }
}

}  // namespace
