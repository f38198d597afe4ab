/*
 * Tests Spline with shapes whose answers are known in closed form: a straight line of length 30
 * and a circle of radius 10. Evaluate takes a fraction of the length, EvaluateAtDistance a
 * distance along the curve, and Project goes the other way, from a point in space to the nearest
 * place on the curve. Tolerances are wider for the circle, which the spline only approximates.
 */
#include "engine/platform/spline/Spline.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265f;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

Spline Circle(float radius, int points) {
    std::vector<Vector3> ring;
    for (int i = 0; i < points; ++i) {
        // Starts at angle 0, so the first point is (radius, 0, 0). The last point stops one step
        // short of a full turn; the closed flag joins it to the first.
        const float a = 2.f * kPi * static_cast<float>(i) / static_cast<float>(points);
        ring.push_back({radius * std::cos(a), 0.f, radius * std::sin(a)});
    }
    return Spline(ring, true);
}

// Unevenly spaced points on a line: a centripetal spline stays on it, without overshoot.
Spline Line() {
    return Spline({{0, 0, 0}, {10, 0, 0}, {12, 0, 0}, {30, 0, 0}});
}

TEST(Spline, StraightLineHasItsLengthAndEvenSpeed) {
    const Spline line = Line();
    EXPECT_NEAR(line.Length(), 30.f, 1e-3f);
    // The line starts at x = 0, so distance and x are the same number. 11 falls in the short
    // stretch between 10 and 12, where uneven spacing would show up as uneven speed.
    for (float d : {0.f, 5.f, 11.f, 15.f, 29.f}) {
        ExpectNear(line.EvaluateAtDistance(d).position, {d, 0, 0}, 2e-3f);
        ExpectNear(line.EvaluateAtDistance(d).tangent, {1, 0, 0}, 1e-3f);
    }
    // Half of the length 30 is 15. A parameter counted in control points would instead give the
    // middle of the second segment, 11.
    ExpectNear(line.Evaluate(0.5f).position, {15, 0, 0}, 2e-3f);
}

TEST(Spline, ClosedCircleIsRoundAndAboutTwoPiR) {
    const Spline circle = Circle(10.f, 16);
    // The tolerance is one percent of the circumference, about 0.63.
    EXPECT_NEAR(circle.Length(), 2.f * kPi * 10.f, 0.01f * 2.f * kPi * 10.f);
    for (int i = 0; i < 50; ++i) {
        const Vector3 p = circle.Evaluate(static_cast<float>(i) / 50.f).position;
        EXPECT_NEAR(p.Magnitude(), 10.f, 0.05f) << "t " << i / 50.f;
        EXPECT_NEAR(p.y, 0.f, 1e-5f);
    }
    // Round the circle, the tangent is perpendicular to the radius.
    const SplineSample s = circle.Evaluate(0.3f);
    EXPECT_NEAR(Vector3::Dot(s.tangent, s.position.Normalized()), 0.f, 0.02f);
}

TEST(Spline, EndsAreTheFirstAndLastPoints) {
    const Spline line = Line();
    ExpectNear(line.Evaluate(0.f).position, {0, 0, 0}, 1e-5f);
    ExpectNear(line.Evaluate(1.f).position, {30, 0, 0}, 1e-4f);
    // Beyond the ends an open spline clamps.
    ExpectNear(line.Evaluate(-0.5f).position, {0, 0, 0}, 1e-5f);
    ExpectNear(line.Evaluate(1.5f).position, {30, 0, 0}, 1e-4f);
    // The returned t is clamped along with the position, so callers never get the 1.5 back.
    EXPECT_FLOAT_EQ(line.Evaluate(1.5f).t, 1.f);

    // A closed one comes back round.
    const Spline circle = Circle(10.f, 8);
    ExpectNear(circle.Evaluate(0.f).position, {10, 0, 0}, 1e-4f);
    ExpectNear(circle.Evaluate(1.f).position, {10, 0, 0}, 1e-4f);
    // A closed spline wraps t, so 1.25 is a full turn plus 0.25.
    ExpectNear(circle.Evaluate(1.25f).position, circle.Evaluate(0.25f).position, 1e-3f);
}

// t is the expected fraction of the line's length, and offset the straight distance from point to
// nearest.
struct ProjectCase {
    const char* name;
    Vector3 point;
    Vector3 nearest;
    float t;
    float offset;
};

class ProjectOntoLine : public ::testing::TestWithParam<ProjectCase> {};

TEST_P(ProjectOntoLine, FindsTheNearestPoint) {
    const ProjectCase c = GetParam();
    const SplineProjection p = Line().Project(c.point);
    ExpectNear(p.position, c.nearest, 2e-3f);
    EXPECT_NEAR(p.t, c.t, 1e-4f);
    // distance is measured along the curve, not from the point: t 0.2 on a length of 30 gives 6.
    EXPECT_NEAR(p.distance, c.t * 30.f, 3e-3f);
    EXPECT_NEAR(p.offset, c.offset, 2e-3f);
}

// Beside: from (6, 4, -3) to (6, 0, 0) is the root of 16 + 9, so 5, and t is 6 / 30 = 0.2. Points
// beyond an end project onto that end: (-5, 1, 0) is the root of 25 + 1 away.
INSTANTIATE_TEST_SUITE_P(Table, ProjectOntoLine,
                         ::testing::Values(ProjectCase{"OnTheCurve", {15, 0, 0}, {15, 0, 0}, 0.5f, 0},
                                           ProjectCase{"Beside", {6, 4, -3}, {6, 0, 0}, 0.2f, 5},
                                           ProjectCase{
                                               "BeforeTheStart", {-5, 1, 0}, {0, 0, 0}, 0.f, std::sqrt(26.f)},
                                           ProjectCase{"PastTheEnd", {40, 0, 0}, {30, 0, 0}, 1.f, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Spline, ProjectionRoundTripsThroughEvaluate) {
    const Spline circle = Circle(10.f, 16);
    for (float t : {0.05f, 0.3f, 0.62f, 0.9f}) {
        // The circle is centred on the origin, so scaling the position by 1.5 moves it outwards
        // from radius 10 to 15, hence the offset of 5 below.
        const SplineSample s = circle.Evaluate(t);
        const SplineProjection on = circle.Project(s.position);
        EXPECT_NEAR(on.t, t, 1e-4f);
        EXPECT_NEAR(on.offset, 0.f, 1e-3f);
        // Off the curve along the radius, the projection is the same point.
        const SplineProjection off = circle.Project(s.position * 1.5f);
        ExpectNear(off.position, s.position, 0.02f);
        EXPECT_NEAR(off.offset, 5.f, 0.05f);
    }
}

TEST(Spline, SampleRotationLooksAlongTheCurve) {
    const Spline line = Spline({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}});
    const SplineSample s = line.Evaluate(0.5f);
    ExpectNear(s.rotation * Vector3::Forward(), {0, 0, 1}, 1e-4f);
    ExpectNear(s.rotation * Vector3::Up(), {0, 1, 0}, 1e-4f);
}

TEST(Spline, DegenerateInputsGiveAPlaceNotACrash) {
    const Spline empty;
    EXPECT_FLOAT_EQ(empty.Length(), 0.f);
    // Zero tolerance: with no points the result must be exactly the origin.
    ExpectNear(empty.Evaluate(0.5f).position, {0, 0, 0}, 0.f);
    EXPECT_FLOAT_EQ(empty.Project({1, 2, 3}).t, 0.f);

    const Spline single({{1, 2, 3}, {1, 2, 3}});  // repeated points merge
    EXPECT_EQ(single.Points().size(), 1u);
    EXPECT_FLOAT_EQ(single.Length(), 0.f);
    ExpectNear(single.Evaluate(0.7f).position, {1, 2, 3}, 0.f);
    // With one point left there is no curve to search, and the offset is the plain distance, 8 - 3
    // = 5.
    EXPECT_FLOAT_EQ(single.Project({1, 2, 8}).offset, 5.f);

    const Spline line = Line();
    // NaN fails every ordered comparison, so a simple clamp could let it through; the expected
    // result is the start of the line.
    ExpectNear(line.EvaluateAtDistance(std::nanf("")).position, {0, 0, 0}, 1e-5f);
}

}  // namespace
}  // namespace engine
