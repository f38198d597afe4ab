/*
 * Advances tweens held in pooled slots: each update walks the active list and moves every playing
 * root tween by the frame's delta. SetTime turns the new time into a loop and a progress, then
 * writes a value through the tween's setter or moves a sequence's children the same way, and runs
 * the callbacks. A slot's serial identifies its current tween and zero marks it free, so handles
 * and list entries compare serials before using a slot. Callbacks may kill the tween being moved,
 * so a false from the stepping functions means it is gone and the caller must stop touching it.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/TweenSlot.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace engine {

using namespace detail;

namespace {

constexpr uint32_t kBlockSize = 64;
constexpr size_t kSequenceItemsReserve = 16;
constexpr double kPi = 3.14159265358979323846;

// Handles carry a serial that is unique for the process, so a handle kept from an engine that is
// gone never matches a slot of the next one.
uint32_t g_serial = 0;
uint32_t NextSerial() {
    // Zero is skipped when the counter wraps, because a serial of zero marks a free slot and an
    // empty handle.
    if (++g_serial == 0) {
        g_serial = 1;
    }
    return g_serial;
}

template <class F>
void Guarded(F&& f) {
    GuardedCall(std::forward<F>(f), [] { return "A tween callback"; });
}

// To (-180, 180]: the shortest way round.
float WrapDegrees(float d) {
    // fmod keeps the sign and leaves a value strictly between -360 and 360, so one correction is
    // enough: 350 becomes -10, -190 becomes 170, and -180 becomes 180.
    d = static_cast<float>(std::fmod(static_cast<double>(d), 360.0));
    if (d > 180.0f) {
        d -= 360.0f;
    } else if (d <= -180.0f) {
        d += 360.0f;
    }
    return d;
}

Quaternion LoadQ(const float* f) {
    return {f[0], f[1], f[2], f[3]};
}
void StoreQ(const Quaternion& q, float* f) {
    f[0] = q.x;
    f[1] = q.y;
    f[2] = q.z;
    f[3] = q.w;
}

uint64_t SplitMix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}
// Keeps the top 24 bits, as many as a float holds exactly, so the result lies in [0, 1) and never
// rounds up to 1.
float Unit(uint64_t bits) {
    return static_cast<float>(bits >> 40) / static_cast<float>(1u << 24);
}

// Picks a height z and an angle phi evenly, which spreads directions evenly over the unit sphere.
// The same seed gives the same direction every time.
Vector3 RandomDirection(uint64_t seed) {
    const uint64_t a = SplitMix(seed);
    const uint64_t b = SplitMix(a);
    const double z = 2.0 * Unit(a) - 1.0;
    const double phi = 2.0 * kPi * Unit(b);
    // Rounding could push 1 - z * z just below zero near the poles; the max keeps the square root
    // from returning NaN.
    const double r = std::sqrt(std::max(0.0, 1.0 - z * z));
    return {static_cast<float>(r * std::cos(phi)), static_cast<float>(r * std::sin(phi)),
            static_cast<float>(z)};
}

// Offset of swing k (1..peaks) of a punch or shake, per axis, before the amplitude.
Vector3 WavePoint(const TweenSlot& s, int k) {
    const int n = s.wavePeaks;
    // Points outside 1..peaks are the rest position. WaveOffset relies on this for point 0 and
    // point peaks + 1, so the motion starts and ends without an offset.
    if (k <= 0 || k > n) {
        return Vector3::Zero();
    }
    // Falls linearly from 1 at the first swing to 1/n at the last. A punch with 4 peaks and
    // elasticity 0.5 gives 1, -0.375, 0.5, -0.125: the even swings go the other way, scaled by
    // elasticity.
    const float decay = static_cast<float>(n - k + 1) / static_cast<float>(n);
    if (s.wave.kind == WaveKind::Punch) {
        const float m = (k % 2 == 1) ? decay : -s.wave.elasticity * decay;
        return {m, m, m};
    }
    // A shake swings back and forth along one base direction, each swing turned by a random angle
    // of up to randomness either way. Everything derives from the seed and k, so recomputing a
    // point on a later frame gives the same place and the path does not jump.
    const Vector3 base = RandomDirection(s.waveSeed);
    const uint64_t h = SplitMix(s.waveSeed ^ (static_cast<uint64_t>(k) * 0xD1B54A32D192ED03ull));
    const Vector3 axis = RandomDirection(h);
    const float angle = (2.0f * Unit(SplitMix(h + 1)) - 1.0f) * s.wave.randomness;
    const Vector3 dir = Quaternion::AngleAxis(angle, axis) * ((k % 2 == 1) ? base : -base);
    return dir * (s.wave.fadeOut ? decay : 1.0f);
}

// Smooth travel between the swing points; exactly zero at p = 1.
Vector3 WaveOffset(const TweenSlot& s, float p) {
    p = std::clamp(p, 0.0f, 1.0f);
    // The peaks plus the return to rest make peaks + 1 segments. With 4 peaks, p = 0.5 scales to
    // 2.5, which is halfway from swing 2 to swing 3.
    const int segments = s.wavePeaks + 1;
    const float scaled = p * static_cast<float>(segments);
    const int i = static_cast<int>(std::floor(scaled));
    if (i >= segments) {
        return Vector3::Zero();
    }
    const float u = scaled - static_cast<float>(i);
    // The half cosine starts and ends each segment at zero speed, so the direction changes at a
    // swing point without a visible kink.
    const float f = u >= 1.0f ? 1.0f : static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(u)));
    const Vector3 a = WavePoint(s, i);
    const Vector3 b = WavePoint(s, i + 1);
    return a + (b - a) * f;
}

}  // namespace

// ---- pool ------------------------------------------------------------------------------------

TweenManager::TweenManager(Engine& engine) : _engine(engine) {
    // Asks for 250 slots in total, which Grow supplies as four blocks of 64, so 256 exist before
    // the first tween is made.
    SetCapacity(200, 50);
    _engine.RegisterSystem(EnginePhase::Tweens, this);
}

TweenManager::~TweenManager() {
    _engine.UnregisterSystem(this);
}

TweenManager* TweenManager::Current() {
    Engine* e = Engine::TryCurrent();
    return e ? &e->Service<TweenManager>() : nullptr;
}

TweenManager* TweenManager::TryCurrent() {
    Engine* e = Engine::TryCurrent();
    return e ? e->TryService<TweenManager>() : nullptr;
}

// Storage is only ever added here. Passing smaller numbers lowers the limits at which Allocate
// warns and grows, but existing blocks and sequence data stay.
void TweenManager::SetCapacity(int tweens, int sequences) {
    _tweenCapacity = std::max(tweens, 1);
    _sequenceCapacity = std::max(sequences, 0);
    const size_t slots = static_cast<size_t>(_tweenCapacity) + static_cast<size_t>(_sequenceCapacity);
    while (_blocks.size() * kBlockSize < slots) {
        Grow();
    }
    _active.reserve(slots * 2);  // room for entries of tweens killed since the last update
    while (_sequenceData.size() < static_cast<size_t>(_sequenceCapacity)) {
        auto data = std::make_unique<SequenceData>();
        data->items.reserve(kSequenceItemsReserve);
        _freeSequenceData.push_back(static_cast<uint32_t>(_sequenceData.size()));
        _sequenceData.push_back(std::move(data));
    }
}

// Adds one whole block instead of enlarging an array of slots. Existing slots therefore keep their
// addresses, and a TweenSlot reference held across a callback stays valid even if that callback
// creates tweens and grows the pool.
void TweenManager::Grow() {
    const uint32_t first = static_cast<uint32_t>(_blocks.size() * kBlockSize);
    auto block = std::make_unique<TweenSlot[]>(kBlockSize);
    for (uint32_t i = 0; i < kBlockSize; ++i) {
        block[i].index = first + i;
    }
    _blocks.push_back(std::move(block));
    _free.reserve(_blocks.size() * kBlockSize);
    // Lowest indices on top, so the pool is used front to back.
    for (uint32_t i = kBlockSize; i-- > 0;) {
        _free.push_back(first + i);
    }
}

TweenSlot& TweenManager::At(uint32_t index) const {
    return _blocks[index / kBlockSize][index % kBlockSize];
}

TweenSlot* TweenManager::Resolve(TweenId id) const {
    // The range test must come before At, which indexes the blocks unchecked. The serial test then
    // rejects a handle whose slot was freed or given to another tween.
    if (id.serial == 0 || id.index >= _blocks.size() * kBlockSize) {
        return nullptr;
    }
    TweenSlot& s = At(id.index);
    return s.serial == id.serial ? &s : nullptr;
}

// Comparing with a serial saved earlier also catches a slot that was freed and reused in the
// meantime, which a test for zero would miss.
bool TweenManager::Alive(const TweenSlot& slot, uint32_t serial) const {
    return slot.serial == serial;
}

// Returns a slot with default settings and a fresh serial. Callbacks, target and accessor are not
// reset here because Free and FinishAccess clear them before the slot becomes available again.
TweenSlot* TweenManager::Allocate(bool sequence) {
    if (sequence && _liveSequences >= _sequenceCapacity) {
        // Grows by half, or by at least 4 so that small capacities make progress: 50 becomes 75,
        // while 0 becomes 4. Tweens follow the same rule with a minimum of 8, so 200 becomes 300.
        const int grown = std::max(_sequenceCapacity + _sequenceCapacity / 2, _sequenceCapacity + 4);
        Log::Warning(
            "Tweens: more than {} sequences alive; the pool grows to {} (raise SetCapacity to avoid this)",
            _sequenceCapacity, grown);
        SetCapacity(_tweenCapacity, grown);
    } else if (!sequence && _liveTweens >= _tweenCapacity) {
        const int grown = std::max(_tweenCapacity + _tweenCapacity / 2, _tweenCapacity + 8);
        Log::Warning(
            "Tweens: more than {} tweens alive; the pool grows to {} (raise SetCapacity to avoid this)",
            _tweenCapacity, grown);
        SetCapacity(grown, _sequenceCapacity);
    }
    // The list can be empty even below the capacity: a tween freed while its accessor runs no
    // longer counts as live, but its slot returns only when FinishAccess is reached.
    if (_free.empty()) {
        Grow();
    }
    const uint32_t index = _free.back();
    _free.pop_back();
    TweenSlot& s = At(index);
    s.serial = NextSerial();
    s.kind = TweenKind::Value;
    s.mode = TweenValueMode::Lerp;
    s.count = 1;
    s.loopType = LoopType::Restart;
    s.ease = _defaultEase;
    s.playing = true;
    s.backwards = false;
    s.started = false;
    s.complete = false;
    s.autoKill = true;
    s.unscaled = false;
    s.relative = false;
    s.startSet = false;
    s.nested = false;
    s.hasTarget = false;
    s.useCurve = false;
    s.fired = false;
    s.loops = 1;
    s.completedLoops = 0;
    s.delay = 0;
    s.duration = 0;
    s.overshoot = kDefaultOvershoot;
    s.period = 0;
    s.time = 0;
    s.parent = 0;
    s.sequence = -1;
    for (int i = 0; i < 4; ++i) {
        s.start[i] = s.end[i] = s.change[i] = 0;
    }
    s.wave = WaveSpec{};
    s.wavePeaks = 1;
    s.waveSeed = 0;
    if (sequence) {
        if (_freeSequenceData.empty()) {
            auto data = std::make_unique<SequenceData>();
            data->items.reserve(kSequenceItemsReserve);
            _freeSequenceData.push_back(static_cast<uint32_t>(_sequenceData.size()));
            _sequenceData.push_back(std::move(data));
        }
        s.sequence = static_cast<int32_t>(_freeSequenceData.back());
        _freeSequenceData.pop_back();
        SequenceData& d = *_sequenceData[static_cast<size_t>(s.sequence)];
        d.items.clear();
        d.duration = 0;
        d.lastStart = 0;
        d.cycle = 0;
        d.position = 0;
        s.kind = TweenKind::Sequence;
        // The timeline itself runs linearly whatever the default ease is; the children apply their
        // own eases.
        s.ease = Ease::Linear;
        ++_liveSequences;
    } else {
        ++_liveTweens;
    }
    return &s;
}

// Releases a slot and, for a sequence, its children. It runs no callbacks, so KillSlot has to take
// the kill callback out beforehand.
void TweenManager::Free(TweenSlot& s) {
    if (s.serial == 0) {
        return;
    }
    const bool wasRoot = !s.nested;
    // Cleared before anything is released, so that from here on every handle and list entry for
    // this tween fails its serial test.
    s.serial = 0;
    if (s.kind == TweenKind::Sequence) {
        SequenceData& d = *_sequenceData[static_cast<size_t>(s.sequence)];
        // Children first; the list is walked by index because freeing never touches it.
        for (size_t i = 0; i < d.items.size(); ++i) {
            TweenSlot& child = At(d.items[i].index);
            // A child may have been killed on its own and its slot reused; the serial test keeps
            // the sequence from freeing a stranger.
            if (child.serial == d.items[i].serial) {
                Free(child);
            }
        }
        d.items.clear();
        _freeSequenceData.push_back(static_cast<uint32_t>(s.sequence));
        s.sequence = -1;
        --_liveSequences;
    } else {
        --_liveTweens;
    }
    s.target = Ref<Object>();
    s.call.Reset();
    for (auto& cb : s.callbacks) {
        cb.Reset();
    }
    // Resetting the accessor now would destroy the function that is still executing. The slot also
    // stays off the free list, so no new tween can take it before FinishAccess completes the
    // release.
    if (s.accessing > 0) {
        s.pendingFree = true;  // its getter or setter is running: let it return first
    } else {
        s.accessor.get.Reset();
        s.accessor.set.Reset();
        _free.push_back(s.index);
    }
    // Nested tweens were already counted when they joined their sequence. Update uses the count
    // only to decide whether the active list needs compacting.
    if (wasRoot) {
        ++_staleEntries;
    }
}

uint64_t TweenManager::NextRandom() {
    _random = SplitMix(_random);
    return _random;
}

// ---- creation --------------------------------------------------------------------------------

Tween TweenManager::CreateValue(TweenValueMode mode, int count, const float* end, float duration,
                                TweenAccessor*& accessor) {
    TweenSlot* s = Allocate(false);
    s->kind = TweenKind::Value;
    s->mode = mode;
    s->count = static_cast<uint8_t>(std::clamp(count, 1, 4));
    for (int i = 0; i < 4; ++i) {
        s->end[i] = end[i];
    }
    s->duration = std::max(duration, 0.0f);
    accessor = &s->accessor;
    const uint32_t index = s->index;
    _active.push_back({index, s->serial});
    return Tween(TweenId{index, s->serial});
}

// For a wave, change holds the amplitude per axis, not a difference. Rotations use four components
// because the accessor exchanges a quaternion.
Tween TweenManager::CreateWave(const WaveSpec& wave, TweenAccessor*& accessor) {
    TweenSlot* s = Allocate(false);
    s->kind = TweenKind::Wave;
    s->wave = wave;
    s->count = wave.rotation ? 4 : 3;
    for (int i = 0; i < 3; ++i) {
        s->change[i] = wave.amplitude[i];
    }
    s->duration = std::max(wave.duration, 0.0f);
    // Vibrato is swings per second, rounded to a whole number for the duration: 10 over 0.5
    // seconds gives 5, and 10 over 0.25 seconds gives 2.5, rounded to 3. The lower limit of 1 also
    // keeps WavePoint from dividing by zero.
    const double swings = std::floor(std::max(0, wave.vibrato) * static_cast<double>(s->duration) + 0.5);
    s->wavePeaks = static_cast<int>(std::clamp(swings, 1.0, 1000.0));
    s->waveSeed = NextRandom();
    accessor = &s->accessor;
    const uint32_t index = s->index;
    _active.push_back({index, s->serial});
    return Tween(TweenId{index, s->serial});
}

// The wait is stored as the duration of a tween without a value. SetTime runs the stored call when
// that duration is reached.
Tween TweenManager::CreateDelayedCall(float seconds, bool unscaled, TweenCallback*& callback) {
    TweenSlot* s = Allocate(false);
    s->kind = TweenKind::Call;
    s->duration = std::max(seconds, 0.0f);
    s->unscaled = unscaled;
    s->ease = Ease::Linear;
    callback = &s->call;
    const uint32_t index = s->index;
    _active.push_back({index, s->serial});
    return Tween(TweenId{index, s->serial});
}

Sequence TweenManager::CreateSequence() {
    TweenSlot* s = Allocate(true);
    const uint32_t index = s->index;
    _active.push_back({index, s->serial});
    return Sequence(TweenId{index, s->serial});
}

// ---- the clock -------------------------------------------------------------------------------

double TweenManager::FullDuration(const TweenSlot& s) const {
    if (s.loops < 0) {
        return std::numeric_limits<double>::infinity();
    }
    const double d = s.kind == TweenKind::Sequence ? _sequenceData[static_cast<size_t>(s.sequence)]->duration
                                                   : static_cast<double>(s.duration);
    return static_cast<double>(s.delay) + d * s.loops;
}

bool TweenManager::Invoke(TweenSlot& s, TweenCallbackKind kind) {
    TweenCallback& slot = s.Callback(kind);
    if (!slot) {
        return true;
    }
    const uint32_t serial = s.serial;
    // Run from a local: the callback may kill this tween, reuse its slot or set a new callback.
    TweenCallback running = std::move(slot);
    Guarded([&] { running(); });
    if (!Alive(s, serial)) {
        return false;
    }
    // An occupied slot means the callback installed a replacement while it ran, and that one is
    // kept. Otherwise the original goes back for its next run.
    if (!slot) {
        slot = std::move(running);
    }
    return true;
}

namespace {
// Same scheme as Invoke, for the main action of a delayed call or of a callback item in a
// sequence.
bool InvokeCall(TweenSlot& s) {
    if (!s.call) {
        return true;
    }
    const uint32_t serial = s.serial;
    TweenCallback running = std::move(s.call);
    Guarded([&] { running(); });
    if (s.serial != serial) {
        return false;
    }
    if (!s.call) {
        s.call = std::move(running);
    }
    return true;
}
}  // namespace

// Runs when the time first gets past the delay, so the start value is what the property holds at
// that moment and not what it held at creation. Returns false if the getter or the start callback
// killed the tween.
bool TweenManager::Startup(TweenSlot& s, bool callbacks) {
    s.started = true;
    if ((s.kind == TweenKind::Value || s.kind == TweenKind::Wave) && s.accessor.get) {
        float cur[4] = {0, 0, 0, 0};
        CallGet(s, cur);
        // Zero is a sufficient test here: a tween killed inside its getter has its slot held back
        // until the getter returns, so nothing can have reused it yet.
        if (s.serial == 0) {
            return false;
        }
        if (s.kind == TweenKind::Wave) {
            for (int i = 0; i < 4; ++i) {
                s.start[i] = cur[i];
            }
            // start keeps the original quaternion for an exact return, while end is borrowed to
            // hold the Euler angles that ApplyValue adds the offsets to.
            if (s.wave.rotation) {
                const Vector3 e = LoadQ(cur).EulerAngles();
                s.end[0] = e.x;
                s.end[1] = e.y;
                s.end[2] = e.z;
            }
        } else if (!s.startSet) {
            switch (s.mode) {
                case TweenValueMode::Lerp:
                    for (int i = 0; i < s.count; ++i) {
                        s.start[i] = cur[i];
                        // A relative end is an offset from the current value: at 5 with an end of
                        // 3, end becomes 8 and change 3.
                        if (s.relative) {
                            s.end[i] += cur[i];
                        }
                        s.change[i] = s.end[i] - s.start[i];
                    }
                    break;
                case TweenValueMode::Slerp: {
                    for (int i = 0; i < 4; ++i) {
                        s.start[i] = cur[i];
                    }
                    if (s.relative) {
                        StoreQ(LoadQ(cur) * LoadQ(s.end), s.end);
                    }
                    break;
                }
                case TweenValueMode::Euler:
                case TweenValueMode::EulerBeyond: {
                    const Vector3 e = LoadQ(cur).EulerAngles();
                    const float from[3] = {e.x, e.y, e.z};
                    for (int i = 0; i < 3; ++i) {
                        s.start[i] = from[i];
                        if (s.relative) {
                            s.end[i] += from[i];
                        }
                        // Plain Euler takes the shorter way: from 350 to 10 the difference of -340
                        // wraps to 20. EulerBeyond and relative turns keep the full difference, so
                        // a relative 720 still makes two whole turns.
                        const float diff = s.end[i] - from[i];
                        s.change[i] =
                            (s.mode == TweenValueMode::Euler && !s.relative) ? WrapDegrees(diff) : diff;
                    }
                    break;
                }
            }
            s.startSet = true;
        }
    }
    return !callbacks || Invoke(s, TweenCallbackKind::Start);
}

void TweenManager::ApplyValue(TweenSlot& s, int cycle, float progress) {
    if (!s.accessor.set) {
        return;
    }
    // Odd loops of a yoyo run the progress backwards, so the ease is mirrored in time as well.
    const bool mirrored = s.loopType == LoopType::Yoyo && (cycle % 2 == 1);
    const float t = mirrored ? 1.0f - progress : progress;
    float e = 0;
    if (s.useCurve) {
        const auto& keys = s.curve.Keys();
        // Stretches the progress over the curve's own length: if the last key is at 2, a progress
        // of 0.5 reads the curve at 1.
        const float last = keys.empty() ? 1.0f : keys.back().time;
        e = s.curve.Evaluate(last > 0.0f ? t * last : t);
    } else {
        e = Evaluate(s.ease, t, s.overshoot, s.period);
    }
    // Each loop of an incremental tween continues where the previous one ended. With start 0 and
    // change 10, loop 2 goes from 20 to 30.
    const bool incremental = s.loopType == LoopType::Incremental && cycle > 0;
    float out[4] = {0, 0, 0, 0};

    if (s.kind == TweenKind::Wave) {
        const Vector3 off = WaveOffset(s, e);
        if (s.wave.rotation) {
            // Writes back the stored quaternion unchanged when there is no offset; converting
            // through Euler angles could leave a small difference from the original rotation.
            if (off == Vector3::Zero()) {
                for (int i = 0; i < 4; ++i) {
                    out[i] = s.start[i];
                }
            } else {
                const Vector3 euler{s.end[0] + s.change[0] * off.x, s.end[1] + s.change[1] * off.y,
                                    s.end[2] + s.change[2] * off.z};
                StoreQ(Quaternion::Euler(euler), out);
            }
        } else {
            out[0] = s.start[0] + s.change[0] * off.x;
            out[1] = s.start[1] + s.change[1] * off.y;
            out[2] = s.start[2] + s.change[2] * off.z;
        }
        CallSet(s, out);
        return;
    }

    switch (s.mode) {
        case TweenValueMode::Lerp: {
            const float c = static_cast<float>(cycle);
            for (int i = 0; i < s.count; ++i) {
                // a * (1 - e) + b * e lands exactly on both ends.
                const float a = incremental ? s.start[i] + s.change[i] * c : s.start[i];
                const float b = incremental ? s.start[i] + s.change[i] * (c + 1.0f) : s.end[i];
                out[i] = a * (1.0f - e) + b * e;
            }
            break;
        }
        case TweenValueMode::Slerp: {
            const Quaternion a = LoadQ(s.start);
            const Quaternion b = LoadQ(s.end);
            // The ends bypass the interpolation so that the target receives exactly the stored
            // start and end rotations.
            StoreQ(e == 0.0f ? a : e == 1.0f ? b : Quaternion::SlerpUnclamped(a, b, e), out);
            break;
        }
        case TweenValueMode::Euler:
        case TweenValueMode::EulerBeyond: {
            // Loop and progress combine into one factor: in loop 2 at half way, a change of 90
            // adds 225 degrees to the start.
            const float k = incremental ? static_cast<float>(cycle) + e : e;
            StoreQ(Quaternion::Euler(s.start[0] + s.change[0] * k, s.start[1] + s.change[1] * k,
                                     s.start[2] + s.change[2] * k),
                   out);
            break;
        }
    }
    CallSet(s, out);
}

void TweenManager::CallGet(TweenSlot& s, float* out) {
    // The count lets Free see that the accessor is running. It is a count and not a flag because a
    // getter or setter may cause the same tween to be accessed again.
    ++s.accessing;
    s.accessor.get(out);
    FinishAccess(s);
}

void TweenManager::CallSet(TweenSlot& s, const float* in) {
    ++s.accessing;
    s.accessor.set(in);
    FinishAccess(s);
}

void TweenManager::FinishAccess(TweenSlot& s) {
    // Only the outermost access finishes a release that Free postponed, when none of the functions
    // being destroyed is running any more.
    if (--s.accessing == 0 && s.pendingFree) {
        s.pendingFree = false;
        s.accessor.get.Reset();
        s.accessor.set.Reset();
        _free.push_back(s.index);
    }
}

// Moves a tween to an absolute time, delay included, whether it is played, completed, rewound or
// driven by a sequence. With callbacks false the values are still written, but nothing is called
// back. Returns false once the tween is no longer alive.
bool TweenManager::SetTime(TweenSlot& s, double time, bool callbacks) {
    const uint32_t serial = s.serial;
    const double full = FullDuration(s);
    time = std::clamp(time, 0.0, full);
    // Equal times count as forward, so a tween with no duration can still start and complete.
    const bool forward = time >= s.time;
    if (!s.started) {
        // Before the start, time passes without touching the property: nothing has been read yet
        // that could be written back.
        if (!forward || time < s.delay) {
            s.time = time;
            return true;
        }
        s.time = time;
        if (!Startup(s, callbacks)) {
            return false;
        }
    }
    double local = time - s.delay;
    if (local < 0.0 && forward) {
        s.time = time;  // waiting out the delay again after a restart
        return true;
    }
    // Snapping to zero lets Step see the start as reached. With a delay of 1, going back from 1.05
    // to 0.95 ends at 0 straight away.
    if (local <= 0.0 && !forward) {
        time = 0.0;  // back at the start; backwards play does not wait through the delay
        local = 0.0;
    }
    s.time = time;

    const double d = s.kind == TweenKind::Sequence ? _sequenceData[static_cast<size_t>(s.sequence)]->duration
                                                   : static_cast<double>(s.duration);
    int cycle = 0;
    int done = 0;
    double inCycle = d;  // seconds into the current loop, kept in double for nested timelines
    // The end belongs to the last loop at full progress. Three loops of 2 seconds at time 6 give
    // loop 2 at progress 1; dividing would give loop 3 at progress 0 and show the start value.
    if (s.loops >= 0 && time >= full) {
        cycle = std::max(s.loops, 1) - 1;
        done = s.loops;
    } else if (d > 0.0) {
        // The cap keeps the conversion to int within range when an endless tween has run through a
        // huge number of loops. For normal times, a local time of 3 with a duration of 2 gives
        // loop 1 and 1 second into it.
        const double c =
            std::min(std::floor(local / d), static_cast<double>(std::numeric_limits<int>::max() - 1));
        cycle = static_cast<int>(c);
        done = cycle;
        inCycle = std::clamp(local - c * d, 0.0, d);
    }
    const float progress = d > 0.0 ? static_cast<float>(inCycle / d) : 1.0f;
    const int previousLoops = s.completedLoops;
    s.completedLoops = done;
    // Moving away from the end re-arms completion, so Complete can run again the next time the end
    // is reached.
    if (time < full) {
        s.complete = false;
    }

    if (s.kind == TweenKind::Sequence) {
        const SequenceData& data = *_sequenceData[static_cast<size_t>(s.sequence)];
        const bool mirrored = s.loopType == LoopType::Yoyo && (cycle % 2 == 1);
        const double position = mirrored ? data.duration - inCycle : inCycle;
        if (!DriveSequence(s, cycle, position, callbacks)) {
            return false;
        }
    } else if (s.kind != TweenKind::Call) {
        ApplyValue(s, cycle, progress);
    }

    if (callbacks) {
        if (!Invoke(s, TweenCallbackKind::Update)) {
            return false;
        }
        if (forward) {
            // One large step can finish several loops: with a duration of 0.1, a step of 0.35
            // writes the value once but runs StepComplete three times.
            for (int i = previousLoops; i < done; ++i) {
                if (!Invoke(s, TweenCallbackKind::StepComplete)) {
                    return false;
                }
            }
        }
    }
    // The flag is set before the callbacks run, so a callback that moves the tween to its end
    // again does not trigger completion twice.
    if (forward && s.loops >= 0 && time >= full && !s.complete) {
        s.complete = true;
        if (callbacks) {
            if (s.kind == TweenKind::Call && !InvokeCall(s)) {
                return false;
            }
            if (!Invoke(s, TweenCallbackKind::Complete)) {
                return false;
            }
        }
    }
    // A setter may have killed the tween above without being noticed. Its callbacks were cleared
    // by then, so the calls in between did nothing, and this test reports it.
    return Alive(s, serial);
}

// Places the children for a position within a loop, first handling the change of loop if there was
// one. Without that, children near the end of the old loop would be left short of their final
// values.
bool TweenManager::DriveSequence(TweenSlot& s, int cycle, double position, bool callbacks) {
    SequenceData& d = *_sequenceData[static_cast<size_t>(s.sequence)];
    if (cycle != d.cycle) {
        const bool wasMirrored = s.loopType == LoopType::Yoyo && (d.cycle % 2 == 1);
        const bool restart = s.loopType != LoopType::Yoyo;
        if (cycle > d.cycle) {
            // Finish the loop the children are in, then start the new one.
            if (!MoveChildren(s, wasMirrored ? 0.0 : d.duration, callbacks, !wasMirrored)) {
                return false;
            }
            // A yoyo needs no rewind, since its next loop starts exactly where the children
            // already are.
            if (restart) {
                RewindChildren(s);
            }
        } else {
            // Played backwards into an earlier loop.
            if (!MoveChildren(s, wasMirrored ? d.duration : 0.0, false, false)) {
                return false;
            }
            if (restart && !MoveChildren(s, d.duration, false, false)) {
                return false;
            }
        }
        for (const SequenceItem& item : d.items) {
            TweenSlot& child = At(item.index);
            if (item.isCallback && child.serial == item.serial) {
                child.fired = cycle < d.cycle;  // going back: callbacks of that loop already ran
            }
        }
        d.cycle = cycle;
    }
    const bool mirrored = s.loopType == LoopType::Yoyo && (cycle % 2 == 1);
    return MoveChildren(s, position, callbacks, !mirrored);
}

bool TweenManager::MoveChildren(TweenSlot& s, double position, bool callbacks, bool playsForward) {
    SequenceData& d = *_sequenceData[static_cast<size_t>(s.sequence)];
    const uint32_t serial = s.serial;
    // The order follows the direction of travel: earliest start first when moving ahead, latest
    // first when moving back. Where children share a property, the one that should win writes
    // last.
    const bool forward = position >= d.position;
    d.position = position;
    const size_t n = d.items.size();
    for (size_t k = 0; k < n && k < d.items.size(); ++k) {
        // Copied, because a callback run below may add to the sequence and move the list's
        // storage.
        const SequenceItem item = d.items[forward ? k : n - 1 - k];
        TweenSlot& child = At(item.index);
        if (child.serial != item.serial) {
            continue;
        }
        if (item.isCallback) {
            // Callback items run when the timeline plays forwards, not on a yoyo's way back.
            if (playsForward && forward && !child.fired && position >= item.start) {
                child.fired = true;
                if (callbacks && !InvokeCall(child)) {
                    if (!Alive(s, serial)) {
                        return false;
                    }
                    continue;
                }
                if (!Alive(s, serial)) {
                    return false;
                }
            }
            continue;
        }
        if (child.hasTarget && !child.target.Get()) {
            // A nested tween's target is gone: the sequence goes with it, silently.
            KillSlot(s, false, false);
            return false;
        }
        const double local = std::clamp(position - item.start, 0.0, item.span);
        // A child with no length has a local time of 0 both before and after its start, so
        // comparing times alone would skip it forever. This makes it run once the timeline reaches
        // it.
        const bool reaching = forward && position >= item.start && !child.complete;
        if (local == child.time && !reaching) {
            continue;
        }
        // The result is ignored because a child that died only drops out of the timeline; what
        // matters is whether the sequence survived. Children are moved without Step, so completing
        // does not free them and they can be replayed in the next loop.
        SetTime(child, local, callbacks);
        if (!Alive(s, serial)) {
            return false;
        }
    }
    return true;
}

void TweenManager::RewindChildren(TweenSlot& s) {
    SequenceData& d = *_sequenceData[static_cast<size_t>(s.sequence)];
    // Last to first, so that the earliest tween of a shared property sets its start value last.
    for (size_t k = d.items.size(); k-- > 0;) {
        const SequenceItem& item = d.items[k];
        TweenSlot& child = At(item.index);
        if (child.serial != item.serial) {
            continue;
        }
        child.fired = false;
        // Children that never started have no start value to restore. The others keep the one they
        // captured first, so later loops begin from the same place.
        if (!item.isCallback && child.started) {
            if (child.hasTarget && !child.target.Get()) {
                continue;
            }
            SetTime(child, 0.0, false);
        }
    }
    d.position = 0;
}

bool TweenManager::Step(TweenSlot& s, double delta) {
    const uint32_t serial = s.serial;
    if (!SetTime(s, s.backwards ? s.time - delta : s.time + delta, true) || !Alive(s, serial)) {
        return false;
    }
    // Going backwards never kills the tween, even with autoKill; reaching the start only stops it.
    if (!s.backwards && s.complete) {
        if (s.autoKill) {
            KillSlot(s, false, true);
            return false;
        }
        s.playing = false;
    } else if (s.backwards && s.time <= 0.0) {
        s.playing = false;
    }
    return true;
}

void TweenManager::Update(float scaledDeltaSeconds, float unscaledDeltaSeconds) {
    // A callback may call Update again; the nested call is dropped so tweens do not advance twice
    // and the list is not compacted during the walk.
    if (_updating > 0) {
        return;
    }
    ++_updating;
    const double scaled = std::max(0.0f, scaledDeltaSeconds);
    const double unscaled = std::max(0.0f, unscaledDeltaSeconds);
    // Tweens created by callbacks are appended beyond this count and get their first step in the
    // next update.
    const size_t n = _active.size();
    for (size_t i = 0; i < n; ++i) {
        const ActiveEntry e = _active[i];
        TweenSlot& s = At(e.index);
        if (s.serial != e.serial || s.nested) {
            continue;
        }
        // A vanished target ends the tween without running any callback, the kill callback
        // included.
        if (s.hasTarget && !s.target.Get()) {
            KillSlot(s, false, false);
            continue;
        }
        if (!s.playing) {
            continue;
        }
        Step(s, s.unscaled ? unscaled : scaled);
    }
    --_updating;
    if (_staleEntries > 0) {
        // Compacting waits until the walk is over, since kills leave their entries in place to
        // keep the indices steady. Survivors keep their order, and tweens that have joined a
        // sequence are dropped because the sequence drives them.
        size_t w = 0;
        for (size_t r = 0; r < _active.size(); ++r) {
            const ActiveEntry e = _active[r];
            const TweenSlot& s = At(e.index);
            if (s.serial == e.serial && !s.nested) {
                _active[w++] = e;
            }
        }
        _active.resize(w);
        _staleEntries = 0;
    }
}

void TweenManager::OnPhase(EnginePhase phase) {
    if (phase == EnginePhase::Tweens) {
        const TimeState& t = _engine.GetTime();
        Update(t.deltaTime, t.unscaledDeltaTime);
    }
}

// ---- kill and complete -----------------------------------------------------------------------

void TweenManager::CompleteSlot(TweenSlot& s) {
    if (s.loops < 0) {
        return;  // no end to jump to
    }
    if (s.hasTarget && !s.target.Get()) {
        KillSlot(s, false, false);
        return;
    }
    const uint32_t serial = s.serial;
    // Jumping to the end runs the start, update, step and complete callbacks on the way, and any
    // of these may already have killed the tween.
    if (!SetTime(s, FullDuration(s), true) || !Alive(s, serial)) {
        return;
    }
    if (s.autoKill) {
        KillSlot(s, false, true);
    } else {
        s.playing = false;
    }
}

void TweenManager::KillSlot(TweenSlot& s, bool complete, bool runOnKill) {
    const uint32_t serial = s.serial;
    if (serial == 0) {
        return;
    }
    // Completion is skipped for endless tweens, which have no final value, and for delayed calls,
    // so killing one of those with complete set cancels it without running it.
    if (complete && s.kind != TweenKind::Call && s.loops >= 0) {
        if (s.hasTarget && !s.target.Get()) {
            runOnKill = false;
        } else if (!s.complete || s.backwards) {
            if (!SetTime(s, FullDuration(s), true) || !Alive(s, serial)) {
                return;
            }
        }
    }
    // Taken out only after the jump to the end, whose callbacks may have replaced it. It runs
    // after Free, so the handle is already dead inside it and the slot may be reused there.
    TweenCallback onKill = std::move(s.Callback(TweenCallbackKind::Kill));
    Free(s);
    if (runOnKill && onKill) {
        Guarded([&] { onKill(); });
    }
}

int TweenManager::Kill(const Object* target, bool complete) {
    if (target == nullptr) {
        return 0;
    }
    int killed = 0;
    // The count is fixed up front, so tweens that the callbacks create in response are not killed
    // in the same pass.
    const size_t n = _active.size();
    for (size_t i = 0; i < n && i < _active.size(); ++i) {
        const ActiveEntry e = _active[i];
        TweenSlot& s = At(e.index);
        // Only root tweens match. A nested tween with this target is left to its sequence.
        if (s.serial == e.serial && !s.nested && s.hasTarget && s.target.Get() == target) {
            KillSlot(s, complete, true);
            ++killed;
        }
    }
    return killed;
}

int TweenManager::KillAll(bool complete) {
    int killed = 0;
    const size_t n = _active.size();
    for (size_t i = 0; i < n && i < _active.size(); ++i) {
        const ActiveEntry e = _active[i];
        TweenSlot& s = At(e.index);
        if (s.serial == e.serial && !s.nested) {
            KillSlot(s, complete, true);
            ++killed;
        }
    }
    return killed;
}

bool TweenManager::IsTweening(const Object* target) const {
    if (target == nullptr) {
        return false;
    }
    for (const ActiveEntry& e : _active) {
        const TweenSlot& s = At(e.index);
        // Paused tweens and tweens inside a sequence do not count.
        if (s.serial == e.serial && !s.nested && s.playing && s.hasTarget && s.target.Get() == target) {
            return true;
        }
    }
    return false;
}

// ---- sequences -------------------------------------------------------------------------------

bool TweenManager::AddToSequence(TweenSlot& seq, const TweenHandle& handle, double at, bool prepend) {
    TweenSlot* child = Resolve(handle.Id());
    if (child == nullptr) {
        Log::Warning("Sequence: the tween to add is not active (killed, finished or empty); nothing added");
        return false;
    }
    if (child == &seq || child->nested) {
        Log::Warning("Sequence: the tween to add already belongs to a sequence; nothing added");
        return false;
    }
    // An endless child would have an infinite span, and the timeline could never reach its end.
    if (child->loops < 0) {
        Log::Warning("Sequence: a nested tween cannot loop forever; it plays once");
        child->loops = 1;
    }
    // From here the child's time is set by the sequence, so its own clock state is cleared. Its
    // active entry is now stale and goes at the end of the next update.
    child->nested = true;
    child->parent = seq.index;
    child->time = 0;
    child->completedLoops = 0;
    child->complete = false;
    child->playing = true;
    child->backwards = false;
    ++_staleEntries;

    SequenceData& d = *_sequenceData[static_cast<size_t>(seq.sequence)];
    const double span = FullDuration(*child);
    if (prepend) {
        // Everything moves back to make room at the front: with starts at 0 and 2 and a total of
        // 4, prepending 1.5 seconds gives 1.5, 3.5 and 5.5.
        for (SequenceItem& item : d.items) {
            item.start += span;
        }
        d.duration += span;
        at = 0.0;
    }
    SequenceItem item{child->index, child->serial, std::max(at, 0.0), span, false};
    // Keeps the items sorted by start, which MoveChildren depends on. Among equal starts the new
    // item goes last, so tweens that begin together are played in the order they were added.
    auto pos = std::upper_bound(d.items.begin(), d.items.end(), item.start,
                                [](double t, const SequenceItem& i) { return t < i.start; });
    d.items.insert(pos, item);
    d.lastStart = item.start;
    d.duration = std::max(d.duration, item.start + span);
    return true;
}

// Reads the children's lengths again after their settings may have changed. Starts stay where they
// are, and the total can only grow, so a timeline longer than its items keeps its length.
void TweenManager::RecomputeSequence(TweenSlot& seq) {
    SequenceData& d = *_sequenceData[static_cast<size_t>(seq.sequence)];
    for (SequenceItem& item : d.items) {
        TweenSlot& child = At(item.index);
        if (child.serial == item.serial && !item.isCallback) {
            item.span = FullDuration(child);
            d.duration = std::max(d.duration, item.start + item.span);
        }
    }
}

}  // namespace engine
