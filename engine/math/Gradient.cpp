/*
 * Evaluates a colour at a given time from two independent key lists. SetKeys sorts both, and the
 * binary search in Sample depends on that order; Evaluate then runs Sample once per channel, under
 * the current mode.
 */
#include "engine/math/Gradient.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Value of a channel at `time` over keys sorted by time; get(key) reads the channel.
template <class Key, class Get>
auto Sample(const std::vector<Key>& keys, float time, GradientMode mode, Get get) -> decltype(get(keys[0])) {
    // keys must not be empty. NaN is caught here because the search would return the first key for
    // it, and right - 1 would then step before the start.
    if (time <= keys.front().time || keys.size() == 1 || time != time) {
        return get(keys.front());
    }
    if (time >= keys.back().time) {
        return get(keys.back());
    }
    // The first key at or after time.
    const auto right =
        std::lower_bound(keys.begin(), keys.end(), time, [](const Key& k, float t) { return k.time < t; });
    // An exact hit returns early, so below k0.time < time < k1.time and the divisor is above 0.
    // For keys at 0.2 and 0.6, time 0.3 gives u = 0.25.
    if (mode == GradientMode::Fixed || right->time == time) {
        return get(*right);
    }
    const Key& k0 = *(right - 1);
    const Key& k1 = *right;
    const float u = (time - k0.time) / (k1.time - k0.time);
    return get(k0) + (get(k1) - get(k0)) * u;
}

}  // namespace

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    _colorKeys = std::move(colorKeys);
    _alphaKeys = std::move(alphaKeys);
    // Keys sharing a time keep their given order, which makes a hard step: blending runs up to the
    // first of them and continues from the last.
    std::stable_sort(_colorKeys.begin(), _colorKeys.end(),
                     [](const GradientColorKey& a, const GradientColorKey& b) { return a.time < b.time; });
    std::stable_sort(_alphaKeys.begin(), _alphaKeys.end(),
                     [](const GradientAlphaKey& a, const GradientAlphaKey& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float time) const {
    Color c = Color::White();
    if (!_colorKeys.empty()) {
        c.r = Sample(_colorKeys, time, _mode, [](const GradientColorKey& k) { return k.color.r; });
        c.g = Sample(_colorKeys, time, _mode, [](const GradientColorKey& k) { return k.color.g; });
        c.b = Sample(_colorKeys, time, _mode, [](const GradientColorKey& k) { return k.color.b; });
    }
    c.a = _alphaKeys.empty()
              ? 1.0f
              : Sample(_alphaKeys, time, _mode, [](const GradientAlphaKey& k) { return k.alpha; });
    return c;
}

}  // namespace engine
