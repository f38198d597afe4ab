#include "engine/math/Gradient.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

using nlohmann::json;

// Value of a channel at `time` over keys sorted by time; get(key) reads the channel.
template <class Key, class Get>
auto Sample(const std::vector<Key>& keys, float time, GradientMode mode, Get get) -> decltype(get(keys[0])) {
    if (time <= keys.front().time || keys.size() == 1 || time != time) {
        return get(keys.front());
    }
    if (time >= keys.back().time) {
        return get(keys.back());
    }
    // The first key at or after time.
    const auto right =
        std::lower_bound(keys.begin(), keys.end(), time, [](const Key& k, float t) { return k.time < t; });
    if (mode == GradientMode::Fixed || right->time == time) {
        return get(*right);
    }
    const Key& k0 = *(right - 1);
    const Key& k1 = *right;
    const float u = (time - k0.time) / (k1.time - k0.time);
    return get(k0) + (get(k1) - get(k0)) * u;
}

bool ReadTime(const json& k, const std::string& where, float& out, std::string& error) {
    const auto it = k.find("time");
    if (it == k.end() || !it->is_number()) {
        error = where + ": \"time\" must be a number";
        return false;
    }
    const double t = it->get<double>();
    if (!(t >= 0.0 && t <= 1.0)) {
        error = where + ": \"time\" must be within 0..1, got " + it->dump();
        return false;
    }
    out = static_cast<float>(t);
    return true;
}

bool ReadColor(const json& v, const std::string& where, Color& out, std::string& error) {
    if (v.is_string()) {
        const auto c = Color::FromName(v.get_ref<const std::string&>());
        if (!c) {
            error = where + ": \"color\" " + v.dump() + " is neither \"#RRGGBB\" nor a colour name";
            return false;
        }
        out = *c;
        return true;
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        float ch[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) {
                error = where + ": \"color\" components must be numbers, got " + v.dump();
                return false;
            }
            ch[i] = v[i].get<float>();
        }
        out = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    error = where + ": \"color\" must be [r,g,b] or \"#RRGGBB\", got " + v.dump();
    return false;
}

void AppendNumber(std::string& s, float v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::isfinite(v) ? v : 0.0f);
    s.append(buf, r.ptr);
}

}  // namespace

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    _colorKeys = std::move(colorKeys);
    _alphaKeys = std::move(alphaKeys);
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

bool Gradient::FromJson(std::string_view text, Gradient& out, std::string& error) {
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        error = std::string("Gradient: invalid JSON: ") + e.what();
        return false;
    }
    if (!root.is_object()) {
        error = "Gradient: expected an object with \"colorKeys\" and \"alphaKeys\", got " +
                std::string(root.type_name());
        return false;
    }
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
    if (const auto it = root.find("colorKeys"); it != root.end()) {
        if (!it->is_array()) {
            error = "Gradient: \"colorKeys\" must be an array";
            return false;
        }
        for (size_t i = 0; i < it->size(); ++i) {
            const json& k = (*it)[i];
            const std::string where = "Gradient: colorKeys[" + std::to_string(i) + "]";
            GradientColorKey key;
            if (!k.is_object() || !k.contains("color")) {
                error = where + ": expected {\"color\":..., \"time\":...}";
                return false;
            }
            if (!ReadColor(k["color"], where, key.color, error) || !ReadTime(k, where, key.time, error)) {
                return false;
            }
            key.color.a = 1.0f;
            colorKeys.push_back(key);
        }
    }
    if (const auto it = root.find("alphaKeys"); it != root.end()) {
        if (!it->is_array()) {
            error = "Gradient: \"alphaKeys\" must be an array";
            return false;
        }
        for (size_t i = 0; i < it->size(); ++i) {
            const json& k = (*it)[i];
            const std::string where = "Gradient: alphaKeys[" + std::to_string(i) + "]";
            GradientAlphaKey key;
            if (!k.is_object() || !k.contains("alpha") || !k["alpha"].is_number()) {
                error = where + ": expected {\"alpha\":<number>, \"time\":...}";
                return false;
            }
            key.alpha = k["alpha"].get<float>();
            if (!ReadTime(k, where, key.time, error)) {
                return false;
            }
            alphaKeys.push_back(key);
        }
    }
    GradientMode mode = GradientMode::Blend;
    if (const auto it = root.find("mode"); it != root.end()) {
        if (*it == "Blend") {
            mode = GradientMode::Blend;
        } else if (*it == "Fixed") {
            mode = GradientMode::Fixed;
        } else {
            error = "Gradient: \"mode\" must be \"Blend\" or \"Fixed\", got " + it->dump();
            return false;
        }
    }
    out.SetKeys(std::move(colorKeys), std::move(alphaKeys));
    out.SetMode(mode);
    return true;
}

std::string Gradient::ToJson() const {
    std::string s = "{\"colorKeys\":[";
    for (size_t i = 0; i < _colorKeys.size(); ++i) {
        if (i > 0) {
            s += ',';
        }
        s += "{\"color\":[";
        AppendNumber(s, _colorKeys[i].color.r);
        s += ',';
        AppendNumber(s, _colorKeys[i].color.g);
        s += ',';
        AppendNumber(s, _colorKeys[i].color.b);
        s += "],\"time\":";
        AppendNumber(s, _colorKeys[i].time);
        s += '}';
    }
    s += "],\"alphaKeys\":[";
    for (size_t i = 0; i < _alphaKeys.size(); ++i) {
        if (i > 0) {
            s += ',';
        }
        s += "{\"alpha\":";
        AppendNumber(s, _alphaKeys[i].alpha);
        s += ",\"time\":";
        AppendNumber(s, _alphaKeys[i].time);
        s += '}';
    }
    s += "],\"mode\":";
    s += _mode == GradientMode::Fixed ? "\"Fixed\"" : "\"Blend\"";
    s += '}';
    return s;
}

}  // namespace engine
