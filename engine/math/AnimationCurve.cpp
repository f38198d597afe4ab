#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

using nlohmann::json;

bool TimeBefore(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

// Reads a float field; tangents may also be the strings "Infinity" / "-Infinity".
bool ReadNumber(const json& obj, const char* field, bool required, bool allowInfinity, float& out,
                const std::string& where, std::string& error) {
    const auto it = obj.find(field);
    if (it == obj.end()) {
        if (required) {
            error = where + ": missing \"" + field + "\"";
            return false;
        }
        return true;
    }
    if (it->is_number()) {
        const double d = it->get<double>();
        if (std::fabs(d) > std::numeric_limits<float>::max()) {
            error = where + ": \"" + field + "\" is out of float range: " + it->dump();
            return false;
        }
        out = static_cast<float>(d);
        return true;
    }
    if (allowInfinity && it->is_string()) {
        const std::string& s = it->get_ref<const std::string&>();
        if (s == "Infinity" || s == "-Infinity") {
            out = s[0] == '-' ? -std::numeric_limits<float>::infinity()
                              : std::numeric_limits<float>::infinity();
            return true;
        }
    }
    error = where + ": \"" + field + "\" must be a number" +
            (allowInfinity ? " or \"Infinity\"/\"-Infinity\"" : "") + ", got " + it->dump();
    return false;
}

void AppendNumber(std::string& s, float v) {
    if (std::isinf(v)) {
        s += v > 0 ? "\"Infinity\"" : "\"-Infinity\"";
        return;
    }
    if (std::isnan(v)) {
        s += "0";
        return;
    }
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    s.append(buf, r.ptr);
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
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
    const Keyframe& k0 = *(right - 1);
    const Keyframe& k1 = *right;
    const float dt = k1.time - k0.time;
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) {
        return k0.value;
    }
    const float u = (time - k0.time) / dt;
    const float u2 = u * u;
    const float u3 = u2 * u;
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

bool AnimationCurve::FromJson(std::string_view text, AnimationCurve& out, std::string& error) {
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        error = std::string("AnimationCurve: invalid JSON: ") + e.what();
        return false;
    }
    if (!root.is_object()) {
        error = "AnimationCurve: expected an object with \"keys\", got " + std::string(root.type_name());
        return false;
    }
    const auto keysIt = root.find("keys");
    if (keysIt == root.end() || !keysIt->is_array()) {
        error = "AnimationCurve: \"keys\" must be an array";
        return false;
    }
    std::vector<Keyframe> keys;
    keys.reserve(keysIt->size());
    for (size_t i = 0; i < keysIt->size(); ++i) {
        const json& k = (*keysIt)[i];
        const std::string where = "AnimationCurve: keys[" + std::to_string(i) + "]";
        if (!k.is_object()) {
            error = where + ": expected an object, got " + k.dump();
            return false;
        }
        Keyframe key;
        if (!ReadNumber(k, "time", true, false, key.time, where, error) ||
            !ReadNumber(k, "value", true, false, key.value, where, error) ||
            !ReadNumber(k, "inTangent", false, true, key.inTangent, where, error) ||
            !ReadNumber(k, "outTangent", false, true, key.outTangent, where, error)) {
            return false;
        }
        if (!std::isfinite(key.time) || !std::isfinite(key.value)) {
            error = where + ": time and value must be finite";
            return false;
        }
        for (size_t j = 0; j < keys.size(); ++j) {
            if (keys[j].time == key.time) {
                error = where + ": time " + k["time"].dump() + " repeats keys[" + std::to_string(j) + "]";
                return false;
            }
        }
        keys.push_back(key);
    }
    out = AnimationCurve(std::move(keys));
    return true;
}

std::string AnimationCurve::ToJson() const {
    std::string s = "{\"keys\":[";
    for (size_t i = 0; i < _keys.size(); ++i) {
        const Keyframe& k = _keys[i];
        if (i > 0) {
            s += ',';
        }
        s += "{\"time\":";
        AppendNumber(s, k.time);
        s += ",\"value\":";
        AppendNumber(s, k.value);
        s += ",\"inTangent\":";
        AppendNumber(s, k.inTangent);
        s += ",\"outTangent\":";
        AppendNumber(s, k.outTangent);
        s += '}';
    }
    s += "]}";
    return s;
}

}  // namespace engine
