/*
 * Keeps suspended coroutines in two slot tables, one for routine chains and one for task waits,
 * and resumes them when their condition holds. An awaitable records its condition through Suspend
 * or AddWait, and a later Run pass tests it with Ready against the shared TimeState. Freed slots
 * are reused, and a generation number tells a stale handle or id from the slot's new occupant.
 * Resumed code may call back in and grow a table, so slot references must not be used after a
 * resume.
 */
#include "engine/async/Scheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
Scheduler& Current() {
    return Engine::Current().GetScheduler();
}

std::string Describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceled&) {
        // Cancellation yields an empty text, which callers take as nothing to log.
        return {};
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}
}  // namespace

// ---- awaitable entry points ------------------------------------------------------------------

namespace detail {
void SuspendRoutine(Routine::Handle h, RoutineWait wait, double seconds,
                    const std::function<bool()>* predicate, bool expected) {
    Current().Suspend(h, wait, seconds, predicate, expected);
}
uint64_t RegisterTaskWait(const TaskWaiter& waiter, const CancellationToken& token) {
    return Current().AddWait(waiter, token);
}
void UnregisterTaskWait(uint64_t id) {
    // A wait may be dropped when no engine is current; there is then no scheduler to tell.
    if (Engine* e = Engine::TryCurrent()) {
        e->GetScheduler().RemoveWait(id);
    }
}
bool TaskWaitCancelled(uint64_t id) {
    return Current().WaitCancelled(id);
}
void SignalTaskWait(uint64_t id) {
    Current().Signal(id);
}

void ReportDetachedTaskError(std::exception_ptr error) {
    std::string what = Describe(error);
    if (!what.empty()) {
        Log::Error("Unobserved task failure: {}", what);
    }
}
}  // namespace detail

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    // A nested routine that ends hands control straight to its parent, within the same step. The
    // root has no continuation, so the no-op coroutine returns control to Resume, which finds the
    // root done and finishes the entry.
    if (p.continuation) {
        Current().SetCurrent(p.entry, p.continuation);
        return p.continuation;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    child.promise().continuation = parent;
    // The child takes over the parent's entry, so that its own waits are recorded in the chain's
    // slot. The entry's root stays the outermost routine.
    child.promise().entry = parent.promise().entry;
    Current().SetCurrent(parent.promise().entry, child);
    return child;
}

// ---- scheduler -------------------------------------------------------------------------------

Scheduler::Scheduler(TimeState& time) : _time(time) {
    _routines.reserve(256);
    _waits.reserve(256);
    _freeRoutines.reserve(_routines.capacity());
    _freeWaits.reserve(_waits.capacity());
}

Scheduler::~Scheduler() {
    Shutdown();
}

RoutineHandle Scheduler::Start(Component& owner, Routine routine) {
    if (!routine.Valid()) {
        return {};
    }
    uint32_t index;
    if (!_freeRoutines.empty()) {
        index = _freeRoutines.back();
        _freeRoutines.pop_back();
    } else {
        index = static_cast<uint32_t>(_routines.size());
        _routines.emplace_back();
        // A free list never holds more entries than the table: sized with it, a routine ending
        // (or a wait removed, below) never allocates.
        _freeRoutines.reserve(_routines.capacity());
    }
    RoutineEntry& e = _routines[index];
    e.root = routine.Release();
    // Must be set before the first step, since Suspend finds the slot through the promise.
    e.root.promise().entry = index;
    e.current = e.root;
    e.owner = &owner;
    e.wait = RoutineWait::None;
    e.alive = true;
    e.running = false;
    e.stopRequested = false;
    // Finish raises it as well: a new slot is started with generation 1, ended with 2 and started
    // again with 3, so the first handle never matches again.
    ++e.generation;
    ++_liveRoutines;
    ++owner._routineCount;
    // Built before the first step because that step may start other routines and move the table,
    // leaving e dangling.
    RoutineHandle handle{index, e.generation};
    Resume(index);  // the first step runs inside the start call
    // A routine that ended or was stopped during its first step gives an empty handle.
    return IsRunning(handle) ? handle : RoutineHandle{};
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
    return !handle.Empty() && handle.index < _routines.size() && _routines[handle.index].alive &&
           _routines[handle.index].generation == handle.generation && !_routines[handle.index].stopRequested;
}

void Scheduler::Stop(RoutineHandle handle) {
    if (!IsRunning(handle)) {
        return;
    }
    RoutineEntry& e = _routines[handle.index];
    // A frame cannot be destroyed while it executes, so Resume finishes the entry once the step
    // returns. Until then IsRunning already reports false.
    if (e.running) {
        e.stopRequested = true;  // it ends when its current step suspends
    } else {
        Finish(handle.index);
    }
}

void Scheduler::StopAll(const Component& owner) {
    // The owner's count spares a scan of the whole table when it has no routines.
    if (owner._routineCount == 0) {
        return;
    }
    for (uint32_t i = 0; i < _routines.size(); ++i) {
        RoutineEntry& e = _routines[i];
        if (e.alive && e.owner == &owner && !e.stopRequested) {
            if (e.running) {
                e.stopRequested = true;
            } else {
                Finish(i);
            }
        }
    }
}

void Scheduler::Suspend(Routine::Handle h, RoutineWait wait, double seconds,
                        const std::function<bool()>* predicate, bool expected) {
    // A promise starts with entry UINT32_MAX, so a routine that Start never took fails the range
    // test.
    uint32_t index = h.promise().entry;
    if (index >= _routines.size() || !_routines[index].alive) {
        Log::Error("A routine awaited outside of StartRoutine; it will never resume");
        return;
    }
    RoutineEntry& e = _routines[index];
    e.current = h;
    e.wait = wait;
    e.predicate = predicate;
    e.expected = expected;
    // No wait ends in the frame that began it, even one of zero seconds. A wait of 0.5 s begun in
    // frame 10 at time 5.0 needs both frame 11 and time 5.5.
    e.earliestFrame = _time.frameCount + 1;
    // Holds a routine that waits again during a fixed pass until the next one: resumed in pass 8
    // it records 8, and 8 < 8 fails until the counter reaches 9.
    e.fixedPass = _fixedPass;
    switch (wait) {
        case RoutineWait::ScaledTime:
            e.wakeAt = _time.time + seconds;
            break;
        case RoutineWait::RealTime:
            e.wakeAt = _time.realtimeSinceStartup + seconds;
            break;
        default:
            e.wakeAt = 0;
            break;
    }
}

void Scheduler::SetCurrent(uint32_t entry, std::coroutine_handle<> current) {
    if (entry < _routines.size()) {
        _routines[entry].current = current;
    }
}

bool Scheduler::Ready(const RoutineEntry& e) const {
    // Fixed-update waits are left to RunFixedRoutines, which compares pass numbers instead of
    // frames.
    if (!e.alive || e.running || e.stopRequested || e.wait == RoutineWait::FixedUpdate) {
        return false;
    }
    if (_time.frameCount < e.earliestFrame) {
        return false;
    }
    switch (e.wait) {
        case RoutineWait::NextFrame:
            return true;
        case RoutineWait::ScaledTime:
            return _time.time >= e.wakeAt;
        case RoutineWait::RealTime:
            return _time.realtimeSinceStartup >= e.wakeAt;
        case RoutineWait::Predicate:
            // The pointer leads to the function inside the awaitable, which must outlive the
            // suspension; a temporary in a co_await expression does, as it lives in the suspended
            // frame.
            return (*e.predicate)() == e.expected;
        default:
            return false;
    }
}

void Scheduler::Resume(uint32_t index) {
    RoutineEntry& e = _routines[index];
    e.wait = RoutineWait::None;
    e.running = true;
    // This is the innermost frame of the chain, not necessarily the root.
    std::coroutine_handle<> h = e.current;
    h.resume();
    RoutineEntry& after = _routines[index];  // the table may have grown during the step
    after.running = false;
    // An escaped exception also leaves the root done, because the promise stores it and goes on to
    // final suspension.
    if (after.stopRequested || after.root.done()) {
        Finish(index);
    }
}

void Scheduler::Finish(uint32_t index) {
    RoutineEntry& e = _routines[index];
    Routine::Handle root = e.root;
    Component* owner = e.owner;
    e.alive = false;
    e.stopRequested = false;
    e.root = {};
    e.current = {};
    e.owner = nullptr;
    // Invalidates every handle to this run before the slot can be reused.
    ++e.generation;
    --_liveRoutines;
    _freeRoutines.push_back(index);
    if (owner) {
        --owner->_routineCount;
    }
    // The root's error is enough: a nested routine's exception is rethrown in its parent by
    // await_resume, and reaches the root unless some routine on the way catches it.
    if (root.done() && root.promise().error) {
        std::string what = Describe(root.promise().error);
        if (!what.empty()) {
            Log::Error("Routine on '{}' failed: {}", owner ? owner->Name() : std::string("?"), what);
        }
    }
    // Comes last because destroying the frame runs the destructors of its locals, which may start
    // or stop routines; the slot is already consistent by then. Nested routines held in the frame
    // are destroyed with it.
    root.destroy();
}

void Scheduler::RunFixedRoutines() {
    ++_fixedPass;
    // Entries appended during the pass are not visited. One that reuses a lower slot may be, but
    // its recorded pass number holds it back.
    const size_t count = _routines.size();
    for (uint32_t i = 0; i < count; ++i) {
        RoutineEntry& e = _routines[i];
        if (e.alive && !e.running && !e.stopRequested && e.wait == RoutineWait::FixedUpdate &&
            e.fixedPass < _fixedPass) {
            Resume(i);
        }
    }
}

void Scheduler::RunRoutines() {
    const size_t count = _routines.size();
    for (uint32_t i = 0; i < count; ++i) {
        if (Ready(_routines[i])) {
            Resume(i);
        }
    }
}

// ---- task waits -------------------------------------------------------------------------------

double Scheduler::Now(TimeKind kind) const {
    switch (kind) {
        case TimeKind::Scaled:
            return _time.time;
        case TimeKind::Unscaled:
            return _time.unscaledTime;
        case TimeKind::Realtime:
            return _time.realtimeSinceStartup;
    }
    return _time.time;
}

uint64_t Scheduler::AddWait(const detail::TaskWaiter& waiter, const CancellationToken& token) {
    uint32_t index;
    if (!_freeWaits.empty()) {
        index = _freeWaits.back();
        _freeWaits.pop_back();
    } else {
        index = static_cast<uint32_t>(_waits.size());
        _waits.emplace_back();
        _freeWaits.reserve(_waits.capacity());
    }
    WaitSlot& slot = _waits[index];
    slot.waiter = waiter;
    // Frame, time and predicate waits thus last at least until the next frame; signals and
    // cancellation ignore this bound.
    slot.waiter.earliestFrame = _time.frameCount + 1;
    if (waiter.kind == detail::TaskWaitKind::Time) {
        // A delay of 2 s added at time 10 is stored as 12, on the clock the caller chose.
        slot.waiter.wakeAt = Now(waiter.timeKind) + waiter.wakeAt;  // wakeAt arrives as a duration
    }
    slot.token = token.State();
    slot.active = true;
    slot.resumed = false;
    ++slot.generation;
    ++_liveWaits;
    if (_shuttingDown) {
        // A wait begun while tasks unwind is cancelled from the start, so the next shutdown pass
        // can resume it.
        slot.waiter.cancelled = true;
    }
    // The generation fills the upper 32 bits and the index the lower: generation 3 in slot 5 gives
    // 0x300000005. FindWait splits it again and rejects an id whose slot is inactive or has moved
    // on.
    return (uint64_t(slot.generation) << 32) | index;
}

Scheduler::WaitSlot* Scheduler::FindWait(uint64_t id) {
    uint32_t index = static_cast<uint32_t>(id & 0xffffffffu);
    uint32_t generation = static_cast<uint32_t>(id >> 32);
    if (index >= _waits.size() || !_waits[index].active || _waits[index].generation != generation) {
        return nullptr;
    }
    return &_waits[index];
}

const Scheduler::WaitSlot* Scheduler::FindWait(uint64_t id) const {
    return const_cast<Scheduler*>(this)->FindWait(id);
}

void Scheduler::RemoveWait(uint64_t id) {
    if (WaitSlot* slot = FindWait(id)) {
        // An id that is unknown or already removed is ignored, so a second removal cannot put the
        // slot on the free list twice.
        slot->active = false;
        slot->token.reset();
        slot->waiter = {};
        --_liveWaits;
        _freeWaits.push_back(static_cast<uint32_t>(id & 0xffffffffu));
    }
}

bool Scheduler::WaitCancelled(uint64_t id) const {
    const WaitSlot* slot = FindWait(id);
    return slot && slot->waiter.cancelled;
}

void Scheduler::Signal(uint64_t id) {
    if (WaitSlot* slot = FindWait(id)) {
        slot->waiter.signalled = true;
    }
}

bool Scheduler::Ready(WaitSlot& slot) {
    detail::TaskWaiter& w = slot.waiter;
    if (w.cancelled || (slot.token && slot.token->cancelled)) {
        // Copied from the token into the slot, where WaitCancelled looks for it after the resume.
        // Cancellation is tested first and so wins over a condition that holds as well.
        w.cancelled = true;
        return true;
    }
    if (w.kind == detail::TaskWaitKind::Signal) {
        return w.signalled;
    }
    if (_time.frameCount < w.earliestFrame) {
        return false;
    }
    switch (w.kind) {
        case detail::TaskWaitKind::Frames:
            return true;
        case detail::TaskWaitKind::Time:
            return Now(w.timeKind) >= w.wakeAt;
        case detail::TaskWaitKind::Predicate:
            try {
                return (*w.predicate)();
            } catch (const std::exception& e) {
                Log::Error("WaitUntil predicate threw: {}", e.what());
                w.cancelled = true;
                return true;
            }
        default:
            return false;
    }
}

void Scheduler::RunTasks() {
    const size_t count = _waits.size();
    for (uint32_t i = 0; i < count; ++i) {
        WaitSlot& slot = _waits[i];
        if (slot.active && !slot.resumed && Ready(slot)) {
            // Set before the resume so that a re-entrant or later pass cannot resume the same
            // handle again. The slot stays active until RemoveWait, which lets the resumed task
            // still ask whether it was cancelled.
            slot.resumed = true;
            // Copied out because the step may remove this wait or move the table.
            std::coroutine_handle<> h = slot.waiter.handle;
            h.resume();
        }
    }
}

void Scheduler::Shutdown() {
    _shuttingDown = true;
    // Cancelled tasks unwind through their own code, which may start new waits; bound the passes.
    for (int pass = 0; pass < 64 && _liveWaits > 0; ++pass) {
        for (WaitSlot& slot : _waits) {
            if (slot.active) {
                slot.waiter.cancelled = true;
            }
        }
        // Every waiting task now counts as ready, whatever its condition. Waits added while it
        // unwinds are taken by the next pass.
        RunTasks();
    }
    for (uint32_t i = 0; i < _routines.size(); ++i) {
        // A running entry is left alone, since its frame is still executing, as when a routine
        // itself triggers the shutdown.
        if (_routines[i].alive && !_routines[i].running) {
            Finish(i);
        }
    }
    _shuttingDown = false;
}

// ---- task helpers ----------------------------------------------------------------------------

namespace Tasks {

detail::TaskWaitAwaiter Delay(int milliseconds, TimeKind kind, CancellationToken token) {
    // Milliseconds become fractional seconds: 250 gives 0.25.
    return DelaySeconds(static_cast<float>(milliseconds) / 1000.f, kind, std::move(token));
}

detail::TaskWaitAwaiter DelaySeconds(float seconds, TimeKind kind, CancellationToken token) {
    detail::TaskWaitAwaiter a;
    a.waiter.kind = detail::TaskWaitKind::Time;
    a.waiter.timeKind = kind;
    a.waiter.wakeAt = seconds;
    a.token = std::move(token);
    return a;
}

detail::TaskWaitAwaiter NextFrame(CancellationToken token) {
    detail::TaskWaitAwaiter a;
    // Carries no frame count; the earliest frame set by AddWait is the whole condition.
    a.waiter.kind = detail::TaskWaitKind::Frames;
    a.token = std::move(token);
    return a;
}

detail::TaskWaitAwaiter Yield(CancellationToken token) {
    return NextFrame(std::move(token));
}

detail::PredicateAwaiter WaitUntil(std::function<bool()> predicate, CancellationToken token) {
    detail::PredicateAwaiter a;
    a.waiter.kind = detail::TaskWaitKind::Predicate;
    a.predicate = std::move(predicate);
    a.token = std::move(token);
    return a;
}

// Awaits the tasks in list order and holds back failures, so one failing task does not keep the
// rest from being awaited. Afterwards the first failure in list order, not in time, is rethrown
// and later ones are dropped; cancellation counts as a failure here. An empty list completes
// without waiting.
Task<> WhenAll(std::vector<Task<>> tasks) {
    std::exception_ptr first;
    for (Task<>& t : tasks) {
        try {
            co_await t;
        } catch (...) {
            if (!first) {
                first = std::current_exception();
            }
        }
    }
    if (first) {
        std::rethrow_exception(first);
    }
}

}  // namespace Tasks

}  // namespace engine
