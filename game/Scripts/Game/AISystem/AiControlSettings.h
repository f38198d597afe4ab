/*
 * Stores steering numbers as one settings asset and exposes them read-only. Code holding the asset
 * reads through the const accessors, which return the stored values without checks or conversion.
 * There are no setters: values other than the defaults below come in through the field list at the
 * end.
 */
#pragma once
// Tuning of computer-steered aircraft: catch-up, orbiting, perception, obstacle avoidance, drafting
// and idle wandering. Nothing steers by it yet; it is kept with its defaults for that steering.
#include "engine/assets/SettingsAsset.h"
#include "engine/math/AnimationCurve.h"

#include <cstdint>

namespace fendrel {

class AiControlSettings final : public engine::SettingsAsset {
public:
    float OwnerSpeedScale() const { return _ownerSpeedScale; }
    float CatchupChangeSpeed() const { return _catchupChangeSpeed; }
    float CatchupChangeDamp() const { return _catchupChangeDamp; }
    float OrbitMinDistance() const { return _orbitMinDistance; }
    float OrbitMaxDistance() const { return _orbitMaxDistance; }
    float OrbitFrequency() const { return _orbitFrequency; }
    float OrbitWeightStep() const { return _orbitWeightStep; }
    // Returned by reference to avoid copying the curve, so the reference is good only while this
    // asset lives.
    const engine::AnimationCurve& CatchupAdjustCurve() const { return _catchupAdjustCurve; }
    int32_t ObstacleLayerMask() const { return _obstacleLayerMask; }
    int32_t PlaneLayerMask() const { return _planeLayerMask; }
    int32_t ItemLayerMask() const { return _itemLayerMask; }
    int32_t SpeedGateLayerMask() const { return _speedGateLayerMask; }
    float InputSensetivity() const { return _inputSensetivity; }
    float PerceptionRadius() const { return _perceptionRadius; }
    float PerceptionAngle() const { return _perceptionAngle; }
    float CrutialAngle() const { return _crutialAngle; }
    float ObstacleAvoidanceWeight() const { return _obstacleAvoidanceWeight; }
    float ObstacleCrutialAvoidanceWeight() const { return _obstacleCrutialAvoidanceWeight; }
    float AvoidanceWeight() const { return _avoidanceWeight; }
    float LookAheadDistance() const { return _lookAheadDistance; }
    float DraftingMinDistance() const { return _draftingMinDistance; }
    float DraftingMaxDistance() const { return _draftingMaxDistance; }
    float DraftingDuration() const { return _draftingDuration; }
    float DraftingCooldownDuration() const { return _draftingCooldownDuration; }
    float DraftingWeight() const { return _draftingWeight; }
    float IdleOffsetRadius() const { return _idleOffsetRadius; }
    float IdleMinWaitTime() const { return _idleMinWaitTime; }
    float IdleMaxWaitTime() const { return _idleMaxWaitTime; }
    float IdleWeight() const { return _idleWeight; }

private:
    // These defaults stand for any field that is given no other value.
    float _ownerSpeedScale = 1.0f;
    float _catchupChangeSpeed = 0.0f;
    float _catchupChangeDamp = 0.1f;
    // Both orbit distances start at 0, so the default range has no width.
    float _orbitMinDistance = 0.0f;
    float _orbitMaxDistance = 0.0f;
    float _orbitFrequency = 0.0f;
    float _orbitWeightStep = 0.0f;
    engine::AnimationCurve _catchupAdjustCurve;
    // One bit per layer, as in LayerNames: layer 14 alone would be 1 << 14 = 16384. The default 0
    // has no bit set and so selects no layer.
    int32_t _obstacleLayerMask = 0;
    int32_t _planeLayerMask = 0;
    int32_t _itemLayerMask = 0;
    int32_t _speedGateLayerMask = 0;
    float _inputSensetivity = 1.0f;
    float _perceptionRadius = 200.0f;
    // The default perception angle is three times the _crutialAngle below it, 90 against 30.
    float _perceptionAngle = 90.0f;
    float _crutialAngle = 30.0f;
    // By default the obstacle weights are 2 and 5 against 1 for _avoidanceWeight, so only their
    // ratios to each other and to the other weights carry meaning if they are summed.
    float _obstacleAvoidanceWeight = 2.0f;
    float _obstacleCrutialAvoidanceWeight = 5.0f;
    float _avoidanceWeight = 1.0f;
    float _lookAheadDistance = 30.0f;
    // Minimum and maximum are separate fields, here and for the idle wait below, and nothing in
    // this class orders them; the data has to keep the minimum at or below the maximum.
    float _draftingMinDistance = 20.0f;
    float _draftingMaxDistance = 200.0f;
    float _draftingDuration = 5.0f;
    // The default cooldown is twice the drafting duration, 10 against 5.
    float _draftingCooldownDuration = 10.0f;
    float _draftingWeight = 2.0f;
    float _idleOffsetRadius = 60.0f;
    float _idleMinWaitTime = 1.0f;
    float _idleMaxWaitTime = 5.0f;
    float _idleWeight = 0.5f;

    // Names each field above once. A new field has to be added here as well, and renaming one
    // changes the name it is listed under, so existing data must be renamed with it; this includes
    // the spellings _inputSensetivity and _crutialAngle.
    ENGINE_SETTINGS_FIELDS(AiControlSettings, _ownerSpeedScale, _catchupChangeSpeed, _catchupChangeDamp,
                           _orbitMinDistance, _orbitMaxDistance, _orbitFrequency, _orbitWeightStep,
                           _catchupAdjustCurve, _obstacleLayerMask, _planeLayerMask, _itemLayerMask,
                           _speedGateLayerMask, _inputSensetivity, _perceptionRadius, _perceptionAngle,
                           _crutialAngle, _obstacleAvoidanceWeight, _obstacleCrutialAvoidanceWeight,
                           _avoidanceWeight, _lookAheadDistance, _draftingMinDistance, _draftingMaxDistance,
                           _draftingDuration, _draftingCooldownDuration, _draftingWeight, _idleOffsetRadius,
                           _idleMinWaitTime, _idleMaxWaitTime, _idleWeight)
};

}  // namespace fendrel
