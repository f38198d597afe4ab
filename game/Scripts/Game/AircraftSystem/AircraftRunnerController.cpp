/*
 * Builds the visual child's local pose from two parts: a lean that eases toward the current input
 * and a shake computed afresh from game time. Only the lean carries over between frames.
 */
#include "game/Scripts/Game/AircraftSystem/AircraftRunnerController.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/Scripts/Game/AircraftSystem/AircraftControlSettings.h"

#include <cmath>
#include <limits>

namespace fendrel {

namespace {

// Inputs this small count as no steering: the model levels out.
constexpr float kDeadZoneSqr = 0.001f;

float Length(engine::Quaternion q) {
    return std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
}

}  // namespace

void AircraftRunnerController::Update() {
    Step(engine::Time::DeltaTime(), static_cast<float>(engine::Time::TimeSinceStart()));
}

void AircraftRunnerController::Step(float dt, float t) {
    if (_settings == nullptr) {
        return;
    }
    const AircraftControlSettings& s = *_settings;
    s.Turbulence(t, _turbulencePosition, _turbulenceRotation);
    if (_root) {
        // Replaces the local position instead of adding to it, so the shake does not drift.
        _root->SetLocalPosition(_turbulencePosition);
    }

    const float x = _input.x;
    const float y = _input.y;
    // Compares squared lengths to avoid a square root; the limit corresponds to a stick length of
    // about 0.032.
    if (x * x + y * y <= kDeadZoneSqr) {
        _inputRotation = engine::Quaternion::Slerp(_inputRotation, engine::Quaternion::Identity(),
                                                   dt * s.LeanReturnSpeed());
    } else {
        const float k = s.LeanZInversion() ? -1.0f : 1.0f;
        const float sens = s.InputSensitivity();
        // With an amount of 45, a sensitivity of 2 and no inversion, y = 1 gives a pitch of -22.5
        // degrees. A higher sensitivity value therefore means a smaller lean.
        const float pitch = s.LeanAmountX() * (s.LeanXInversion() ? y / sens : -y / sens);
        const float yaw = s.LeanAmountY() * k * x / sens;
        const float roll = -s.LeanAmountZ() * k * x / sens;
        _inputRotation = engine::Quaternion::Slerp(
            _inputRotation, engine::Quaternion::Euler(pitch, yaw, roll), s.RotationSpeed() * dt);
    }

    // The shake goes into a separate result and not into _inputRotation, or it would build up
    // frame after frame.
    engine::Quaternion r = _inputRotation * engine::Quaternion::Euler(_turbulenceRotation);
    // A quaternion of almost no length has no direction to normalize, so identity stands in for
    // it.
    r = Length(r) < std::numeric_limits<float>::min() ? engine::Quaternion::Identity() : r.Normalized();
    _currentRotation = r;
    if (_root) {
        _root->SetLocalRotation(r);
    }
}

}  // namespace fendrel
