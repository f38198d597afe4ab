#pragma once

namespace fendrel {

// A state of a StateMachine: entered once when it becomes current, stepped on every tick while it is
// current, exited once when another state replaces it.
class IState {
public:
    virtual ~IState() = default;
    virtual void Enter() = 0;
    virtual void Update() = 0;
    virtual void Exit() = 0;
};

}  // namespace fendrel
