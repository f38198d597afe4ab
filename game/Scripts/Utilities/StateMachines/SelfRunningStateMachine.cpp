/*
 * Drives the inherited Tick from a coroutine on a borrowed runner. Run starts the routine and
 * keeps its handle, and Stop uses that handle to end it. Stop leaves the current state alone, so a
 * later Run carries on from it.
 */
#include "game/Scripts/Utilities/StateMachines/SelfRunningStateMachine.h"

#include "engine/core/Log.h"

namespace fendrel {

SelfRunningStateMachine::SelfRunningStateMachine(ICoroutineRunner& coroutineRunner)
    : _coroutineRunner(coroutineRunner) {}

SelfRunningStateMachine::~SelfRunningStateMachine() {
    Stop();
}

void SelfRunningStateMachine::Run() {
    if (_isRunning) {
        return;
    }
    ICoroutineRunner* runner = _coroutineRunner.Get();
    if (runner == nullptr) {
        engine::Log::Error("Error. SelfRunningStateMachine can't run: its routine runner is gone");
        return;
    }
    _runCoroutine = runner->StartCoroutine(TickRoutine());
    // A runner whose object is inactive starts nothing (and says so): then nothing runs.
    _isRunning = !_runCoroutine.Empty();
}

void SelfRunningStateMachine::Stop() {
    if (!_isRunning) {
        return;
    }
    if (ICoroutineRunner* runner = _coroutineRunner.Get()) {
        runner->StopCoroutine(_runCoroutine);
    }
    // Cleared even when the runner is gone, so that Run can start afresh.
    _runCoroutine = {};
    _isRunning = false;
}

// Has no exit of its own: it ends only when the runner drops it.
engine::Routine SelfRunningStateMachine::TickRoutine() {
    while (true) {
        Tick();
        co_await engine::NextFrame{};
    }
}

}  // namespace fendrel
