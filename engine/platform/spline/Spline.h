#pragma once
// Spline: a smooth curve through a list of points (centripetal Catmull-Rom: it passes through every
// point, and unlike the uniform kind it makes no loops or cusps where points bunch up). Open splines
// start at the first point and end at the last; closed ones join the last point back to the first.
//
// Positions along the curve are measured by arc length: `distance` in world units from the start,
// or `t` = distance / Length() in 0..1, so equal steps of t are equal steps along the curve. An
// arc-length table (kSamplesPerSegment samples a segment) is built once, with the spline.
// t and distances outside the curve clamp to its ends (open) or wrap round (closed).
//
// A spline of one point is that point; of no points, the origin. Repeated consecutive points are
// merged. Samples carry the direction of travel and a rotation that looks along it with `up` as
// near as it can (world up unless the spline was given another).
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {

struct SplineSample {
    Vector3 position;
    Vector3 tangent = Vector3::Forward();  // unit direction of travel
    Quaternion rotation;                   // looks along tangent
    float t = 0;                           // 0..1 along the curve by length
    float distance = 0;                    // from the start, world units
};

struct SplineProjection {
    Vector3 position;  // the nearest point of the curve
    float t = 0;
    float distance = 0;  // along the curve to that point
    float offset = 0;    // from the projected point to the curve
};

class Spline {
public:
    static constexpr int kSamplesPerSegment = 64;

    Spline() = default;
    explicit Spline(std::vector<Vector3> points, bool closed = false, Vector3 up = Vector3::Up());

    const std::vector<Vector3>& Points() const { return _points; }
    bool Closed() const { return _closed; }
    float Length() const { return _length; }

    SplineSample Evaluate(float t) const;
    SplineSample EvaluateAtDistance(float distance) const;
    Vector3 Position(float t) const { return Evaluate(t).position; }
    Vector3 Tangent(float t) const { return Evaluate(t).tangent; }

    // The nearest point of the curve to `point`.
    SplineProjection Project(Vector3 point) const;

private:
    struct Segment {
        Vector3 a, b, c, d;  // a u^3 + b u^2 + c u + d for u in 0..1
        Vector3 At(float u) const { return ((a * u + b) * u + c) * u + d; }
        Vector3 Derivative(float u) const { return (a * (3.f * u) + b * 2.f) * u + c; }
    };
    struct TableEntry {
        float parameter;  // segment index + u
        float distance;
    };

    void BuildSegments();
    void BuildTable();
    float DistanceToParameter(float distance) const;
    float ParameterToDistance(float parameter) const;
    Vector3 PositionAt(float parameter) const;
    Vector3 DerivativeAt(float parameter) const;
    float WrapOrClampDistance(float distance) const;
    SplineSample SampleAt(float parameter, float distance) const;

    std::vector<Vector3> _points;
    std::vector<Segment> _segments;
    std::vector<TableEntry> _table;
    Vector3 _up = Vector3::Up();
    float _length = 0;
    bool _closed = false;
};

}  // namespace engine
