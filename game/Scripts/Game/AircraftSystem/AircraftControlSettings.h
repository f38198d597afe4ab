#pragma once
#include "engine/assets/SettingsAsset.h"
#include "engine/math/Vector3.h"

namespace fendrel {

// How an aircraft model leans into the steering and shakes in the air. Also read for the battle
// enemy's turbulence.
class AircraftControlSettings final : public engine::SettingsAsset {
public:
    float InputSensitivity() const { return _inputSensitivity; }
    float RotationSpeed() const { return _rotationSpeed; }
    float LeanAmountX() const { return _leanAmountX; }
    float LeanAmountY() const { return _leanAmountY; }
    float LeanAmountZ() const { return _leanAmountZ; }
    float LeanReturnSpeed() const { return _leanReturnSpeed; }
    bool LeanZInversion() const { return _leanZInversion; }
    bool LeanXInversion() const { return _leanXInversion; }
    float TurbulencePositionStrength() const { return _turbulencePositionStrength; }
    float TurbulenceRotationStrength() const { return _turbulenceRotationStrength; }
    float TurbulenceFrequency() const { return _turbulenceFrequency; }
    // The shake at game time `time`: a position offset and Euler angles in degrees.
    void Turbulence(float time, engine::Vector3& position, engine::Vector3& rotation) const;

    // The lean divides by the sensitivity, so it must be above zero.
    void Validate(engine::ValidationContext& context) const override;

private:
    float _inputSensitivity = 2.0f;
    float _rotationSpeed = 100.0f;
    float _leanAmountX = 45.0f;
    float _leanAmountY = 45.0f;
    float _leanAmountZ = 45.0f;
    float _leanReturnSpeed = 60.0f;
    bool _leanZInversion = false;
    bool _leanXInversion = false;
    float _turbulencePositionStrength = 10.0f;
    float _turbulenceRotationStrength = 10.0f;
    float _turbulenceFrequency = 1.0f;
    ENGINE_SETTINGS_FIELDS(AircraftControlSettings, _inputSensitivity, _rotationSpeed, _leanAmountX,
                           _leanAmountY, _leanAmountZ, _leanReturnSpeed, _leanZInversion, _leanXInversion,
                           _turbulencePositionStrength, _turbulenceRotationStrength, _turbulenceFrequency)
};

}  // namespace fendrel
