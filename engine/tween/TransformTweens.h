#pragma once
// Tweens of a Transform. Each one has the transform as its target, so it dies with it and
// Tweens::Kill(transform) finds it. Moves and rotations come in world and local forms; scale,
// punches and shakes work on the local values.
//
// Punch: swings out to start + punch, then back and forth around the start with shrinking
// swings, ending exactly on the start value. vibrato: swings per second; elasticity (0..1): how
// far the back swings go past the start (0: never, 1: as far as the swing before).
// Shake: jumps between random offsets of up to `strength` (per axis), `vibrato` per second, each
// direction differing from the last by up to `randomness` degrees; fadeOut shrinks them toward
// the end. It ends exactly on the start value.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tweens.h"

namespace engine {

class Transform;

Tween DOMove(Transform& t, const Vector3& end, float duration);
Tween DOMoveX(Transform& t, float end, float duration);
Tween DOMoveY(Transform& t, float end, float duration);
Tween DOMoveZ(Transform& t, float end, float duration);
Tween DOLocalMove(Transform& t, const Vector3& end, float duration);
Tween DOLocalMoveX(Transform& t, float end, float duration);
Tween DOLocalMoveY(Transform& t, float end, float duration);
Tween DOLocalMoveZ(Transform& t, float end, float duration);

Tween DOScale(Transform& t, const Vector3& end, float duration);
Tween DOScale(Transform& t, float uniformEnd, float duration);
Tween DOScaleX(Transform& t, float end, float duration);
Tween DOScaleY(Transform& t, float end, float duration);
Tween DOScaleZ(Transform& t, float end, float duration);

// End rotation as Euler angles in degrees.
Tween DORotate(Transform& t, const Vector3& endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform& t, const Vector3& endEuler, float duration,
                    RotateMode mode = RotateMode::Fast);
Tween DORotateQuaternion(Transform& t, const Quaternion& end, float duration);
Tween DOLocalRotateQuaternion(Transform& t, const Quaternion& end, float duration);

Tween DOPunchPosition(Transform& t, const Vector3& punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f);
Tween DOPunchScale(Transform& t, const Vector3& punch, float duration, int vibrato = 10,
                   float elasticity = 1.0f);
// punch in Euler degrees.
Tween DOPunchRotation(Transform& t, const Vector3& punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f);

Tween DOShakePosition(Transform& t, float duration, const Vector3& strength, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);
Tween DOShakePosition(Transform& t, float duration, float strength = 1.0f, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);
// strength in Euler degrees.
Tween DOShakeRotation(Transform& t, float duration, const Vector3& strength, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);
Tween DOShakeRotation(Transform& t, float duration, float strength = 90.0f, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);

}  // namespace engine
