#pragma once
// The game's own easing table, in single precision, k never clamped. The in-out forms work on
// j = 2k and take their first branch while j < 1. This table is deliberately separate from the
// tween engine's eases: its elastic has no end-point cases in the in-out form, and the movement
// routines rely on these exact values.
#include "game/Scripts/Game/OscillatorSystem/EasingFunction.h"

namespace fendrel {

struct Easing {
    static float Linear(float k);

    struct Quadratic {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
        static float Bezier(float k, float c);
    };
    struct Cubic {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Quartic {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Quintic {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Sinusoidal {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Exponential {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Circular {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Elastic {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Back {
        static constexpr float s = 1.70158f;
        static constexpr float s2 = s * 1.525f;
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Bounce {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
        static float OutPower(float k, float power = 1.0f);
    };
};

}  // namespace fendrel
