#pragma once
// Tweens: creating tweens, sequences and delayed calls on the current engine's TweenManager.
//
//   Tweens::To([&] { return _alpha; }, [&](float a) { SetAlpha(a); }, 0.0f, 0.25f)
//       .SetEase(Ease::Linear).SetTarget(this).OnComplete([this] { Hide(); });
//
// To() tweens float, Vector2, Vector3, Vector4, Color and Quaternion (the getter's return type
// decides). It is the whole toolkit that module helpers (fades, colours, FOV, slider values,
// anchored positions, layout sizes) need: a getter and a setter lambda, the end value, and
// SetTarget on the object the setter touches so the tween dies with it. Transform helpers live
// in TransformTweens.h.
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

#include <type_traits>
#include <utility>

namespace engine {

namespace detail {

template <class T>
struct TweenValue {
    static constexpr bool kSupported = false;
};
template <>
struct TweenValue<float> {
    static constexpr bool kSupported = true;
    static constexpr int kCount = 1;
    static constexpr TweenValueMode kMode = TweenValueMode::Lerp;
    static void Store(float v, float* o) { o[0] = v; }
    static float Load(const float* i) { return i[0]; }
};
template <>
struct TweenValue<Vector2> {
    static constexpr bool kSupported = true;
    static constexpr int kCount = 2;
    static constexpr TweenValueMode kMode = TweenValueMode::Lerp;
    static void Store(const Vector2& v, float* o) {
        o[0] = v.x;
        o[1] = v.y;
    }
    static Vector2 Load(const float* i) { return {i[0], i[1]}; }
};
template <>
struct TweenValue<Vector3> {
    static constexpr bool kSupported = true;
    static constexpr int kCount = 3;
    static constexpr TweenValueMode kMode = TweenValueMode::Lerp;
    static void Store(const Vector3& v, float* o) {
        o[0] = v.x;
        o[1] = v.y;
        o[2] = v.z;
    }
    static Vector3 Load(const float* i) { return {i[0], i[1], i[2]}; }
};
template <>
struct TweenValue<Vector4> {
    static constexpr bool kSupported = true;
    static constexpr int kCount = 4;
    static constexpr TweenValueMode kMode = TweenValueMode::Lerp;
    static void Store(const Vector4& v, float* o) {
        o[0] = v.x;
        o[1] = v.y;
        o[2] = v.z;
        o[3] = v.w;
    }
    static Vector4 Load(const float* i) { return {i[0], i[1], i[2], i[3]}; }
};
template <>
struct TweenValue<Color> {
    static constexpr bool kSupported = true;
    static constexpr int kCount = 4;
    static constexpr TweenValueMode kMode = TweenValueMode::Lerp;
    static void Store(const Color& v, float* o) {
        o[0] = v.r;
        o[1] = v.g;
        o[2] = v.b;
        o[3] = v.a;
    }
    static Color Load(const float* i) { return {i[0], i[1], i[2], i[3]}; }
};
template <>
struct TweenValue<Quaternion> {
    static constexpr bool kSupported = true;
    static constexpr int kCount = 4;
    static constexpr TweenValueMode kMode = TweenValueMode::Slerp;
    static void Store(const Quaternion& v, float* o) {
        o[0] = v.x;
        o[1] = v.y;
        o[2] = v.z;
        o[3] = v.w;
    }
    static Quaternion Load(const float* i) { return {i[0], i[1], i[2], i[3]}; }
};

template <class G>
using GetterValue = std::decay_t<std::invoke_result_t<std::decay_t<G>&>>;

// Fills an accessor from a getter returning T and a setter taking T.
template <class T, class G, class S>
void BindAccessor(TweenAccessor& accessor, G&& getter, S&& setter) {
    accessor.get.Assign(
        [g = std::forward<G>(getter)](float* out) mutable { TweenValue<T>::Store(g(), out); });
    accessor.set.Assign(
        [s = std::forward<S>(setter)](const float* in) mutable { s(TweenValue<T>::Load(in)); });
}

}  // namespace detail

// Rotation tweens given as Euler angles: Fast takes the shortest turn on each axis,
// FastBeyond360 turns exactly by the difference of the angles (a 360 turns once around).
enum class RotateMode : uint8_t { Fast, FastBeyond360 };

class Tweens {
public:
    template <class G, class S>
    static Tween To(G&& getter, S&& setter, const detail::GetterValue<G>& end, float duration) {
        using T = detail::GetterValue<G>;
        static_assert(detail::TweenValue<T>::kSupported,
                      "Tweens::To animates float, Vector2, Vector3, Vector4, Color or Quaternion");
        static_assert(std::is_invocable_v<std::decay_t<S>&, const T&>,
                      "the setter must take the getter's type");
        TweenManager* manager = TweenManager::Current();
        if (manager == nullptr) {
            return {};
        }
        float e[4] = {0, 0, 0, 0};
        detail::TweenValue<T>::Store(end, e);
        detail::TweenAccessor* accessor = nullptr;
        Tween t = manager->CreateValue(detail::TweenValue<T>::kMode, detail::TweenValue<T>::kCount, e,
                                       duration, accessor);
        if (accessor != nullptr) {
            detail::BindAccessor<T>(*accessor, std::forward<G>(getter), std::forward<S>(setter));
        }
        return t;
    }

    // A rotation driven through Euler angles (degrees): getter and setter take quaternions.
    template <class G, class S>
    static Tween ToEuler(G&& getter, S&& setter, const Vector3& endEulerDegrees, float duration,
                         RotateMode mode = RotateMode::Fast) {
        static_assert(std::is_same_v<detail::GetterValue<G>, Quaternion>,
                      "ToEuler's getter returns a Quaternion");
        TweenManager* manager = TweenManager::Current();
        if (manager == nullptr) {
            return {};
        }
        const float e[4] = {endEulerDegrees.x, endEulerDegrees.y, endEulerDegrees.z, 0};
        detail::TweenAccessor* accessor = nullptr;
        Tween t = manager->CreateValue(
            mode == RotateMode::Fast ? detail::TweenValueMode::Euler : detail::TweenValueMode::EulerBeyond, 3,
            e, duration, accessor);
        if (accessor != nullptr) {
            detail::BindAccessor<Quaternion>(*accessor, std::forward<G>(getter), std::forward<S>(setter));
        }
        return t;
    }

    // A value from `from` to `to`, handed to onValue every update (a tween of nothing but a number).
    template <class F>
    static Tween ToFloat(float from, float to, float duration, F&& onValue) {
        return To([from] { return from; }, std::forward<F>(onValue), to, duration);
    }

    // Runs fn after `seconds` (real time unless ignoreTimeScale is false). Kill(true) drops it
    // without running fn; Complete() runs it now.
    template <class F>
    static Tween DelayedCall(float seconds, F&& fn, bool ignoreTimeScale = true) {
        TweenManager* manager = TweenManager::Current();
        if (manager == nullptr) {
            return {};
        }
        detail::TweenCallback* callback = nullptr;
        Tween t = manager->CreateDelayedCall(seconds, ignoreTimeScale, callback);
        if (callback != nullptr) {
            callback->Assign(std::forward<F>(fn));
        }
        return t;
    }

    static Sequence NewSequence();

    // Kills every tween and sequence whose target is `target`; returns how many.
    static int Kill(const Object* target, bool complete = false);
    static int Kill(const Object& target, bool complete = false) { return Kill(&target, complete); }
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object* target);
};

}  // namespace engine
