/*
 * Implements the handle calls by resolving the stored id to the manager's TweenSlot and reading or
 * changing that slot; when the id no longer resolves, queries return a neutral value and other
 * calls do nothing. Controls first turn away nested tweens, whose clock belongs to their sequence.
 * Settings write straight into the slot, and those that change a nested tween's length have the
 * parent sequence recomputed. The sequence builders share two numbers in SequenceData: `duration`,
 * where Append places things, and `lastStart`, where Join does.
 */
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/TweenSlot.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

using namespace detail;

// Hands back the manager as well, because many callers need it for the next step. A non-null slot
// implies a non-null manager, so callers test only the slot.
TweenSlot* TweenHandle::FindSlot(TweenId id, TweenManager*& manager) {
    manager = TweenManager::TryCurrent();
    return manager ? manager->Resolve(id) : nullptr;
}

namespace {

// Controls of a nested tween would fight its sequence's clock.
bool RefuseNested(const TweenSlot& s, const char* what) {
    if (s.nested) {
        // Returning true tells the calling control to leave the slot as it is; `what` only names
        // the call in the message.
        Log::Warning("Tween.{}: the tween belongs to a sequence; control the sequence instead", what);
        return true;
    }
    return false;
}

}  // namespace

// ---- queries ---------------------------------------------------------------------------------

bool TweenHandle::IsActive() const {
    TweenManager* m = nullptr;
    return FindSlot(_id, m) != nullptr;
}

bool TweenHandle::IsPlaying() const {
    TweenManager* m = nullptr;
    const TweenSlot* s = FindSlot(_id, m);
    // PlayBackwards does not clear `complete`, so a finished tween that has been sent backwards
    // must still count as playing.
    return s != nullptr && s->playing && !(s->complete && !s->backwards);
}

bool TweenHandle::IsComplete() const {
    TweenManager* m = nullptr;
    const TweenSlot* s = FindSlot(_id, m);
    return s != nullptr && s->complete;
}

float TweenHandle::Elapsed(bool includeLoops) const {
    TweenManager* m = nullptr;
    const TweenSlot* s = FindSlot(_id, m);
    if (s == nullptr) {
        return 0.0f;
    }
    // `time` includes the delay, so the delay is taken off and the wait itself reads as 0: with
    // delay 0.5 and time 0.3 the result is 0.
    const double local = std::max(0.0, s->time - s->delay);
    if (includeLoops) {
        return static_cast<float>(local);
    }
    // Removes the loops already finished: with loops of 2 s, one completed and 2.5 s played, this
    // gives 0.5. The clamp keeps the result within one loop.
    const double d = Duration(false);
    return static_cast<float>(std::clamp(local - d * s->completedLoops, 0.0, d));
}

float TweenHandle::Duration(bool includeLoops) const {
    TweenManager* m = nullptr;
    const TweenSlot* s = FindSlot(_id, m);
    if (s == nullptr) {
        return 0.0f;
    }
    // A sequence's length grows as items are added and lives in its SequenceData; other kinds keep
    // theirs in the slot.
    const double d = s->kind == TweenKind::Sequence
                         ? m->_sequenceData[static_cast<size_t>(s->sequence)]->duration
                         : static_cast<double>(s->duration);
    if (!includeLoops) {
        return static_cast<float>(d);
    }
    // A negative loop count means forever. Otherwise three loops of 2 s give 6.
    return s->loops < 0 ? std::numeric_limits<float>::infinity() : static_cast<float>(d * s->loops);
}

int TweenHandle::CompletedLoops() const {
    TweenManager* m = nullptr;
    const TweenSlot* s = FindSlot(_id, m);
    return s ? s->completedLoops : 0;
}

float TweenHandle::Delay() const {
    TweenManager* m = nullptr;
    const TweenSlot* s = FindSlot(_id, m);
    return s ? s->delay : 0.0f;
}

// ---- controls --------------------------------------------------------------------------------

void TweenHandle::Pause() {
    TweenManager* m = nullptr;
    // The null test must come first, since RefuseNested dereferences the slot.
    if (TweenSlot* s = FindSlot(_id, m); s && !RefuseNested(*s, "Pause")) {
        s->playing = false;
    }
}

void TweenHandle::Play() {
    TweenManager* m = nullptr;
    if (TweenSlot* s = FindSlot(_id, m); s && !RefuseNested(*s, "Play")) {
        // Leaves the direction alone: after PlayBackwards and Pause, Play goes on backwards.
        // PlayForward is the call that also resets it.
        s->playing = true;
    }
}

void TweenHandle::PlayForward() {
    TweenManager* m = nullptr;
    if (TweenSlot* s = FindSlot(_id, m); s && !RefuseNested(*s, "PlayForward")) {
        s->backwards = false;
        s->playing = true;
    }
}

void TweenHandle::PlayBackwards() {
    TweenManager* m = nullptr;
    if (TweenSlot* s = FindSlot(_id, m); s && !RefuseNested(*s, "PlayBackwards")) {
        s->backwards = true;
        s->playing = true;
    }
}

void TweenHandle::Restart(bool includeDelay) {
    TweenManager* m = nullptr;
    TweenSlot* s = FindSlot(_id, m);
    if (s == nullptr || RefuseNested(*s, "Restart")) {
        return;
    }
    // Checked before any value is written back, because the setter may touch the destroyed target.
    // Unlike Kill, this passes false as the last argument, in keeping with the silent death of
    // tweens that lose their target.
    if (s->hasTarget && !s->target.Get()) {
        m->KillSlot(*s, false, false);
        return;
    }
    // A tween that has not started needs only its clock and flags reset, as done below.
    if (s->started) {
        if (s->kind == TweenKind::Sequence) {
            SequenceData& d = *m->_sequenceData[static_cast<size_t>(s->sequence)];
            // Odd cycles are the mirrored ones under Yoyo: 1 and 3 qualify, 0 and 2 do not.
            if (d.cycle != 0 && s->loopType == LoopType::Yoyo && (d.cycle % 2 == 1)) {
                // Children show a mirrored loop: bring them to its start first.
                m->MoveChildren(*s, 0.0, false, false);
            }
            // Must follow the move above, so that the children are rewound from the start of the
            // loop they were showing.
            m->RewindChildren(*s);
            d.cycle = 0;
        } else if (s->kind != TweenKind::Call) {
            // Loop 0 at progress 0 puts the start value back. Calls are left out because they have
            // no value to apply.
            m->ApplyValue(*s, 0, 0.0f);
        }
    }
    // Setting the time to the delay skips the wait: with a delay of 0.5 the clock starts at 0.5,
    // and Elapsed reads 0 at once.
    s->time = includeDelay ? 0.0 : static_cast<double>(s->delay);
    s->completedLoops = 0;
    s->complete = false;
    s->backwards = false;
    s->playing = true;
}

void TweenHandle::Complete() {
    TweenManager* m = nullptr;
    if (TweenSlot* s = FindSlot(_id, m); s && !RefuseNested(*s, "Complete")) {
        m->CompleteSlot(*s);
    }
}

void TweenHandle::Kill(bool complete) {
    TweenManager* m = nullptr;
    if (TweenSlot* s = FindSlot(_id, m); s && !RefuseNested(*s, "Kill")) {
        m->KillSlot(*s, complete, true);
    }
}

// ---- settings --------------------------------------------------------------------------------

void TweenHandle::DoSetEase(Ease ease, float overshootOrAmplitude, float period) {
    TweenManager* m = nullptr;
    if (TweenSlot* s = FindSlot(_id, m)) {
        // Settings do not go through RefuseNested, so a tween that is already in a sequence can
        // still be adjusted.
        s->ease = ease;
        s->overshoot = overshootOrAmplitude;
        s->period = period;
        // The last SetEase wins: this switches off a curve given earlier, and the curve overload
        // switches it on again.
        s->useCurve = false;
    }
}

void TweenHandle::DoSetEase(const AnimationCurve& curve) {
    TweenManager* m = nullptr;
    if (TweenSlot* s = FindSlot(_id, m)) {
        s->curve = curve;  // reuses the slot's key storage once it is large enough
        s->useCurve = true;
    }
}

void TweenHandle::DoSetDelay(float seconds) {
    TweenManager* m = nullptr;
    if (TweenSlot* s = FindSlot(_id, m)) {
        // Once started, the clock already contains the old delay; changing it would shift the
        // elapsed time, which is computed as time minus delay.
        if (s->started) {
            Log::Warning("Tween.SetDelay: the tween has already started; the delay is ignored");
            return;
        }
        s->delay = std::max(seconds, 0.0f);
        if (s->nested) {
            // The child's delay is part of the room it takes up in its parent, so the parent's
            // timing has to be worked out again.
            m->RecomputeSequence(m->At(s->parent));
        }
    }
}

void TweenHandle::DoSetLoops(int loops, LoopType type) {
    TweenManager* m = nullptr;
    if (TweenSlot* s = FindSlot(_id, m)) {
        // Brings the count to either -1 or a positive number: 0 becomes 1 and -5 becomes -1.
        if (loops == 0) {
            loops = 1;
        } else if (loops < 0) {
            loops = -1;
        }
        // A sequence needs a finite length for its children, so an endless nested tween is cut to
        // one play.
        if (loops < 0 && s->nested) {
            Log::Warning("Tween.SetLoops: a nested tween cannot loop forever; it plays once");
            loops = 1;
        }
        s->loops = loops;
        s->loopType = type;
        if (s->nested) {
            m->RecomputeSequence(m->At(s->parent));
        }
    }
}

void TweenHandle::DoSetUpdate(bool unscaled) {
    TweenManager* m = nullptr;
    if (TweenSlot* s = FindSlot(_id, m)) {
        s->unscaled = unscaled;
    }
}

void TweenHandle::DoSetTarget(const Object* target) {
    TweenManager* m = nullptr;
    if (TweenSlot* s = FindSlot(_id, m)) {
        // Ref<Object> is built from a non-const pointer; nothing here changes the object through
        // it.
        s->target = Ref<Object>(const_cast<Object*>(target));
        // Remembers that a target was given. A reference that has gone null can then be told apart
        // from a tween that never had a target.
        s->hasTarget = target != nullptr;
    }
}

void TweenHandle::DoSetRelative(bool relative) {
    TweenManager* m = nullptr;
    if (TweenSlot* s = FindSlot(_id, m)) {
        // By now the end value has been worked out against a fixed start, so changing how it
        // should be read would come too late.
        if (s->startSet) {
            Log::Warning("Tween.SetRelative: the start value is already fixed; ignored");
            return;
        }
        s->relative = relative;
    }
}

void TweenHandle::DoSetAutoKill(bool autoKill) {
    TweenManager* m = nullptr;
    if (TweenSlot* s = FindSlot(_id, m)) {
        s->autoKill = autoKill;
    }
}

void TweenHandle::DoFrom(bool relative) {
    TweenManager* m = nullptr;
    TweenSlot* s = FindSlot(_id, m);
    if (s == nullptr) {
        return;
    }
    // `startSet` also blocks a second From, which would otherwise swap the values back. Without a
    // getter there is no current value to use as the end.
    if (s->kind != TweenKind::Value || s->started || s->startSet || !s->accessor.get) {
        Log::Warning("Tween.From: only a value tween that has not started can play from a value; ignored");
        return;
    }
    // The getter may read the target, so it must not run once that object is destroyed.
    if (s->hasTarget && !s->target.Get()) {
        return;
    }
    float cur[4] = {0, 0, 0, 0};
    m->CallGet(*s, cur);
    // The getter is the caller's code and may kill this very tween; a serial of 0 marks a slot
    // that no longer holds one.
    if (s->serial == 0) {
        return;
    }
    switch (s->mode) {
        // Start is computed before `end` is overwritten, since it needs the given value. With
        // current 10 and given 4: start 4, end 10, change 6; when relative: start 14, end 10,
        // change -4.
        case TweenValueMode::Lerp:
            for (int i = 0; i < s->count; ++i) {
                s->start[i] = relative ? cur[i] + s->end[i] : s->end[i];
                s->end[i] = cur[i];
                s->change[i] = s->end[i] - s->start[i];
            }
            break;
        case TweenValueMode::Slerp: {
            // Both rotations are copied out first because the loop below overwrites `end`. The
            // product order matters, as quaternion multiplication does not commute.
            const Quaternion now{cur[0], cur[1], cur[2], cur[3]};
            const Quaternion given{s->end[0], s->end[1], s->end[2], s->end[3]};
            const Quaternion from = relative ? now * given : given;
            const float f[4] = {from.x, from.y, from.z, from.w};
            for (int i = 0; i < 4; ++i) {
                s->start[i] = f[i];
                s->end[i] = cur[i];
            }
            break;
        }
        case TweenValueMode::Euler:
        case TweenValueMode::EulerBeyond: {
            // These modes work on three angles in degrees, so the four quaternion components from
            // the getter are converted first.
            const Vector3 now = Quaternion{cur[0], cur[1], cur[2], cur[3]}.EulerAngles();
            const float n[3] = {now.x, now.y, now.z};
            for (int i = 0; i < 3; ++i) {
                s->start[i] = relative ? n[i] + s->end[i] : s->end[i];
                s->end[i] = n[i];
                const float diff = s->end[i] - s->start[i];
                if (s->mode == TweenValueMode::Euler) {
                    // fmod keeps the sign and leaves a value between -360 and 360, so one
                    // correction brings it into (-180, 180], the shorter way round. From 10 to 350
                    // the difference 340 becomes -20; -180 becomes 180.
                    float w = static_cast<float>(std::fmod(static_cast<double>(diff), 360.0));
                    w = w > 180.0f ? w - 360.0f : (w <= -180.0f ? w + 360.0f : w);
                    s->change[i] = w;
                } else {
                    // Keeps whole turns: from 720 to 0 the change stays -720, two full turns back.
                    s->change[i] = diff;
                }
            }
            break;
        }
    }
    // Fixes the start, so a later From or SetRelative is refused. The offset is already folded
    // into it, hence `relative` is cleared.
    s->startSet = true;
    s->relative = false;
    // Shows the start value at once, without waiting for the delay or the first update.
    m->ApplyValue(*s, 0, 0.0f);
}

TweenCallback* TweenHandle::CallbackSlot(TweenCallbackKind kind) const {
    TweenManager* m = nullptr;
    TweenSlot* s = FindSlot(_id, m);
    // Points into the slot itself, so it is meant to be filled right away, as SetCallback does.
    // Null makes SetCallback drop the callable.
    return s ? &s->Callback(kind) : nullptr;
}

// ---- sequences -------------------------------------------------------------------------------

TweenSlot* Sequence::FindSequence(TweenManager*& m) const {
    TweenSlot* s = FindSlot(_id, m);
    // A Sequence can be built from any id, so the kind is checked before its `sequence` index is
    // used.
    return (s && s->kind == TweenKind::Sequence) ? s : nullptr;
}

Sequence& Sequence::Append(const TweenHandle& tween) {
    TweenManager* m = nullptr;
    if (TweenSlot* s = FindSequence(m)) {
        // The current length is the start position, so the new tween begins where the timeline
        // ends so far.
        m->AddToSequence(*s, tween, m->_sequenceData[static_cast<size_t>(s->sequence)]->duration, false);
    }
    return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
    TweenManager* m = nullptr;
    if (TweenSlot* s = FindSequence(m)) {
        m->AddToSequence(*s, tween, m->_sequenceData[static_cast<size_t>(s->sequence)]->lastStart, false);
    }
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenHandle& tween) {
    TweenManager* m = nullptr;
    if (TweenSlot* s = FindSequence(m)) {
        m->AddToSequence(*s, tween, std::max(atSeconds, 0.0f), false);
    }
    return *this;
}

Sequence& Sequence::Prepend(const TweenHandle& tween) {
    TweenManager* m = nullptr;
    if (TweenSlot* s = FindSequence(m)) {
        // The final flag marks a prepend, which moves the existing items later instead of
        // overlapping them.
        m->AddToSequence(*s, tween, 0.0, true);
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    TweenManager* m = nullptr;
    if (TweenSlot* s = FindSequence(m)) {
        SequenceData& d = *m->_sequenceData[static_cast<size_t>(s->sequence)];
        // Taken before the length grows, so that a following Join starts together with the
        // interval. With length 3, AppendInterval(1) gives lastStart 3 and duration 4.
        d.lastStart = d.duration;
        d.duration += std::max(seconds, 0.0f);
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    TweenManager* m = nullptr;
    if (TweenSlot* s = FindSequence(m)) {
        SequenceData& d = *m->_sequenceData[static_cast<size_t>(s->sequence)];
        const double shift = std::max(seconds, 0.0f);
        // Shifting every item by the same amount keeps the list sorted by start, which the search
        // in AddCallbackItem relies on.
        for (SequenceItem& item : d.items) {
            item.start += shift;
        }
        d.duration += shift;
        // The interval now sits at 0, so a following Join starts there.
        d.lastStart = 0;
    }
    return *this;
}

TweenCallback* Sequence::AddCallbackItem(float atSeconds) {
    TweenManager* m = nullptr;
    TweenSlot* s = FindSequence(m);
    if (s == nullptr) {
        return nullptr;
    }
    const uint32_t seqIndex = s->index;
    const int32_t dataIndex = s->sequence;
    TweenSlot* item = m->Allocate(false);  // may grow the pool; `s` stays valid (blocks never move)
    // The callback is stored as a nested slot of kind Call, owned by the sequence and listed in it
    // as an item of zero length.
    item->kind = TweenKind::Call;
    item->nested = true;
    item->parent = seqIndex;
    SequenceData& d = *m->_sequenceData[static_cast<size_t>(dataIndex)];
    // Only AppendCallback passes a negative time; InsertCallback raises negatives to 0 before they
    // get here.
    const double at = atSeconds < 0.0f ? d.duration : static_cast<double>(atSeconds);
    SequenceItem entry{item->index, item->serial, at, 0.0, true};
    // upper_bound goes past equal starts, so callbacks added for the same moment keep the order
    // they were added in: with starts 0, 1, 1, 2 a new one at 1 goes in fourth.
    auto pos = std::upper_bound(d.items.begin(), d.items.end(), at,
                                [](double t, const SequenceItem& i) { return t < i.start; });
    d.items.insert(pos, entry);
    d.lastStart = at;
    // A callback beyond the end lengthens the sequence: at 5 in a 2 s sequence it makes it 5 s
    // long. An earlier one leaves the length as it is.
    d.duration = std::max(d.duration, at);
    // Still empty here; InsertCallbackAt assigns the callable straight after.
    return &item->call;
}

// ---- Tweens ----------------------------------------------------------------------------------

Sequence Tweens::NewSequence() {
    TweenManager* m = TweenManager::Current();
    // Without a manager the handle is empty, and the builder calls chained on it do nothing.
    return m ? m->CreateSequence() : Sequence();
}

int Tweens::Kill(const Object* target, bool complete) {
    TweenManager* m = TweenManager::TryCurrent();
    // The result comes from the manager, or is 0 when there is none, in which case nothing can be
    // running.
    return m ? m->Kill(target, complete) : 0;
}

int Tweens::KillAll(bool complete) {
    TweenManager* m = TweenManager::TryCurrent();
    return m ? m->KillAll(complete) : 0;
}

bool Tweens::IsTweening(const Object* target) {
    TweenManager* m = TweenManager::TryCurrent();
    return m && m->IsTweening(target);
}

}  // namespace engine
