#pragma once
// A curve of keys (time, value, tangents) evaluated as cubic Hermite segments, clamped at both
// ends. An infinite tangent makes the segment it touches a step that holds the left key's value.
// Content authors curves as settings fields (engine/assets reads them).

#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

inline bool operator==(const Keyframe& a, const Keyframe& b) {
    return a.time == b.time && a.value == b.value && a.inTangent == b.inTangent &&
           a.outTangent == b.outTangent;
}

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time; of several keys at one time only the first is kept.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Inserts in time order and returns the key's index, or -1 (nothing added) when a key
    // already sits at that time.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }
    void RemoveKey(int index);
    const std::vector<Keyframe>& Keys() const { return _keys; }
    int Length() const { return static_cast<int>(_keys.size()); }

    // 0 for an empty curve; the first key's value before it, the last key's after it.
    float Evaluate(float time) const;

    // A straight line through (t0, v0) and (t1, v1); a single key when t0 == t1.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat tangents at both ends: an S-shaped ease.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

private:
    std::vector<Keyframe> _keys;
};

}  // namespace engine
