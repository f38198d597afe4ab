#pragma once
// Internal to the tween module: the pooled state of one tween or sequence. Not for other modules.
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/TweenManager.h"

#include <cstdint>
#include <vector>

namespace engine::detail {

enum class TweenKind : uint8_t { Value, Wave, Call, Sequence };

struct TweenSlot {
    uint32_t serial = 0;  // 0 while free
    uint32_t index = 0;   // own place in the pool
    TweenKind kind = TweenKind::Value;
    TweenValueMode mode = TweenValueMode::Lerp;
    uint8_t count = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;

    bool playing = true;
    bool backwards = false;
    bool started = false;
    bool complete = false;
    bool autoKill = true;
    bool unscaled = false;
    bool relative = false;
    bool startSet = false;  // From() already fixed the start and end values
    bool nested = false;
    bool hasTarget = false;
    bool useCurve = false;
    bool fired = false;        // callback items: ran in the current pass of their sequence
    bool pendingFree = false;  // killed from inside its own getter or setter
    uint8_t accessing = 0;     // depth of getter/setter calls running now

    int loops = 1;  // -1: forever
    int completedLoops = 0;
    float delay = 0;
    float duration = 0;
    float overshoot = kDefaultOvershoot;
    float period = 0;
    double time = 0;  // seconds including the delay

    Ref<Object> target;
    uint32_t parent = 0;    // index of the owning sequence while nested
    int32_t sequence = -1;  // SequenceData index of a sequence

    // Value modes: start/end/change as floats. Euler modes keep angles in start/change and the
    // given end angles in end. Waves: the start value (a quaternion for rotations) in start, its
    // Euler angles in end, the amplitude in change.
    float start[4] = {0, 0, 0, 0};
    float end[4] = {0, 0, 0, 0};
    float change[4] = {0, 0, 0, 0};
    WaveSpec wave;
    int wavePeaks = 1;
    uint64_t waveSeed = 0;

    AnimationCurve curve;
    TweenAccessor accessor;
    TweenCallback call;  // delayed call / sequence callback item
    TweenCallback callbacks[5];

    TweenCallback& Callback(TweenCallbackKind k) { return callbacks[static_cast<int>(k)]; }
};

struct SequenceItem {
    uint32_t index;
    uint32_t serial;
    double start;
    double span;  // the child's delay plus all its loops
    bool isCallback;
};

struct SequenceData {
    std::vector<SequenceItem> items;  // sorted by start, stable
    double duration = 0;
    double lastStart = 0;  // where Join puts the next item
    int cycle = 0;         // the loop whose state the children show
    double position = 0;   // seconds into that loop
};

}  // namespace engine::detail
