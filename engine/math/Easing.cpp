/*
 * Maps a progress value through a chosen easing curve, and converts between curves and their text
 * names. Evaluate is one switch: the polynomial, sine, exponential, circular and back curves are
 * computed in place, while bounce, elastic and flash go to helpers that take the last two
 * parameters as each family needs them. Both name lookups scan the same table, kNames. Nothing is
 * stored between calls, so a result depends on the arguments alone.
 */
#include "engine/math/Easing.h"

#include <cctype>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159274f;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

// These wrappers compute in double and round to float once, at the return.
float Sin(float v) {
    return static_cast<float>(std::sin(static_cast<double>(v)));
}
float Cos(float v) {
    return static_cast<float>(std::cos(static_cast<double>(v)));
}
float Sqrt(float v) {
    return static_cast<float>(std::sqrt(static_cast<double>(v)));
}
float Pow2(float e) {
    return static_cast<float>(std::pow(2.0, static_cast<double>(e)));
}
float Asin(float v) {
    return static_cast<float>(std::asin(static_cast<double>(v)));
}

// Four arcs of one parabola. 7.5625 is 2.75 squared, so each arc meets 1 at its borders: at t =
// 1/2.75 the first gives 7.5625 / 7.5625 = 1.
float OutBounce(float t) {
    if (t < 1.0f / 2.75f) {
        return 7.5625f * t * t;
    }
    if (t < 2.0f / 2.75f) {
        // Recentres t on the middle of this arc. It then runs from -0.5/2.75 to 0.5/2.75, where
        // the square term is 0.25, and 0.25 + 0.75 is again 1. The next two arcs work alike with
        // smaller widths.
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
float InBounce(float t) {
    // OutBounce mirrored in both time and value, so OutBounce(1) = 1 becomes 0 at t = 0.
    return 1.0f - OutBounce(1.0f - t);
}

// Phase shift that makes the elastic wave pass through the end value with amplitude a.
float ElasticShift(float& amplitude, float period) {
    // The raised amplitude is written back because the callers multiply by it afterwards. Asin
    // below needs 1 / amplitude to be at most 1; at amplitude 1 it gives the same quarter period
    // as this branch.
    if (amplitude < 1.0f) {
        amplitude = 1.0f;
        return period / 4.0f;
    }
    return period / kTwoPi * Asin(1.0f / amplitude);
}

float InElastic(float t, float amplitude, float period) {
    // The ends are returned exactly because the wave has not fully died out there: with amplitude
    // 1 and period 0.3 the formula gives about -0.0005 at t = 0.
    if (t == 0.0f || t == 1.0f) {
        return t;
    }
    if (period == 0.0f) {
        period = 0.3f;
    }
    // Must come before amplitude is used below, since the call may change it.
    const float s = ElasticShift(amplitude, period);
    t -= 1.0f;
    return -(amplitude * Pow2(10.0f * t) * Sin((t - s) * kTwoPi / period));
}

float OutElastic(float t, float amplitude, float period) {
    if (t == 0.0f || t == 1.0f) {
        return t;
    }
    if (period == 0.0f) {
        period = 0.3f;
    }
    const float s = ElasticShift(amplitude, period);
    return amplitude * Pow2(-10.0f * t) * Sin((t - s) * kTwoPi / period) + 1.0f;
}

float InOutElastic(float t, float amplitude, float period) {
    if (t == 0.0f || t == 1.0f) {
        return t;
    }
    if (period == 0.0f) {
        period = 0.3f * 1.5f;
    }
    const float s = ElasticShift(amplitude, period);
    // Maps t to -1..1 so the wave grows before the midpoint and fades after it. At t = 0.5 the
    // second formula gives -1 * 0.5 + 1 = 0.5.
    t = t * 2.0f - 1.0f;
    if (t < 0.0f) {
        return -0.5f * (amplitude * Pow2(10.0f * t) * Sin((t - s) * kTwoPi / period));
    }
    return amplitude * Pow2(-10.0f * t) * Sin((t - s) * kTwoPi / period) * 0.5f + 1.0f;
}

// The flash eases: `count` segments of equal length swing 0 -> 1 -> 0 ..., each shaped by
// `shape`; decay narrows the band the swings span, pinned so the start and end stay exact.
template <class Shape>
float FlashEase(float t, float count, float decay, Shape shape) {
    // Written as a negated test so that a NaN count also becomes 1.
    if (!(count >= 1.0f)) {
        count = 1.0f;
    }
    // A NaN decay passes through here, then fails both sign tests below and acts like 0.
    decay = decay < -1.0f ? -1.0f : (decay > 1.0f ? 1.0f : decay);
    const float segments = std::ceil(count);
    const float segment = 1.0f / count;
    // k is the segment number counted from 1. With count 4 and t = 0.625, ceil(2.5) gives segment
    // 3, and u = (0.625 - 0.5) / 0.25 = 0.5. At t = 0 the ceil is 0, which the next line lifts to
    // 1.
    float k = std::ceil(t * count);
    k = k < 1.0f ? 1.0f : (k > segments ? segments : k);
    float u = (t - (k - 1.0f) * segment) / segment;
    // Rounding in the division can push u slightly past its range, so it is clamped before shape
    // sees it.
    u = u < 0.0f ? 0.0f : (u > 1.0f ? 1.0f : u);
    // Odd segments rise and even ones fall; a falling segment is the rising one flipped in value.
    const bool rising = std::fmod(k, 2.0f) == 1.0f;
    const float raw = rising ? shape(u) : 1.0f - shape(u);

    const bool endsHigh = std::fmod(segments, 2.0f) == 1.0f;
    float low = 0.0f;
    float high = 1.0f;
    // With count 3 and decay 0.5 the band at t = 1 is 0.5..1 and the last flash still reaches 1.
    // With count 2 it is 0..0.5 and the last flash still reaches 0.
    if (decay > 0.0f) {
        // Weakening with time: the band closes onto the value the flashes end on.
        if (endsHigh) {
            low = decay * t;
        } else {
            high = 1.0f - decay * t;
        }
    } else if (decay < 0.0f) {
        // Weak at first, full strength at the end.
        high = 1.0f + decay * (1.0f - t);
    }
    return low + raw * (high - low);
}

struct NameEntry {
    std::string_view name;
    Ease ease;
};

// A new enumerator needs a row here: without one EaseFromName cannot find it and EaseName reports
// it as "Linear". Row order does not affect the results while names and values are unique.
constexpr NameEntry kNames[] = {
    {"Linear", Ease::Linear},
    {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine},
    {"InQuad", Ease::InQuad},
    {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},
    {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic},
    {"InQuart", Ease::InQuart},
    {"OutQuart", Ease::OutQuart},
    {"InOutQuart", Ease::InOutQuart},
    {"InQuint", Ease::InQuint},
    {"OutQuint", Ease::OutQuint},
    {"InOutQuint", Ease::InOutQuint},
    {"InExpo", Ease::InExpo},
    {"OutExpo", Ease::OutExpo},
    {"InOutExpo", Ease::InOutExpo},
    {"InCirc", Ease::InCirc},
    {"OutCirc", Ease::OutCirc},
    {"InOutCirc", Ease::InOutCirc},
    {"InElastic", Ease::InElastic},
    {"OutElastic", Ease::OutElastic},
    {"InOutElastic", Ease::InOutElastic},
    {"InBack", Ease::InBack},
    {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},
    {"InBounce", Ease::InBounce},
    {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce},
    {"Flash", Ease::Flash},
    {"InFlash", Ease::InFlash},
    {"OutFlash", Ease::OutFlash},
    {"InOutFlash", Ease::InOutFlash},
};

}  // namespace

// t is not clamped here. It is a by-value parameter, so the cases rescale it in place.
float Evaluate(Ease ease, float t, float overshootOrAmplitude, float period) {
    const float s = overshootOrAmplitude;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - Cos(t * kHalfPi);
        case Ease::OutSine:
            return Sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (Cos(kPi * t) - 1.0f);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2.0f);
        case Ease::InOutQuad:
            // Doubling t gives each half its own unit range. For t = 0.75, t becomes 1.5, then
            // 0.5, and the result is -0.5 * (0.5 * -1.5 - 1) = 0.875.
            t *= 2.0f;
            if (t < 1.0f) {
                return 0.5f * t * t;
            }
            t -= 1.0f;
            return -0.5f * (t * (t - 2.0f) - 1.0f);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            t -= 1.0f;
            return t * t * t + 1.0f;
        case Ease::InOutCubic:
            t *= 2.0f;
            if (t < 1.0f) {
                return 0.5f * t * t * t;
            }
            t -= 2.0f;
            return 0.5f * (t * t * t + 2.0f);
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            t -= 1.0f;
            // An even power loses the sign of the shifted t, so the curve is negated here, unlike
            // the cubic and quintic cases.
            return -(t * t * t * t - 1.0f);
        case Ease::InOutQuart:
            t *= 2.0f;
            if (t < 1.0f) {
                return 0.5f * t * t * t * t;
            }
            t -= 2.0f;
            return -0.5f * (t * t * t * t - 2.0f);
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            t -= 1.0f;
            return t * t * t * t * t + 1.0f;
        case Ease::InOutQuint:
            t *= 2.0f;
            if (t < 1.0f) {
                return 0.5f * t * t * t * t * t;
            }
            t -= 2.0f;
            return 0.5f * (t * t * t * t * t + 2.0f);
        case Ease::InExpo:
            // Pow2 never reaches 0 at the start (it would give 2^-10, about 0.001), so that end is
            // pinned. OutExpo pins its other end for the same reason.
            return t == 0.0f ? 0.0f : Pow2(10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return t == 1.0f ? 1.0f : 1.0f - Pow2(-10.0f * t);
        case Ease::InOutExpo:
            if (t == 0.0f || t == 1.0f) {
                return t;
            }
            t *= 2.0f;
            if (t < 1.0f) {
                return 0.5f * Pow2(10.0f * (t - 1.0f));
            }
            return 0.5f * (2.0f - Pow2(-10.0f * (t - 1.0f)));
        case Ease::InCirc:
            // The root needs t * t to be at most 1; beyond that the result is NaN.
            return -(Sqrt(1.0f - t * t) - 1.0f);
        case Ease::OutCirc:
            t -= 1.0f;
            return Sqrt(1.0f - t * t);
        case Ease::InOutCirc:
            t *= 2.0f;
            if (t < 1.0f) {
                return -0.5f * (Sqrt(1.0f - t * t) - 1.0f);
            }
            t -= 2.0f;
            return 0.5f * (Sqrt(1.0f - t * t) + 1.0f);
        case Ease::InElastic:
            return InElastic(t, s, period);
        case Ease::OutElastic:
            return OutElastic(t, s, period);
        case Ease::InOutElastic:
            return InOutElastic(t, s, period);
        case Ease::InBack:
            // Negative while t is below s / (s + 1), about 0.63 for the default overshoot, which
            // is the pull back before the move. With s = 0 this is a plain cubic.
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack:
            t -= 1.0f;
            return t * t * ((s + 1.0f) * t + s) + 1.0f;
        case Ease::InOutBack: {
            const float s2 = s * 1.525f;
            t *= 2.0f;
            if (t < 1.0f) {
                return 0.5f * (t * t * ((s2 + 1.0f) * t - s2));
            }
            t -= 2.0f;
            return 0.5f * (t * t * ((s2 + 1.0f) * t + s2) + 2.0f);
        }
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half plays a full bounce at half height; both meet at 0.5.
            if (t < 0.5f) {
                return InBounce(t * 2.0f) * 0.5f;
            }
            return OutBounce(t * 2.0f - 1.0f) * 0.5f + 0.5f;
        case Ease::Flash:
            // period is passed as the decay and s as the flash count.
            return FlashEase(t, s, period, [](float u) { return u; });
        case Ease::InFlash:
            return FlashEase(t, s, period, [](float u) { return u * u; });
        case Ease::OutFlash:
            return FlashEase(t, s, period, [](float u) { return u * (2.0f - u); });
        case Ease::InOutFlash:
            return FlashEase(t, s, period, [](float u) {
                return u < 0.5f ? 2.0f * u * u : 1.0f - 2.0f * (1.0f - u) * (1.0f - u);
            });
    }
    // Reached only by a value that matches no enumerator; it acts as Linear.
    return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
    for (const NameEntry& e : kNames) {
        // Equal lengths are required first, so the loop can index both names with one counter.
        if (e.name.size() != name.size()) {
            continue;
        }
        bool same = true;
        for (size_t i = 0; i < name.size() && same; ++i) {
            // The casts matter because tolower is undefined for negative char values other than
            // EOF.
            same = std::tolower(static_cast<unsigned char>(e.name[i])) ==
                   std::tolower(static_cast<unsigned char>(name[i]));
        }
        if (same) {
            return e.ease;
        }
    }
    return std::nullopt;
}

// The returned view points at a string literal, so it stays valid for the whole run.
std::string_view EaseName(Ease ease) {
    for (const NameEntry& e : kNames) {
        if (e.ease == ease) {
            return e.name;
        }
    }
    return "Linear";
}

}  // namespace engine
