#pragma once
// Game time as the frame loop sees it. Read through the static accessors, which refer to the
// current Engine.
#include <cstdint>

namespace engine {

struct TimeState {
    double time = 0;                  // scaled seconds since start (fixed time inside a fixed step)
    double unscaledTime = 0;          // unscaled seconds since start
    double realtimeSinceStartup = 0;  // real seconds (virtual when headless)
    double fixedTime = 0;             // scaled time of the last fixed step
    float deltaTime = 0;              // scaled delta of this frame (fixedDeltaTime inside a fixed step)
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.f / 3.f;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float TimeScale();
    static void SetTimeScale(float scale);  // negative values clamp to 0
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static double TimeSinceStart();  // scaled ("time")
    static double UnscaledTime();
    static double RealtimeSinceStartup();
    static double FixedTime();
    static uint64_t FrameCount();
    static bool InFixedStep();
};

}  // namespace engine
