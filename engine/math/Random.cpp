#include "engine/math/Random.h"

#include <random>

namespace engine {

float IRandom::Range(float min, float max) {
    const float t = Value();
    // Written as a blend so t == 0 and t == 1 give min and max exactly.
    float v = min * (1.0f - t) + max * t;
    const float lo = Mathf::Min(min, max);
    const float hi = Mathf::Max(min, max);
    return Mathf::Clamp(v, lo, hi);
}

int IRandom::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    const int64_t span = static_cast<int64_t>(max) - min;
    auto offset = static_cast<int64_t>(static_cast<double>(Value()) * static_cast<double>(span));
    if (offset >= span) {
        offset = span - 1;  // Value() may be exactly 1
    }
    return static_cast<int>(min + offset);
}

Vector3 IRandom::InsideUnitSphere() {
    for (;;) {
        const Vector3 p{Value() * 2.0f - 1.0f, Value() * 2.0f - 1.0f, Value() * 2.0f - 1.0f};
        if (p.SqrMagnitude() <= 1.0f) {
            return p;
        }
    }
}

Vector2 IRandom::InsideUnitCircle() {
    for (;;) {
        const Vector2 p{Value() * 2.0f - 1.0f, Value() * 2.0f - 1.0f};
        if (p.SqrMagnitude() <= 1.0f) {
            return p;
        }
    }
}

Vector3 IRandom::OnUnitSphere() {
    for (;;) {
        const Vector3 p{Value() * 2.0f - 1.0f, Value() * 2.0f - 1.0f, Value() * 2.0f - 1.0f};
        const float sq = p.SqrMagnitude();
        // Away from the centre the direction is well defined.
        if (sq <= 1.0f && sq > 1e-4f) {
            return p / Mathf::Sqrt(sq);
        }
    }
}

void Random::InitState(uint32_t seed) {
    // Spread the seed over the state; the multiplier is the usual one for this purpose.
    _s[0] = seed;
    for (int i = 1; i < 4; ++i) {
        _s[i] = 1812433253u * (_s[i - 1] ^ (_s[i - 1] >> 30)) + static_cast<uint32_t>(i);
    }
    if ((_s[0] | _s[1] | _s[2] | _s[3]) == 0) {
        _s[3] = 1;  // xorshift must not start from all zeros
    }
}

uint32_t Random::NextUInt() {
    uint32_t t = _s[0] ^ (_s[0] << 11);
    _s[0] = _s[1];
    _s[1] = _s[2];
    _s[2] = _s[3];
    _s[3] = _s[3] ^ (_s[3] >> 19) ^ t ^ (t >> 8);
    return _s[3];
}

float Random::Value() {
    // 23 bits over 2^23 - 1 steps: both 0 and 1 are reachable and every float step is equal.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    const auto span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Multiply-shift maps 32 random bits onto [0, span) without a division.
    const uint64_t offset = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(min + static_cast<int64_t>(offset));
}

namespace {

IRandom* g_override = nullptr;

Random& BuiltIn() {
    static Random random(std::random_device{}());
    return random;
}

}  // namespace

IRandom& DefaultRandom() {
    return g_override ? *g_override : BuiltIn();
}

void SetDefaultRandom(IRandom* random) {
    g_override = random;
}

}  // namespace engine
