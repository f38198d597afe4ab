#pragma once
// TweenManager: the per-engine pool and clock of tweens (engine.Service<TweenManager>()). It runs
// in the frame's tweens phase: game-time tweens advance by Time::DeltaTime(), real-time ones
// (SetUpdate(true)) by Time::UnscaledDeltaTime(). A tween created before the phase advances in
// that same frame; one created from a tween callback first advances in the next frame.
//
// Memory: slots are pooled and reused; callbacks (up to 48 bytes of capture) and getter/setter
// closures (up to 40 bytes each) are stored inside the slot, so once warmed up neither running nor
// creating tweens allocates. Bigger captures still work but cost a heap allocation at creation.
// Reserve the expected number up front with SetCapacity; going past it grows the pool and logs a
// warning.
//
// Module helpers (UI fades, camera FOV, ...) build on Tweens::To with lambdas plus SetTarget;
// the value-building entry points below exist for Tweens:: and the transform helpers.
#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

namespace detail {

struct TweenSlot;
struct SequenceData;

// How the values of a tween are computed from its progress.
enum class TweenValueMode : uint8_t {
    Lerp,         // 1..4 floats, component-wise
    Slerp,        // a quaternion, spherical
    Euler,        // a quaternion driven through Euler angles (shortest turn per axis)
    EulerBeyond,  // a quaternion driven through Euler angles as given (full turns kept)
};

// Getter and setter of a tween's value, as up to four floats.
struct TweenAccessor {
    InlineFunction<void(float*), 40> get;
    InlineFunction<void(const float*), 40> set;
};

enum class WaveKind : uint8_t { Punch, Shake };

struct WaveSpec {
    WaveKind kind = WaveKind::Punch;
    bool rotation = false;  // the accessor carries a quaternion (offsets are Euler degrees)
    float amplitude[3] = {0, 0, 0};
    float duration = 0;
    int vibrato = 10;
    float elasticity = 1;   // punch: how far the back swings go past the start (0..1)
    float randomness = 90;  // shake: degrees of spread between successive directions
    bool fadeOut = true;    // shake: the swings shrink toward the end
};

}  // namespace detail

class TweenManager final : public IEngineService, public IEngineSystem {
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The manager of the current engine, created on first use; null without an engine.
    static TweenManager* Current();
    // Same, without creating it.
    static TweenManager* TryCurrent();

    // How many live tweens and sequences to expect: room for them is made now, and going past
    // them later logs a warning. The pool never gives memory back.
    void SetCapacity(int tweens, int sequences);
    int TweenCapacity() const { return _tweenCapacity; }
    int SequenceCapacity() const { return _sequenceCapacity; }
    // Ease of tweens that do not set one (OutQuad unless changed).
    void SetDefaultEase(Ease ease) { _defaultEase = ease; }
    Ease DefaultEase() const { return _defaultEase; }
    // Seeds the directions of shakes, for repeatable runs.
    void SetRandomSeed(uint64_t seed) { _random = seed; }

    int LiveTweens() const { return _liveTweens; }  // tweens, nested ones and delayed calls
    int LiveSequences() const { return _liveSequences; }

    // Advances every root tween; the tweens phase calls it with the frame's deltas.
    void Update(float scaledDeltaSeconds, float unscaledDeltaSeconds);
    void OnPhase(EnginePhase phase) override;

    // Kills every root tween and sequence with this target; returns how many.
    int Kill(const Object* target, bool complete = false);
    int KillAll(bool complete = false);
    bool IsTweening(const Object* target) const;

    // Building blocks for Tweens:: and module helpers. `end` holds the value as floats (for
    // the Euler modes: the end angles in degrees). The accessor is filled in by the caller.
    Tween CreateValue(detail::TweenValueMode mode, int count, const float* end, float duration,
                      detail::TweenAccessor*& accessor);
    // Punch or shake around the value read at start; ends exactly on it.
    Tween CreateWave(const detail::WaveSpec& wave, detail::TweenAccessor*& accessor);
    // A wait that runs its callback at the end (the callback slot is returned to be filled).
    Tween CreateDelayedCall(float seconds, bool unscaled, detail::TweenCallback*& callback);
    Sequence CreateSequence();

private:
    friend class TweenHandle;
    friend class Sequence;
    struct ActiveEntry {
        uint32_t index;
        uint32_t serial;
    };

    detail::TweenSlot* Resolve(detail::TweenId id) const;
    detail::TweenSlot& At(uint32_t index) const;
    detail::TweenSlot* Allocate(bool sequence);
    void Free(detail::TweenSlot& slot);
    void Grow();
    void KillSlot(detail::TweenSlot& slot, bool complete, bool runOnKill);
    void CompleteSlot(detail::TweenSlot& slot);

    // The clock of one tween: moves it to `time` (seconds including its delay), starting it,
    // applying its value and running callbacks on the way. Returns false when the tween died.
    bool SetTime(detail::TweenSlot& slot, double time, bool callbacks);
    bool Step(detail::TweenSlot& slot, double delta);
    bool Startup(detail::TweenSlot& slot, bool callbacks);
    void ApplyValue(detail::TweenSlot& slot, int cycle, float cycleProgress);
    void CallGet(detail::TweenSlot& slot, float* out);
    void CallSet(detail::TweenSlot& slot, const float* in);
    void FinishAccess(detail::TweenSlot& slot);
    bool DriveSequence(detail::TweenSlot& slot, int cycle, double position, bool callbacks);
    bool MoveChildren(detail::TweenSlot& slot, double position, bool callbacks, bool playsForward);
    void RewindChildren(detail::TweenSlot& slot);
    bool Invoke(detail::TweenSlot& slot, detail::TweenCallbackKind kind);
    bool Alive(const detail::TweenSlot& slot, uint32_t serial) const;
    double FullDuration(const detail::TweenSlot& slot) const;
    void RecomputeSequence(detail::TweenSlot& sequence);
    bool AddToSequence(detail::TweenSlot& sequence, const TweenHandle& child, double at, bool prepend);
    uint64_t NextRandom();

    Engine& _engine;
    std::vector<std::unique_ptr<detail::TweenSlot[]>> _blocks;
    std::vector<uint32_t> _free;
    std::vector<ActiveEntry> _active;
    std::vector<std::unique_ptr<detail::SequenceData>> _sequenceData;
    std::vector<uint32_t> _freeSequenceData;
    int _tweenCapacity = 0;
    int _sequenceCapacity = 0;
    int _liveTweens = 0;
    int _liveSequences = 0;
    size_t _staleEntries = 0;
    int _updating = 0;
    Ease _defaultEase = Ease::OutQuad;
    uint64_t _random = 0x5EED5EEDu;
};

}  // namespace engine
