/*
 * Forwards each static call to the TimeState of whichever Engine is current at that moment.
 * Nothing here advances the clock, and just three settings can be written, each with a lower
 * bound.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

namespace {
TimeState& T() {
    return Engine::Current().GetTime();
}
}  // namespace

float Time::DeltaTime() {
    return T().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return T().unscaledDeltaTime;
}
float Time::FixedDeltaTime() {
    return T().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    T().fixedDeltaTime = std::max(seconds, 0.0001f);
}
float Time::TimeScale() {
    return T().timeScale;
}
void Time::SetTimeScale(float scale) {
    T().timeScale = std::max(scale, 0.f);
}
float Time::MaximumDeltaTime() {
    return T().maximumDeltaTime;
}
void Time::SetMaximumDeltaTime(float seconds) {
    // The cap cannot go below the fixed step in force at this call: with a step of 0.02, asking
    // for 0.01 stores 0.02.
    T().maximumDeltaTime = std::max(seconds, T().fixedDeltaTime);
}
double Time::TimeSinceStart() {
    return T().time;
}
double Time::UnscaledTime() {
    return T().unscaledTime;
}
double Time::RealtimeSinceStartup() {
    return T().realtimeSinceStartup;
}
double Time::FixedTime() {
    return T().fixedTime;
}
uint64_t Time::FrameCount() {
    return T().frameCount;
}
bool Time::InFixedStep() {
    return T().inFixedStep;
}

}  // namespace engine
