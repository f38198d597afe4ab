/*
 * Turns the properties of a Transform into tweens by handing the tween system a getter, a setter
 * and an end value. Moves, scales and quaternion rotations go through Tweens::To, Euler rotations
 * through Tweens::ToEuler, and single-axis forms through the shared Axis helper. Punches and
 * shakes first fill a WaveSpec with Punch or Shake, then pass it to Wave, which creates the tween
 * and binds it to a local property. The lambdas hold a plain pointer to the transform, so the
 * chains end in SetTarget(t), which ties the tween's life to it.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/Transform.h"

#include <cstdint>

namespace engine {

namespace {

// The local property that a punch or shake drives. LocalRotation also sets the spec's rotation
// flag and needs a Quaternion accessor instead of a Vector3 one.
enum class WaveOn : uint8_t { LocalPosition, LocalScale, LocalRotation };

// Finishes a spec made by Punch or Shake: writes amplitude and rotation flag into its own copy,
// asks the manager for the tween, then binds the getter and setter that match `on`. Without a
// manager it returns an empty handle, on which later chained settings do nothing.
Tween Wave(Transform& t, detail::WaveSpec wave, const Vector3& amplitude, WaveOn on) {
    TweenManager* m = TweenManager::Current();
    if (m == nullptr) {
        return {};
    }
    wave.amplitude[0] = amplitude.x;
    wave.amplitude[1] = amplitude.y;
    wave.amplitude[2] = amplitude.z;
    wave.rotation = on == WaveOn::LocalRotation;
    // Filled in by CreateWave. It can still be null afterwards, so the binding below is skipped in
    // that case.
    detail::TweenAccessor* accessor = nullptr;
    Tween tween = m->CreateWave(wave, accessor);
    // The lambdas outlive this call, so they capture a pointer by value and not the local
    // reference parameter.
    Transform* tr = &t;
    if (accessor != nullptr) {
        switch (on) {
            case WaveOn::LocalPosition:
                detail::BindAccessor<Vector3>(
                    *accessor, [tr] { return tr->LocalPosition(); },
                    [tr](const Vector3& v) { tr->SetLocalPosition(v); });
                break;
            case WaveOn::LocalScale:
                detail::BindAccessor<Vector3>(
                    *accessor, [tr] { return tr->LocalScale(); },
                    [tr](const Vector3& v) { tr->SetLocalScale(v); });
                break;
            // Stands for LocalRotation, the only value left. The accessor type has to agree with
            // wave.rotation, which was set from the same `on` above.
            default:
                detail::BindAccessor<Quaternion>(
                    *accessor, [tr] { return tr->LocalRotation(); },
                    [tr](const Quaternion& q) { tr->SetLocalRotation(q); });
                break;
        }
    }
    // Safe on an empty handle too, where it changes nothing.
    return tween.SetTarget(t);
}

// Fills in only the punch part of the spec; Wave adds amplitude and rotation later. Duration and
// vibrato pass through unchanged.
detail::WaveSpec Punch(float duration, int vibrato, float elasticity) {
    detail::WaveSpec wave;
    wave.kind = detail::WaveKind::Punch;
    wave.duration = duration;
    wave.vibrato = vibrato;
    // Keeps elasticity within 0..1, the range the header promises: 1.4 becomes 1 and -0.2 becomes
    // 0.
    wave.elasticity = elasticity < 0.0f ? 0.0f : (elasticity > 1.0f ? 1.0f : elasticity);
    return wave;
}

// Shake's counterpart to Punch: sets randomness and fadeOut in place of elasticity, and likewise
// leaves amplitude and rotation to Wave.
detail::WaveSpec Shake(float duration, int vibrato, float randomness, bool fadeOut) {
    detail::WaveSpec wave;
    wave.kind = detail::WaveKind::Shake;
    wave.duration = duration;
    wave.vibrato = vibrato;
    // A direction can differ from the last by half a turn at most, so randomness is held to 0..180
    // degrees: 270 becomes 180.
    wave.randomness = randomness < 0.0f ? 0.0f : (randomness > 180.0f ? 180.0f : randomness);
    wave.fadeOut = fadeOut;
    return wave;
}

// Selects which vector Read and Write touch, so that Axis needs one body for the three properties.
// A new value needs its own case in both functions, or it falls into their default and acts on the
// local scale.
enum class Prop : uint8_t { Position, LocalPosition, LocalScale };

// The getter half of Axis. It must map each Prop to the same property as Write, or a tween would
// start from one property and change another.
Vector3 Read(const Transform& t, Prop p) {
    switch (p) {
        case Prop::Position:
            return t.Position();
        case Prop::LocalPosition:
            return t.LocalPosition();
        default:
            return t.LocalScale();
    }
}

// The setter half of Axis, taking a whole vector because the transform is set by vector and not by
// component.
void Write(Transform& t, Prop p, const Vector3& v) {
    switch (p) {
        case Prop::Position:
            t.SetPosition(v);
            break;
        case Prop::LocalPosition:
            t.SetLocalPosition(v);
            break;
        default:
            t.SetLocalScale(v);
            break;
    }
}

// One axis of a vector property; the other axes keep whatever they hold while the tween runs.
Tween Axis(Transform& t, Prop prop, int axis, float end, float duration) {
    Transform* tr = &t;
    // The getter yields one float, so the tween interpolates a plain number; `axis` is 0, 1 or 2
    // for x, y or z.
    return Tweens::To([tr, prop, axis] { return Read(*tr, prop)[axis]; },
                      [tr, prop, axis](float v) {
                          // Reads the vector afresh on every set instead of keeping a copy from
                          // creation. With the position at (1, 2, 3), axis 0 and v = 5 it writes
                          // (5, 2, 3), so DOMoveX and DOMoveY can run together on one transform.
                          Vector3 p = Read(*tr, prop);
                          p[axis] = v;
                          Write(*tr, prop, p);
                      },
                      end, duration)
        .SetTarget(t);
}

}  // namespace

// Works on the world position, both reading and writing; DOLocalMove does the same on the local
// one.
Tween DOMove(Transform& t, const Vector3& end, float duration) {
    Transform* tr = &t;
    return Tweens::To([tr] { return tr->Position(); }, [tr](const Vector3& v) { tr->SetPosition(v); }, end,
                      duration)
        .SetTarget(t);
}

Tween DOLocalMove(Transform& t, const Vector3& end, float duration) {
    Transform* tr = &t;
    return Tweens::To([tr] { return tr->LocalPosition(); },
                      [tr](const Vector3& v) { tr->SetLocalPosition(v); }, end, duration)
        .SetTarget(t);
}

// World-space axis: the other two world components are read back and rewritten on each step.
Tween DOMoveX(Transform& t, float end, float duration) {
    return Axis(t, Prop::Position, 0, end, duration);
}
Tween DOMoveY(Transform& t, float end, float duration) {
    return Axis(t, Prop::Position, 1, end, duration);
}
Tween DOMoveZ(Transform& t, float end, float duration) {
    return Axis(t, Prop::Position, 2, end, duration);
}
Tween DOLocalMoveX(Transform& t, float end, float duration) {
    return Axis(t, Prop::LocalPosition, 0, end, duration);
}
Tween DOLocalMoveY(Transform& t, float end, float duration) {
    return Axis(t, Prop::LocalPosition, 1, end, duration);
}
Tween DOLocalMoveZ(Transform& t, float end, float duration) {
    return Axis(t, Prop::LocalPosition, 2, end, duration);
}
Tween DOScaleX(Transform& t, float end, float duration) {
    return Axis(t, Prop::LocalScale, 0, end, duration);
}
Tween DOScaleY(Transform& t, float end, float duration) {
    return Axis(t, Prop::LocalScale, 1, end, duration);
}
Tween DOScaleZ(Transform& t, float end, float duration) {
    return Axis(t, Prop::LocalScale, 2, end, duration);
}

Tween DOScale(Transform& t, const Vector3& end, float duration) {
    Transform* tr = &t;
    return Tweens::To([tr] { return tr->LocalScale(); }, [tr](const Vector3& v) { tr->SetLocalScale(v); },
                      end, duration)
        .SetTarget(t);
}

// Spreads one number over the three axes and uses the vector overload: 2 gives the end scale (2,
// 2, 2), whatever the start proportions were.
Tween DOScale(Transform& t, float uniformEnd, float duration) {
    return DOScale(t, Vector3{uniformEnd, uniformEnd, uniformEnd}, duration);
}

// The getter and setter deal in quaternions while the end is given in Euler degrees; ToEuler
// bridges the two and `mode` is passed on to it.
Tween DORotate(Transform& t, const Vector3& endEuler, float duration, RotateMode mode) {
    Transform* tr = &t;
    return Tweens::ToEuler([tr] { return tr->Rotation(); }, [tr](const Quaternion& q) { tr->SetRotation(q); },
                           endEuler, duration, mode)
        .SetTarget(t);
}

Tween DOLocalRotate(Transform& t, const Vector3& endEuler, float duration, RotateMode mode) {
    Transform* tr = &t;
    return Tweens::ToEuler([tr] { return tr->LocalRotation(); },
                           [tr](const Quaternion& q) { tr->SetLocalRotation(q); }, endEuler, duration, mode)
        .SetTarget(t);
}

// Takes the end as a quaternion and goes through Tweens::To, so no RotateMode applies here.
Tween DORotateQuaternion(Transform& t, const Quaternion& end, float duration) {
    Transform* tr = &t;
    return Tweens::To([tr] { return tr->Rotation(); }, [tr](const Quaternion& q) { tr->SetRotation(q); }, end,
                      duration)
        .SetTarget(t);
}

Tween DOLocalRotateQuaternion(Transform& t, const Quaternion& end, float duration) {
    Transform* tr = &t;
    return Tweens::To([tr] { return tr->LocalRotation(); },
                      [tr](const Quaternion& q) { tr->SetLocalRotation(q); }, end, duration)
        .SetTarget(t);
}

// `punch` becomes the wave's amplitude, axis by axis, and the swing is applied to the local
// position.
Tween DOPunchPosition(Transform& t, const Vector3& punch, float duration, int vibrato, float elasticity) {
    return Wave(t, Punch(duration, vibrato, elasticity), punch, WaveOn::LocalPosition);
}

Tween DOPunchScale(Transform& t, const Vector3& punch, float duration, int vibrato, float elasticity) {
    return Wave(t, Punch(duration, vibrato, elasticity), punch, WaveOn::LocalScale);
}

Tween DOPunchRotation(Transform& t, const Vector3& punch, float duration, int vibrato, float elasticity) {
    return Wave(t, Punch(duration, vibrato, elasticity), punch, WaveOn::LocalRotation);
}

// `strength` becomes the per-axis amplitude, so a zero component leaves that axis without an
// offset of its own.
Tween DOShakePosition(Transform& t, float duration, const Vector3& strength, int vibrato, float randomness,
                      bool fadeOut) {
    return Wave(t, Shake(duration, vibrato, randomness, fadeOut), strength, WaveOn::LocalPosition);
}

// The same strength on all three axes; a call that leaves strength out lands here, since only this
// overload has a default for it.
Tween DOShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness,
                      bool fadeOut) {
    return DOShakePosition(t, duration, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut);
}

// Drives the local rotation, so Wave reads the strength as a rotation amplitude and not as a
// vector offset.
Tween DOShakeRotation(Transform& t, float duration, const Vector3& strength, int vibrato, float randomness,
                      bool fadeOut) {
    return Wave(t, Shake(duration, vibrato, randomness, fadeOut), strength, WaveOn::LocalRotation);
}

Tween DOShakeRotation(Transform& t, float duration, float strength, int vibrato, float randomness,
                      bool fadeOut) {
    return DOShakeRotation(t, duration, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut);
}

}  // namespace engine
