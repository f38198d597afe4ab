#pragma once
// Random numbers behind an interface so tests can script them. The engine's generator is
// xorshift128: the same seed gives the same sequence on every machine. Not thread-safe: use
// from the main thread (or give each thread its own Random).

#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class IRandom {
public:
    virtual ~IRandom() = default;

    virtual void InitState(uint32_t seed) = 0;
    // Uniform in [0, 1], both ends reachable.
    virtual float Value() = 0;
    // Uniform in [min, max], both ends reachable (either order).
    virtual float Range(float min, float max);
    // Uniform in [min, max); min when max <= min.
    virtual int Range(int min, int max);
    virtual Vector3 InsideUnitSphere();
    virtual Vector2 InsideUnitCircle();
    virtual Vector3 OnUnitSphere();
};

class Random final : public IRandom {
public:
    explicit Random(uint32_t seed = 0) { InitState(seed); }

    void InitState(uint32_t seed) override;
    float Value() override;
    int Range(int min, int max) override;
    using IRandom::Range;
    // The next raw 32 bits.
    uint32_t NextUInt();

private:
    uint32_t _s[4] = {};
};

// The process-wide generator game code reaches through injection; SetDefaultRandom swaps in a
// test double (nullptr restores the built-in one, which is seeded once from the system).
IRandom& DefaultRandom();
void SetDefaultRandom(IRandom* random);

}  // namespace engine
