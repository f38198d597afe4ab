#pragma once
// Tween and Sequence: handles to animations run by the engine's TweenManager.
//
// A handle is a generation-checked id, cheap to copy and safe to keep after the animation is gone:
// every call on a dead or empty handle does nothing and every query reads "inactive". Settings
// chain on the handle (`Tweens::To(...).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete(f)`) and
// belong right after creation: a tween reads its delay, loops and start value when it starts,
// which is at its first update after the delay (the frame's tweens phase).
//
// Rules the game relies on:
// - Kill(complete = true) jumps a tween to its end value and runs OnComplete, then kills it;
//   a delayed call killed that way is dropped without its callback. Killing something that has
//   already ended does nothing. A tween that loops forever has no end: Complete() leaves it as
//   it is and Kill(true) kills it where it stands.
// - A tween with a target (SetTarget; the transform helpers set it) dies silently, without any
//   callback, once its target is destroyed. Activation of the target does not matter.
// - Nested tweens belong to their sequence: control the sequence, not them.
#include "engine/math/Easing.h"
#include "engine/tween/InlineFunction.h"

#include <cstdint>
#include <utility>

namespace engine {

class AnimationCurve;
class Object;
class TweenManager;

// How a tween repeats: Restart jumps back to the start, Yoyo plays every other loop backwards
// (ease included), Incremental adds the change again on every loop.
enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

namespace detail {

struct TweenSlot;

struct TweenId {
    uint32_t index = 0;
    uint32_t serial = 0;  // 0: empty handle
};

enum class TweenCallbackKind : uint8_t { Start, Update, StepComplete, Complete, Kill };
using TweenCallback = InlineFunction<void(), 48>;

}  // namespace detail

// Queries and controls shared by tweens and sequences.
class TweenHandle {
public:
    bool IsActive() const;    // alive (running, paused, or kept after completion)
    bool IsPlaying() const;   // alive and not paused, not finished
    bool IsComplete() const;  // reached its end (only seen on tweens with SetAutoKill(false))
    // Seconds played since the delay ended: over all loops, or within the current loop.
    float Elapsed(bool includeLoops = true) const;
    // One loop's length, or all loops' (infinity when it loops forever). Delay not included.
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;
    float Delay() const;

    void Pause();
    void Play();
    void PlayForward();
    // Plays towards the start (the delay is not played backwards) and stops there.
    void PlayBackwards();
    // Back to the start value and plays again, waiting for the delay when includeDelay.
    void Restart(bool includeDelay = true);
    // Jumps to the end, running what would have run on the way (the final OnStepComplete,
    // OnComplete; a sequence's pending callbacks; a delayed call's callback).
    void Complete();
    void Kill(bool complete = false);

    friend bool operator==(const TweenHandle& a, const TweenHandle& b) {
        return a._id.index == b._id.index && a._id.serial == b._id.serial;
    }

    detail::TweenId Id() const { return _id; }

protected:
    TweenHandle() = default;
    explicit TweenHandle(detail::TweenId id) : _id(id) {}

    void DoSetEase(Ease ease, float overshootOrAmplitude, float period);
    void DoSetEase(const AnimationCurve& curve);
    void DoSetDelay(float seconds);
    void DoSetLoops(int loops, LoopType type);
    void DoSetUpdate(bool unscaled);
    void DoSetTarget(const Object* target);
    void DoSetRelative(bool relative);
    void DoSetAutoKill(bool autoKill);
    void DoFrom(bool relative);
    detail::TweenCallback* CallbackSlot(detail::TweenCallbackKind kind) const;
    static detail::TweenSlot* FindSlot(detail::TweenId id, TweenManager*& manager);

    detail::TweenId _id;
};

// The chainable settings, returning the handle's own type.
template <class Self>
class TweenSettings : public TweenHandle {
public:
    // Ease::... with Back's overshoot, Elastic's amplitude and period, a flash ease's count.
    Self& SetEase(Ease ease, float overshootOrAmplitude = kDefaultOvershoot, float period = 0.0f) {
        DoSetEase(ease, overshootOrAmplitude, period);
        return Me();
    }
    // The curve maps the tween's progress (stretched to the curve's last key time) to eased progress.
    Self& SetEase(const AnimationCurve& curve) {
        DoSetEase(curve);
        return Me();
    }
    Self& SetDelay(float seconds) {
        DoSetDelay(seconds);
        return Me();
    }
    // loops: the number of plays (-1 forever, 0 acts as 1).
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        DoSetLoops(loops, type);
        return Me();
    }
    // true: real time, running at time scale 0; false (the default): game time.
    Self& SetUpdate(bool unscaled) {
        DoSetUpdate(unscaled);
        return Me();
    }
    // Ties the tween to an engine object: Tweens::Kill(target) finds it, and it dies silently when
    // the target is destroyed. Point it at the object the setter touches.
    Self& SetTarget(const Object* target) {
        DoSetTarget(target);
        return Me();
    }
    Self& SetTarget(const Object& target) { return SetTarget(&target); }
    // The end value is an offset from the start value (read when the tween starts).
    Self& SetRelative(bool relative = true) {
        DoSetRelative(relative);
        return Me();
    }
    // Kept alive after completion (paused at the end) so that it can be restarted or played
    // backwards; kill it when done with it.
    Self& SetAutoKill(bool autoKill) {
        DoSetAutoKill(autoKill);
        return Me();
    }
    // Plays from the given value to the current one: reads the current value now as the end, and
    // sets the given one (or current + given when relative) at once.
    Self& From(bool relative = false) {
        DoFrom(relative);
        return Me();
    }

    // Callbacks. Each slot holds one callback; setting it again replaces it.
    template <class F>
    Self& OnStart(F&& f) {
        return SetCallback(detail::TweenCallbackKind::Start, std::forward<F>(f));
    }
    template <class F>
    Self& OnUpdate(F&& f) {
        return SetCallback(detail::TweenCallbackKind::Update, std::forward<F>(f));
    }
    template <class F>
    Self& OnStepComplete(F&& f) {
        return SetCallback(detail::TweenCallbackKind::StepComplete, std::forward<F>(f));
    }
    template <class F>
    Self& OnComplete(F&& f) {
        return SetCallback(detail::TweenCallbackKind::Complete, std::forward<F>(f));
    }
    // Runs whenever the tween goes away: killed, or ended and auto-killed. Not when its target
    // was destroyed.
    template <class F>
    Self& OnKill(F&& f) {
        return SetCallback(detail::TweenCallbackKind::Kill, std::forward<F>(f));
    }

protected:
    TweenSettings() = default;
    explicit TweenSettings(detail::TweenId id) : TweenHandle(id) {}

private:
    Self& Me() { return static_cast<Self&>(*this); }
    template <class F>
    Self& SetCallback(detail::TweenCallbackKind kind, F&& f) {
        if (detail::TweenCallback* slot = CallbackSlot(kind)) {
            slot->Assign(std::forward<F>(f));
        }
        return Me();
    }
};

class Tween final : public TweenSettings<Tween> {
public:
    Tween() = default;
    // Any handle (a sequence too) as a plain tween handle.
    Tween(const TweenHandle& other) : TweenSettings(other.Id()) {}
    explicit Tween(detail::TweenId id) : TweenSettings(id) {}
};

// A timeline of tweens and callbacks. Positions are in seconds from the sequence's start; nested
// tweens keep their own delay, loops and ease, and read their start values when the sequence
// first reaches them. A nested tween that loops forever plays once. Sequences loop Restart or
// Yoyo (Incremental acts as Restart); an ease set on a sequence is ignored.
class Sequence final : public TweenSettings<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(detail::TweenId id) : TweenSettings(id) {}

    // At the end of the sequence.
    Sequence& Append(const TweenHandle& tween);
    // At the start of the last item added (Append, Insert, Join, AppendInterval).
    Sequence& Join(const TweenHandle& tween);
    Sequence& Insert(float atSeconds, const TweenHandle& tween);
    // At 0; everything already there moves later by the tween's length.
    Sequence& Prepend(const TweenHandle& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);

    template <class F>
    Sequence& AppendCallback(F&& f) {
        return InsertCallbackAt(-1.0f, std::forward<F>(f));
    }
    template <class F>
    Sequence& InsertCallback(float atSeconds, F&& f) {
        return InsertCallbackAt(atSeconds < 0.0f ? 0.0f : atSeconds, std::forward<F>(f));
    }

private:
    // atSeconds < 0: at the end.
    template <class F>
    Sequence& InsertCallbackAt(float atSeconds, F&& f) {
        if (detail::TweenCallback* slot = AddCallbackItem(atSeconds)) {
            slot->Assign(std::forward<F>(f));
        }
        return *this;
    }
    detail::TweenCallback* AddCallbackItem(float atSeconds);
    detail::TweenSlot* FindSequence(TweenManager*& manager) const;
};

}  // namespace engine
