#pragma once
// Linear RGBA colour with float channels (nominally 0..1, not clamped), plus the 8-bit form and
// the text forms UI markup uses: "#RRGGBB[AA]" and the rich-text colour names.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Mathf.h"

namespace engine {

struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;
};
constexpr bool operator==(Color32 p, Color32 q) {
    return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
}
constexpr bool operator!=(Color32 p, Color32 q) {
    return !(p == q);
}

struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    // The engine's yellow is a warm one (235/255 green, 4/255 blue), not pure #FFFF00.
    static constexpr Color Yellow() { return {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color Grey() { return Gray(); }
    static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }

    static constexpr Color LerpUnclamped(Color p, Color q, float t) {
        return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
    }
    static constexpr Color Lerp(Color p, Color q, float t) { return LerpUnclamped(p, q, Mathf::Clamp01(t)); }

    // Each channel clamped to 0..1, scaled to 255 and rounded.
    Color32 ToRGBA8() const { return {Channel8(r), Channel8(g), Channel8(b), Channel8(a)}; }
    static constexpr Color FromRGBA8(Color32 c) {
        return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
    }
    // Accepts "#RGB", "#RGBA", "#RRGGBB" and "#RRGGBBAA" (hex digits in either case).
    static std::optional<Color> FromHex(std::string_view text);
    // Rich-text colour names, case-insensitive: red, green, blue, white, black, yellow, orange,
    // purple, cyan/aqua, magenta/fuchsia, grey/gray, brown, darkblue, lightblue, lime, maroon,
    // navy, olive, silver, teal, clear. Also accepts anything FromHex accepts.
    static std::optional<Color> FromName(std::string_view name);
    // "RRGGBB" and "RRGGBBAA", upper case, no '#'.
    std::string ToHex() const;
    std::string ToHexRGBA() const;

    std::string ToString() const;

private:
    static uint8_t Channel8(float v) {
        return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(v) * 255.0f));
    }
};

constexpr Color operator+(Color p, Color q) {
    return {p.r + q.r, p.g + q.g, p.b + q.b, p.a + q.a};
}
constexpr Color operator-(Color p, Color q) {
    return {p.r - q.r, p.g - q.g, p.b - q.b, p.a - q.a};
}
constexpr Color operator*(Color p, Color q) {
    return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a};
}
// Scales alpha too.
constexpr Color operator*(Color p, float s) {
    return {p.r * s, p.g * s, p.b * s, p.a * s};
}
constexpr Color operator*(float s, Color p) {
    return p * s;
}
constexpr Color operator/(Color p, float s) {
    return {p.r / s, p.g / s, p.b / s, p.a / s};
}
constexpr bool operator==(Color p, Color q) {
    return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
}
constexpr bool operator!=(Color p, Color q) {
    return !(p == q);
}

}  // namespace engine
