#pragma once
#include "game/Scripts/Utilities/StateMachines/IState.h"

#include <functional>
#include <utility>

namespace fendrel {

// A way out of a state: the target and the condition that opens it. Immutable once made.
class Transition {
public:
    Transition(IState* state, std::function<bool()> condition)
        : _state(state), _condition(std::move(condition)) {}

    IState* State() const { return _state; }
    const std::function<bool()>& Condition() const { return _condition; }

private:
    IState* _state;
    std::function<bool()> _condition;
};

}  // namespace fendrel
