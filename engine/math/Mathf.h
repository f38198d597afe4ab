#pragma once
// Scalar maths with the semantics game code was tuned against: single precision, Max/Min that
// let a NaN in the first argument lose, round half to even, float-to-int conversions that
// saturate instead of invoking undefined behaviour. Transcendentals are evaluated in double and
// rounded to float once, so the same inputs give the same floats on every machine with a
// correctly behaving libm.

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <type_traits>

namespace engine {

// Converts any arithmetic value to the integer type To: floating values truncate toward zero,
// NaN becomes 0 and anything outside To's range clamps to its nearest end. Integer values clamp.
template <class To, class From>
constexpr To SaturateCast(From value) {
    static_assert(std::is_integral_v<To> && std::is_arithmetic_v<From>);
    using Lim = std::numeric_limits<To>;
    if constexpr (std::is_floating_point_v<From>) {
        if (value != value) {
            return 0;
        }
        // Both bounds are powers of two (or zero), so they are exact in long double.
        const long double v = static_cast<long double>(value);
        if (v <= static_cast<long double>(Lim::min())) {
            return Lim::min();
        }
        if (v >= static_cast<long double>(Lim::max())) {
            return Lim::max();
        }
        return static_cast<To>(v);
    } else {
        if constexpr (std::is_signed_v<From> == std::is_signed_v<To>) {
            if (value < Lim::min()) {
                return Lim::min();
            }
            if (value > Lim::max()) {
                return Lim::max();
            }
            return static_cast<To>(value);
        } else if constexpr (std::is_signed_v<From>) {
            // signed -> unsigned
            if (value < 0) {
                return 0;
            }
            if (static_cast<std::make_unsigned_t<From>>(value) > Lim::max()) {
                return Lim::max();
            }
            return static_cast<To>(value);
        } else {
            // unsigned -> signed
            if (value > static_cast<std::make_unsigned_t<To>>(Lim::max())) {
                return Lim::max();
            }
            return static_cast<To>(value);
        }
    }
}

struct Mathf {
    static constexpr float PI = 3.14159274f;
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg = 1.0f / Deg2Rad;
    // The smallest positive float (a denormal), as game code compares against it.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    // a > b ? a : b on purpose: Max(NaN, 0) is 0 and Max(0, NaN) is NaN.
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    // Empty lists give 0.
    static constexpr float Max(std::initializer_list<float> values) {
        return Fold(values, [](float a, float b) { return Max(a, b); });
    }
    static constexpr float Min(std::initializer_list<float> values) {
        return Fold(values, [](float a, float b) { return Min(a, b); });
    }
    static constexpr int Max(std::initializer_list<int> values) {
        return Fold(values, [](int a, int b) { return Max(a, b); });
    }
    static constexpr int Min(std::initializer_list<int> values) {
        return Fold(values, [](int a, int b) { return Min(a, b); });
    }

    static float Abs(float f) { return std::fabs(f); }
    static constexpr int Abs(int v) { return v < 0 ? -v : v; }
    // Zero counts as positive.
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    // NaN passes through both clamps.
    static constexpr float Clamp(float value, float min, float max) {
        if (value < min) {
            return min;
        }
        if (value > max) {
            return max;
        }
        return value;
    }
    static constexpr int Clamp(int value, int min, int max) {
        if (value < min) {
            return min;
        }
        if (value > max) {
            return max;
        }
        return value;
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // 0 when a == b instead of a division by zero.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }

    // t wrapped into [0, length].
    static float Repeat(float t, float length) { return Clamp(t - Floor(t / length) * length, 0.0f, length); }
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - Abs(t - length);
    }
    // Shortest signed difference from current to target, in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) {
            delta -= 360.0f;
        }
        return delta;
    }
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    static float MoveTowards(float current, float target, float maxDelta) {
        if (Abs(target - current) <= maxDelta) {
            return target;
        }
        return current + Sign(target - current) * maxDelta;
    }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        const float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) {
            return target;
        }
        return MoveTowards(current, current + delta, maxDelta);
    }
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    // Critically damped spring toward target; velocity is carried between calls. Never passes
    // the target: the step that would lands on it and zeroes the velocity.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                            float maxSpeed = Infinity);

    static bool Approximately(float a, float b) {
        return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }

    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    // Half to even: Round(2.5) == 2, Round(3.5) == 4.
    static float Round(float f) { return static_cast<float>(std::nearbyint(static_cast<double>(f))); }
    static int FloorToInt(float f) { return SaturateToInt32(std::floor(static_cast<double>(f))); }
    static int CeilToInt(float f) { return SaturateToInt32(std::ceil(static_cast<double>(f))); }
    static int RoundToInt(float f) { return SaturateToInt32(std::nearbyint(static_cast<double>(f))); }
    // Truncate toward zero, clamp to the range, NaN -> 0.
    static int32_t SaturateToInt32(double v) { return SaturateCast<int32_t>(v); }
    static int64_t SaturateToInt64(double v) { return SaturateCast<int64_t>(v); }

    // The float square root is correctly rounded, the same value as rounding the double one.
    static float Sqrt(float f) { return std::sqrt(f); }
    static float Pow(float f, float p) {
        return static_cast<float>(std::pow(static_cast<double>(f), static_cast<double>(p)));
    }
    static float Exp(float p) { return static_cast<float>(std::exp(static_cast<double>(p))); }
    static float Log(float f) { return static_cast<float>(std::log(static_cast<double>(f))); }
    static float Log(float f, float base) {
        return static_cast<float>(std::log(static_cast<double>(f)) / std::log(static_cast<double>(base)));
    }
    static float Log10(float f) { return static_cast<float>(std::log10(static_cast<double>(f))); }
    static float Sin(float f) { return static_cast<float>(std::sin(static_cast<double>(f))); }
    static float Cos(float f) { return static_cast<float>(std::cos(static_cast<double>(f))); }
    static float Tan(float f) { return static_cast<float>(std::tan(static_cast<double>(f))); }
    static float Asin(float f) { return static_cast<float>(std::asin(static_cast<double>(f))); }
    static float Acos(float f) { return static_cast<float>(std::acos(static_cast<double>(f))); }
    static float Atan(float f) { return static_cast<float>(std::atan(static_cast<double>(f))); }
    static float Atan2(float y, float x) {
        return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
    }

    static bool IsNaN(float f) { return std::isnan(f); }
    static bool IsFinite(float f) { return std::isfinite(f); }

private:
    template <class T, class F>
    static constexpr T Fold(std::initializer_list<T> values, F pick) {
        if (values.size() == 0) {
            return T{};
        }
        T m = *values.begin();
        for (const T* it = values.begin() + 1; it != values.end(); ++it) {
            // Written as "value wins when larger" so a NaN already held is replaced, like Max(a, b).
            m = pick(*it, m);
        }
        return m;
    }
};

}  // namespace engine
