#pragma once
// The main-thread scheduler behind routines and tasks. The engine runs it in three places of the
// frame: after each fixed step (routines waiting for it), in the tasks phase and in the routines
// phase. Nothing here allocates per frame once the slot tables have grown to their working size.
#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/core/Time.h"

#include <memory>
#include <vector>

namespace engine {

class Component;

class Scheduler {
public:
    explicit Scheduler(TimeState& time);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t RunningRoutineCount() const { return _liveRoutines; }
    size_t PendingTaskWaitCount() const { return _liveWaits; }

    void RunFixedRoutines();
    void RunTasks();
    void RunRoutines();
    // Cancels every pending task wait and lets the tasks unwind, then ends every routine.
    void Shutdown();

    // Used by the awaitables.
    void Suspend(Routine::Handle h, RoutineWait wait, double seconds, const std::function<bool()>* predicate,
                 bool expected);
    void SetCurrent(uint32_t entry, std::coroutine_handle<> current);
    uint64_t AddWait(const detail::TaskWaiter& waiter, const CancellationToken& token);
    void RemoveWait(uint64_t id);
    bool WaitCancelled(uint64_t id) const;
    void Signal(uint64_t id);

private:
    struct RoutineEntry {
        Routine::Handle root;
        std::coroutine_handle<> current;
        Component* owner = nullptr;
        uint32_t generation = 0;
        RoutineWait wait = RoutineWait::None;
        double wakeAt = 0;
        uint64_t earliestFrame = 0;
        uint64_t fixedPass = 0;
        const std::function<bool()>* predicate = nullptr;
        bool expected = true;
        bool alive = false;
        bool running = false;
        bool stopRequested = false;
    };
    struct WaitSlot {
        detail::TaskWaiter waiter;
        std::shared_ptr<detail::CancellationState> token;
        uint32_t generation = 0;
        bool active = false;
        bool resumed = false;
    };

    bool Ready(const RoutineEntry& e) const;
    bool Ready(WaitSlot& slot);
    void Resume(uint32_t index);
    void Finish(uint32_t index);
    WaitSlot* FindWait(uint64_t id);
    const WaitSlot* FindWait(uint64_t id) const;
    double Now(TimeKind kind) const;

    TimeState& _time;
    std::vector<RoutineEntry> _routines;
    std::vector<uint32_t> _freeRoutines;
    size_t _liveRoutines = 0;
    std::vector<WaitSlot> _waits;
    std::vector<uint32_t> _freeWaits;
    size_t _liveWaits = 0;
    uint64_t _fixedPass = 0;
    bool _shuttingDown = false;
};

}  // namespace engine
