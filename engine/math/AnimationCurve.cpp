/*
 * Keeps keyframes sorted by time with no duplicates and interpolates between neighbours. The
 * constructor and AddKey both uphold that order, and Evaluate depends on it: its binary search
 * needs sorted keys, and distinct times keep the segment length it divides by above zero. The
 * static factories only build keys; the shape of their curves comes from the tangents Evaluate
 * reads.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

bool TimeBefore(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    // Stability makes the first-supplied key survive the unique pass below, which compares
    // neighbours only.
    std::stable_sort(_keys.begin(), _keys.end(), TimeBefore);
    _keys.erase(std::unique(_keys.begin(), _keys.end(),
                            [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; }),
                _keys.end());
}

int AnimationCurve::AddKey(Keyframe key) {
    const auto it = std::lower_bound(_keys.begin(), _keys.end(), key, TimeBefore);
    if (it != _keys.end() && it->time == key.time) {
        return -1;
    }
    // Taken before the insert, which can reallocate and invalidate the iterator.
    const auto index = it - _keys.begin();
    _keys.insert(it, key);
    return static_cast<int>(index);
}

void AnimationCurve::RemoveKey(int index) {
    if (index >= 0 && index < Length()) {
        _keys.erase(_keys.begin() + index);
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) {
        return 0.0f;
    }
    if (!(time > _keys.front().time)) {
        // Also catches NaN: a curve never yields NaN from a NaN time.
        return _keys.front().value;
    }
    if (time >= _keys.back().time) {
        return _keys.back().value;
    }
    // First key strictly after time; the one before it starts the segment.
    const auto right = std::upper_bound(_keys.begin(), _keys.end(), time,
                                        [](float t, const Keyframe& k) { return t < k.time; });
    // The two end checks above guarantee a key on each side of time, so both dereferences are
    // valid.
    const Keyframe& k0 = *(right - 1);
    const Keyframe& k1 = *right;
    const float dt = k1.time - k0.time;
    // Tested before the polynomial, where an infinite tangent would give infinity or NaN.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) {
        return k0.value;
    }
    const float u = (time - k0.time) / dt;
    const float u2 = u * u;
    const float u3 = u2 * u;
    // Tangents are slopes per unit of time; multiplying by dt converts them to slopes over u's
    // 0..1 range.
    const float m0 = k0.outTangent * dt;
    const float m1 = k1.inTangent * dt;
    const float h00 = 2.0f * u3 - 3.0f * u2 + 1.0f;
    const float h10 = u3 - 2.0f * u2 + u;
    const float h01 = -2.0f * u3 + 3.0f * u2;
    const float h11 = u3 - u2;
    return h00 * k0.value + h10 * m0 + h01 * k1.value + h11 * m1;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    if (t0 == t1) {
        return AnimationCurve({Keyframe{t0, v0, 0.0f, 0.0f}});
    }
    // From (0, 0) to (2, 10) the slope is 5; at time 1, u is 0.5 and m0 and m1 are 10, so Evaluate
    // sums 0 + 1.25 + 5 - 1.25 = 5.
    const float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({Keyframe{t0, v0, 0.0f, slope}, Keyframe{t1, v1, slope, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) {
        return AnimationCurve({Keyframe{t0, v0, 0.0f, 0.0f}});
    }
    return AnimationCurve({Keyframe{t0, v0, 0.0f, 0.0f}, Keyframe{t1, v1, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    if (t0 == t1) {
        return AnimationCurve({Keyframe{t0, value, 0.0f, 0.0f}});
    }
    return AnimationCurve({Keyframe{t0, value, 0.0f, 0.0f}, Keyframe{t1, value, 0.0f, 0.0f}});
}

}  // namespace engine
