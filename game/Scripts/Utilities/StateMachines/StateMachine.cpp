/*
 * Picks and performs state changes. Transitions are filed under the class of the state they leave,
 * and SetState caches the list for the state it enters, so a tick only tests conditions. Add a
 * class's first transition before entering its state: until the next entry, the cached list stays
 * the shared empty one.
 */
#include "game/Scripts/Utilities/StateMachines/StateMachine.h"

#include <typeinfo>
#include <utility>

namespace fendrel {

const StateMachine::TransitionList& StateMachine::EmptyTransitions() {
    static const TransitionList empty;
    return empty;
}

void StateMachine::AddTransition(IState& from, IState& to, std::function<bool()> condition) {
    TransitionList& list = _transitionByStateType[std::type_index(typeid(from))];
    list.emplace_back(&to, std::move(condition));
}

void StateMachine::AddGlobalTransition(IState& to, std::function<bool()> condition) {
    // Transitions carry no order of their own, so the global list keeps the order of addition.
    _globalTransition.emplace_back(&to, std::move(condition));
}

// The new state and its list are in place before Enter runs, so code called from Enter already
// sees it as current.
void StateMachine::SetState(IState& newState) {
    if (&newState == _currentState) {
        return;
    }
    if (_currentState != nullptr) {
        _currentState->Exit();
    }
    _currentState = &newState;
    _currentTransitions = &GetStateTransition(newState);
    newState.Enter();
    OnStateEntered(newState);
}

void StateMachine::UpdateState() {
    if (_currentState != nullptr) {
        _currentState->Update();
    }
}

void StateMachine::UpdateTransitionState() {
    const Transition* transition = nullptr;
    if (TryGetTransition(transition)) {
        SetState(*transition->State());
    }
}

const Transition* StateMachine::FirstOpen(const TransitionList& list) {
    // By index: a condition that adds a transition to this list must not break the walk.
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].Condition()()) {
            return &list[i];
        }
    }
    return nullptr;
}

// A global transition to the current state still counts as found: the state's own list is then not
// tried, and SetState does nothing. Before the first SetState the cached list is empty, so only
// global transitions can open.
bool StateMachine::TryGetTransition(const Transition*& transition) const {
    transition = FirstOpen(_globalTransition);
    if (transition == nullptr) {
        transition = FirstOpen(*_currentTransitions);
    }
    return transition != nullptr;
}

const StateMachine::TransitionList& StateMachine::GetStateTransition(const IState& state) const {
    auto it = _transitionByStateType.find(std::type_index(typeid(state)));
    return it != _transitionByStateType.end() ? it->second : EmptyTransitions();
}

void StateMachine::Tick() {
    UpdateState();
    UpdateTransitionState();
}

}  // namespace fendrel
