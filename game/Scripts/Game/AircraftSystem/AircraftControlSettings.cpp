/*
 * Turns smooth noise into the aircraft's shake and checks the sensitivity setting.
 */
#include "game/Scripts/Game/AircraftSystem/AircraftControlSettings.h"

#include "engine/math/PerlinNoise.h"

namespace fendrel {

void AircraftControlSettings::Turbulence(float time, engine::Vector3& position,
                                         engine::Vector3& rotation) const {
    const float s = time * _turbulenceFrequency;
    // Subtracting 0.5 centres the noise on zero: a sample of 0.75 at strength 10 gives an offset
    // of 2.5. Each axis samples a different line through the noise, so the axes do not move in
    // step.
    position = engine::Vector3((engine::PerlinNoise(s, 0.1f) - 0.5f) * _turbulencePositionStrength,
                               (engine::PerlinNoise(0.2f, s) - 0.5f) * _turbulencePositionStrength, 0.0f);
    rotation = engine::Vector3(0.0f, (engine::PerlinNoise(0.5f, s) - 0.5f) * _turbulenceRotationStrength,
                               (engine::PerlinNoise(s, 0.6f) - 0.5f) * _turbulenceRotationStrength);
}

void AircraftControlSettings::Validate(engine::ValidationContext& context) const {
    context.Require(_inputSensitivity > 0.0f, "_inputSensitivity", "is above 0");
}

}  // namespace fendrel
