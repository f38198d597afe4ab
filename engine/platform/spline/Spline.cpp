/*
 * Builds a smooth curve through a list of points and answers questions about it by distance
 * travelled. The constructor drops repeated neighbours, then BuildSegments() fits one cubic to
 * each gap and BuildTable() measures them, in that order, since the table samples the segments. A
 * parameter is a segment's index plus a fraction 0..1 within it; the table converts between that
 * and distance, because equal steps of parameter are not equal steps along the curve. Evaluation
 * goes from distance to parameter to point, while Project() goes from a point in space to
 * parameter to distance.
 */
#include "engine/platform/spline/Spline.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Centripetal parameterisation: knot spacing grows with the square root of the chord length.
float KnotInterval(Vector3 a, Vector3 b) {
    // A distance of 4 gives 2. Points that all but coincide give 1, so that the tangent formulas
    // do not divide by zero.
    const float d = std::sqrt(Vector3::Distance(a, b));
    return d > 1e-4f ? d : 1.f;
}

// Returns the squared distance from p to the segment a-b, and in `along` the nearest point's
// fraction of the way. For a = (0,0,0), b = (4,0,0) and p = (1,3,0), along is 4 / 16 = 0.25 and
// the result is 9.
float DistanceToChord(Vector3 p, Vector3 a, Vector3 b, float& along) {
    const Vector3 ab = b - a;
    const float lengthSq = ab.SqrMagnitude();
    along = lengthSq > 0.f ? std::clamp(Vector3::Dot(p - a, ab) / lengthSq, 0.f, 1.f) : 0.f;
    return (a + ab * along - p).SqrMagnitude();
}

}  // namespace

Spline::Spline(std::vector<Vector3> points, bool closed, Vector3 up) : _closed(closed) {
    _up = up.SqrMagnitude() > 1e-12f ? up.Normalized() : Vector3::Up();
    // Two points at one place would make a segment with no length and no direction.
    for (const Vector3& p : points) {
        if (_points.empty() || Vector3::Distance(_points.back(), p) > 1e-6f) {
            _points.push_back(p);
        }
    }
    if (_closed && _points.size() > 1 && Vector3::Distance(_points.front(), _points.back()) <= 1e-6f) {
        _points.pop_back();
    }
    BuildSegments();
    BuildTable();
}

void Spline::BuildSegments() {
    const size_t n = _points.size();
    if (n < 2) {
        return;
    }
    // Four points make four segments when closed, three when open.
    const size_t count = _closed ? n : n - 1;
    _segments.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        Vector3 p0, p1 = _points[i], p2, p3;
        if (_closed) {
            p0 = _points[(i + n - 1) % n];
            p2 = _points[(i + 1) % n];
            p3 = _points[(i + 2) % n];
        } else {
            // Mirrored neighbours at the ends keep the end tangents pointing along the first and
            // last chords.
            p0 = i > 0 ? _points[i - 1] : _points[0] * 2.f - _points[1];
            p2 = _points[i + 1];
            p3 = i + 2 < n ? _points[i + 2] : _points[n - 1] * 2.f - _points[n - 2];
        }
        const float dt0 = KnotInterval(p0, p1);
        const float dt1 = KnotInterval(p1, p2);
        const float dt2 = KnotInterval(p2, p3);
        // Tangents at p1 and p2, per knot unit. For the first segment of an open curve running
        // from 0 to 4 on one axis, p0 is mirrored to -4 and dt0 and dt1 are 2: m1 = 4/2 - 8/4 +
        // 4/2 = 2, which times dt1 below is 4, the chord itself.
        Vector3 m1 = (p1 - p0) / dt0 - (p2 - p0) / (dt0 + dt1) + (p2 - p1) / dt1;
        Vector3 m2 = (p2 - p1) / dt1 - (p3 - p1) / (dt1 + dt2) + (p3 - p2) / dt2;
        m1 = m1 * dt1;
        m2 = m2 * dt1;
        Segment s;
        // Cubic coefficients, highest power first: u = 0 gives d = p1, and at u = 1 the four add
        // up to p2, so neighbouring segments meet at the points.
        s.a = p1 * 2.f - p2 * 2.f + m1 + m2;
        s.b = p1 * -3.f + p2 * 3.f - m1 * 2.f - m2;
        s.c = m1;
        s.d = p1;
        _segments.push_back(s);
    }
}

void Spline::BuildTable() {
    _length = 0.f;
    if (_segments.empty()) {
        return;
    }
    _table.reserve(_segments.size() * kSamplesPerSegment + 1);
    _table.push_back({0.f, 0.f});
    Vector3 previous = _segments[0].At(0.f);
    // Summed in double so that many small steps do not pile up float rounding. Straight chords are
    // added, so a bend measures slightly short.
    double length = 0.0;
    for (size_t s = 0; s < _segments.size(); ++s) {
        for (int k = 1; k <= kSamplesPerSegment; ++k) {
            const float u = static_cast<float>(k) / kSamplesPerSegment;
            const Vector3 p = _segments[s].At(u);
            length += Vector3::Distance(previous, p);
            previous = p;
            _table.push_back({static_cast<float>(s) + u, static_cast<float>(length)});
        }
    }
    _length = static_cast<float>(length);
}

Vector3 Spline::PositionAt(float parameter) const {
    const float max = static_cast<float>(_segments.size());
    parameter = std::clamp(parameter, 0.f, max);
    // The end parameter belongs to the last segment: with two segments, 2 becomes segment 1 at
    // 1.0. At least one segment must exist, or size() - 1 wraps around; EvaluateAtDistance() and
    // Project() check that first.
    const size_t index = std::min(static_cast<size_t>(parameter), _segments.size() - 1);
    return _segments[index].At(parameter - static_cast<float>(index));
}

Vector3 Spline::DerivativeAt(float parameter) const {
    const float max = static_cast<float>(_segments.size());
    parameter = std::clamp(parameter, 0.f, max);
    const size_t index = std::min(static_cast<size_t>(parameter), _segments.size() - 1);
    return _segments[index].Derivative(parameter - static_cast<float>(index));
}

// Finds the first table entry at or past the distance and interpolates from the one before it.
// Between parameter 0.5 at distance 2 and 0.75 at distance 4, a distance of 3 gives f = 0.5 and
// parameter 0.625.
float Spline::DistanceToParameter(float distance) const {
    auto it = std::lower_bound(_table.begin(), _table.end(), distance,
                               [](const TableEntry& e, float d) { return e.distance < d; });
    if (it == _table.begin()) {
        return 0.f;
    }
    if (it == _table.end()) {
        return _table.back().parameter;
    }
    const TableEntry& hi = *it;
    const TableEntry& lo = *(it - 1);
    const float span = hi.distance - lo.distance;
    const float f = span > 0.f ? (distance - lo.distance) / span : 0.f;
    return lo.parameter + (hi.parameter - lo.parameter) * f;
}

float Spline::ParameterToDistance(float parameter) const {
    // Entries lie 1 / kSamplesPerSegment apart in parameter, so the index follows by
    // multiplication, without a search. Stopping at size() - 2 leaves an entry above to
    // interpolate toward, even at the very end, where f is 1.
    const float scaled =
        std::clamp(parameter, 0.f, static_cast<float>(_segments.size())) * kSamplesPerSegment;
    const size_t index = std::min(static_cast<size_t>(scaled), _table.size() - 2);
    const float f = scaled - static_cast<float>(index);
    return _table[index].distance + (_table[index + 1].distance - _table[index].distance) * f;
}

float Spline::WrapOrClampDistance(float distance) const {
    if (!std::isfinite(distance)) {
        distance = 0.f;
    }
    if (_closed && _length > 0.f) {
        // fmod keeps the sign, hence the correction: with length 10, 23 becomes 3 and -3 becomes
        // 7.
        distance = std::fmod(distance, _length);
        return distance < 0.f ? distance + _length : distance;
    }
    return std::clamp(distance, 0.f, _length);
}

SplineSample Spline::SampleAt(float parameter, float distance) const {
    SplineSample sample;
    sample.position = PositionAt(parameter);
    sample.distance = distance;
    sample.t = _length > 0.f ? distance / _length : 0.f;
    Vector3 direction = DerivativeAt(parameter);
    if (direction.SqrMagnitude() < 1e-12f) {
        // A standstill of the curve's parameter: look at where the curve goes next instead.
        const float step = 1.f / kSamplesPerSegment;
        const float max = static_cast<float>(_segments.size());
        direction = PositionAt(std::min(parameter + step, max)) - PositionAt(std::max(parameter - step, 0.f));
    }
    if (direction.SqrMagnitude() > 1e-12f) {
        sample.tangent = direction.Normalized();
    }
    sample.rotation = Quaternion::LookRotation(sample.tangent, _up);
    return sample;
}

SplineSample Spline::EvaluateAtDistance(float distance) const {
    if (_segments.empty()) {
        SplineSample sample;
        if (!_points.empty()) {
            sample.position = _points[0];
        }
        sample.rotation = Quaternion::LookRotation(sample.tangent, _up);
        return sample;
    }
    distance = WrapOrClampDistance(distance);
    return SampleAt(DistanceToParameter(distance), distance);
}

SplineSample Spline::Evaluate(float t) const {
    if (_closed && t == 1.f) {
        // The end of a closed curve is its start, but t = 1 should still read as "all the way".
        SplineSample sample = EvaluateAtDistance(0.f);
        sample.t = 1.f;
        sample.distance = _length;
        return sample;
    }
    // Outside 0..1 a closed curve wraps, so 1.25 lands a quarter of the way round, while an open
    // one stops at its end.
    return EvaluateAtDistance(t * _length);
}

SplineProjection Spline::Project(Vector3 point) const {
    SplineProjection result;
    if (_segments.empty()) {
        result.position = _points.empty() ? Vector3::Zero() : _points[0];
        result.offset = Vector3::Distance(point, result.position);
        return result;
    }
    // The nearest chord of the table, then a golden-section search of the curve around it.
    size_t best = 0;
    float bestAlong = 0.f;
    float bestSq = std::numeric_limits<float>::infinity();
    Vector3 previous = PositionAt(_table[0].parameter);
    for (size_t i = 1; i < _table.size(); ++i) {
        const Vector3 current = PositionAt(_table[i].parameter);
        float along = 0.f;
        const float sq = DistanceToChord(point, previous, current, along);
        if (sq < bestSq) {
            bestSq = sq;
            best = i - 1;
            bestAlong = along;
        }
        previous = current;
    }
    const float step = 1.f / kSamplesPerSegment;
    const float max = static_cast<float>(_segments.size());
    // One step wider than the best chord on either side, because the curve's nearest point can lie
    // just past the chord's ends.
    float lo = std::max(_table[best].parameter - step, 0.f);
    float hi = std::min(_table[best + 1].parameter + step, max);
    auto cost = [&](float p) { return (PositionAt(p) - point).SqrMagnitude(); };
    constexpr float kGolden = 0.6180339887f;
    float x1 = hi - kGolden * (hi - lo);
    float x2 = lo + kGolden * (hi - lo);
    float f1 = cost(x1);
    float f2 = cost(x2);
    // Each round keeps about 0.618 of the bracket and one of the two probes, so it costs one new
    // evaluation. From parameter 1 upward, neighbouring floats are more than 1e-7 apart, so the
    // limit of 40 rounds is what surely ends the loop.
    for (int i = 0; i < 40 && hi - lo > 1e-7f; ++i) {
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kGolden * (hi - lo);
            f1 = cost(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kGolden * (hi - lo);
            f2 = cost(x2);
        }
    }
    float parameter = 0.5f * (lo + hi);
    // The search cannot reach the bracket's ends exactly; the chord estimate can (curve ends).
    const float chordParameter = _table[best].parameter + bestAlong * step;
    if (cost(chordParameter) < cost(parameter)) {
        parameter = chordParameter;
    }
    result.position = PositionAt(parameter);
    result.distance = ParameterToDistance(parameter);
    result.t = _length > 0.f ? result.distance / _length : 0.f;
    result.offset = Vector3::Distance(point, result.position);
    return result;
}

}  // namespace engine
