/*
 * Turns progress k into eased progress with stateless formulas. In general an In form starts
 * gently, its Out form is the same curve turned half round, and an InOut form plays the first at
 * half size up to k = 0.5 and the second after it. The exponential, elastic and bounce families
 * share the helpers at the top, so a change to a helper reaches several curves.
 */
#include "game/Scripts/Game/OscillatorSystem/Easing.h"

#include <cmath>

namespace fendrel {

namespace {

constexpr float kPi = 3.1415927f;

float Pow2(float exponent) {
    return std::pow(2.0f, exponent);
}

// The decaying sine shared by the elastic forms: period 0.4, shifted by 0.1.
float ElasticWave(float n) {
    // At n = 0 the sine is -1, which is what lets Elastic::Out leave 0 without a jump and the two
    // halves of Elastic::InOut meet at 0.5.
    return std::sin((n - 0.1f) * (2.0f * kPi) / 0.4f);
}

// The bounce's four arcs; `power` scales the factor and the added constants.
float BounceOut(float k, float power) {
    // The arcs break at 4/11, 8/11 and 10/11 and meet at a height equal to power. The curve
    // therefore ends at power, not at 1: a power of 0.5 gives 0.5 at k = 1.
    const float factor = 7.5625f * power;
    if (k < 0.36363637f) {
        return factor * k * k;
    }
    if (k < 0.72727275f) {
        const float m = k - 0.54545456f;
        return factor * m * m + 0.75f * power;
    }
    if (k < 0.90909094f) {
        const float m = k - 0.8181818f;
        return factor * m * m + 0.9375f * power;
    }
    const float m = k - 0.95454544f;
    return factor * m * m + 0.984375f * power;
}

}  // namespace

float Easing::Linear(float k) {
    return k;
}

float Easing::Quadratic::In(float k) {
    return k * k;
}
float Easing::Quadratic::Out(float k) {
    return k * (2.0f - k);
}
float Easing::Quadratic::InOut(float k) {
    const float j = k * 2.0f;
    if (j < 1.0f) {
        return 0.5f * j * j;
    }
    // Both branches give 0.5 at j = 1, and this one reaches 1 at j = 2.
    return -0.5f * ((j - 1.0f) * (j - 3.0f) - 1.0f);
}
float Easing::Quadratic::Bezier(float k, float c) {
    // A quadratic Bezier from 0 to 1 with control value c: 0 gives In, 0.5 gives a straight line
    // and 1 gives Out.
    return k * k + 2.0f * c * k * (1.0f - k);
}

float Easing::Cubic::In(float k) {
    return k * k * k;
}
float Easing::Cubic::Out(float k) {
    const float m = k - 1.0f;
    return m * m * m + 1.0f;
}
float Easing::Cubic::InOut(float k) {
    const float j = k * 2.0f;
    if (j < 1.0f) {
        return j * (j * (j * 0.5f));
    }
    // m runs from -1 to 0 over the second half, so the result goes from 0.5 to 1.
    const float m = j - 2.0f;
    return (m * (m * m) + 2.0f) * 0.5f;
}

float Easing::Quartic::In(float k) {
    return k * k * k * k;
}
float Easing::Quartic::Out(float k) {
    const float m = k - 1.0f;
    // An even power loses the sign of m, so it is subtracted from 1; the cubic and quintic forms
    // keep the sign and add.
    return 1.0f - m * m * m * m;
}
float Easing::Quartic::InOut(float k) {
    const float j = k * 2.0f;
    if (j < 1.0f) {
        return 0.5f * j * j * j * j;
    }
    const float m = j - 2.0f;
    return -0.5f * (m * m * m * m - 2.0f);
}

float Easing::Quintic::In(float k) {
    return k * k * k * k * k;
}
float Easing::Quintic::Out(float k) {
    const float m = k - 1.0f;
    return m * m * m * m * m + 1.0f;
}
float Easing::Quintic::InOut(float k) {
    const float j = k * 2.0f;
    if (j < 1.0f) {
        return 0.5f * j * j * j * j * j;
    }
    const float m = j - 2.0f;
    return 0.5f * (m * m * m * m * m + 2.0f);
}

float Easing::Sinusoidal::In(float k) {
    return 1.0f - std::cos(k * kPi / 2.0f);
}
float Easing::Sinusoidal::Out(float k) {
    return std::sin(k * kPi / 2.0f);
}
float Easing::Sinusoidal::InOut(float k) {
    return (1.0f - std::cos(k * kPi)) * 0.5f;
}

float Easing::Exponential::In(float k) {
    // The power alone would give about 0.001 at k = 0, so the exact start needs its own case.
    return k == 0.0f ? 0.0f : Pow2(10.0f * (k - 1.0f));
}
float Easing::Exponential::Out(float k) {
    return k == 1.0f ? 1.0f : 1.0f - Pow2(-10.0f * k);
}
float Easing::Exponential::InOut(float k) {
    if (k == 0.0f) {
        return 0.0f;
    }
    if (k == 1.0f) {
        return 1.0f;
    }
    const float j = k * 2.0f;
    if (j < 1.0f) {
        return 0.5f * Pow2(10.0f * (j - 1.0f));
    }
    return 0.5f * (2.0f - Pow2(-10.0f * (j - 1.0f)));
}

float Easing::Circular::In(float k) {
    // Real only for k from -1 to 1; beyond that the root is of a negative number and the result is
    // NaN.
    return 1.0f - std::sqrt(1.0f - k * k);
}
float Easing::Circular::Out(float k) {
    const float m = k - 1.0f;
    return std::sqrt(1.0f - m * m);
}
float Easing::Circular::InOut(float k) {
    const float j = k * 2.0f;
    if (j < 1.0f) {
        return -0.5f * (std::sqrt(1.0f - j * j) - 1.0f);
    }
    const float m = j - 2.0f;
    return 0.5f * (std::sqrt(1.0f - m * m) + 1.0f);
}

float Easing::Elastic::In(float k) {
    if (k == 0.0f) {
        return 0.0f;
    }
    if (k == 1.0f) {
        return 1.0f;
    }
    const float m = k - 1.0f;
    return -Pow2(10.0f * m) * ElasticWave(m);
}
float Easing::Elastic::Out(float k) {
    if (k == 0.0f) {
        return 0.0f;
    }
    if (k == 1.0f) {
        return 1.0f;
    }
    return Pow2(-10.0f * k) * ElasticWave(k) + 1.0f;
}
float Easing::Elastic::InOut(float k) {
    const float j = k * 2.0f;
    const float n = j - 1.0f;
    if (j < 1.0f) {
        // Without end-point cases the curve starts near -0.0005 and ends near 1.0005.
        return -0.5f * Pow2(10.0f * n) * ElasticWave(n);
    }
    return 0.5f * Pow2(-10.0f * n) * ElasticWave(n) + 1.0f;
}

float Easing::Back::In(float k) {
    // Dips below 0 before rising: k = 0.5 gives about -0.088. Out passes 1 in the same way before
    // settling.
    return k * k * ((s + 1.0f) * k - s);
}
float Easing::Back::Out(float k) {
    const float m = k - 1.0f;
    return m * m * ((s + 1.0f) * m + s) + 1.0f;
}
float Easing::Back::InOut(float k) {
    const float j = k * 2.0f;
    if (j < 1.0f) {
        return (j * j) * ((s2 + 1.0f) * j - s2) * 0.5f;
    }
    const float m = j - 2.0f;
    return ((m * m) * ((s2 + 1.0f) * m + s2) + 2.0f) * 0.5f;
}

float Easing::Bounce::In(float k) {
    return 1.0f - Out(1.0f - k);
}
float Easing::Bounce::Out(float k) {
    return BounceOut(k, 1.0f);
}
float Easing::Bounce::InOut(float k) {
    if (k < 0.5f) {
        // The first half is In at double speed and half height, written through Out.
        return (1.0f - Out(1.0f - 2.0f * k)) * 0.5f;
    }
    return Out(2.0f * k - 1.0f) * 0.5f + 0.5f;
}
float Easing::Bounce::OutPower(float k, float power) {
    return BounceOut(k, power);
}

}  // namespace fendrel
