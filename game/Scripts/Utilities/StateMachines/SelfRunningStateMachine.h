#pragma once
// A state machine that ticks itself once per frame on the routine runner. The first tick happens
// inside Run; later ticks in the frame's routine phase. Stop ends the ticking without exiting the
// current state; a destroyed runner has taken the routine with it.
#include "engine/async/Routine.h"
#include "engine/core/Ref.h"
#include "game/Scripts/Services/Coroutines/ICoroutineRunner.h"
#include "game/Scripts/Utilities/StateMachines/StateMachine.h"

namespace fendrel {

class SelfRunningStateMachine : public StateMachine {
public:
    explicit SelfRunningStateMachine(ICoroutineRunner& coroutineRunner);
    // The tick routine lives on the runner, which outlives this machine: it must not tick a machine
    // that is gone.
    virtual ~SelfRunningStateMachine();

    bool IsRunning() const { return _isRunning; }

    virtual void Run();
    void Stop();

protected:
    // For machines made by the container, whose runner arrives with their injection.
    SelfRunningStateMachine() = default;
    void SetCoroutineRunner(ICoroutineRunner& coroutineRunner) { _coroutineRunner = coroutineRunner; }

private:
    engine::Routine TickRoutine();

    engine::Ref<ICoroutineRunner> _coroutineRunner;
    engine::RoutineHandle _runCoroutine;
    bool _isRunning = false;
};

}  // namespace fendrel
