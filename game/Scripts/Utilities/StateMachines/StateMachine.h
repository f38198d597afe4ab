#pragma once
// StateMachine: the current state, transitions keyed by the run-time class of the state they leave
// (every instance of one state class shares one list), and global transitions tested first.
//
// One tick = UpdateState() then UpdateTransitionState(): the current state's step runs, then at most
// one transition is taken, so a newly entered state is first stepped on the next tick. A tick walks
// short lists by index and allocates nothing; a state's list is looked up once, when it is entered.
#include "game/Scripts/Utilities/StateMachines/IState.h"
#include "game/Scripts/Utilities/StateMachines/Transition.h"

#include <functional>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace fendrel {

class StateMachine {
public:
    using TransitionList = std::vector<Transition>;

    StateMachine() = default;
    virtual ~StateMachine() = default;
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    IState* CurrentState() const { return _currentState; }

    // `from` only names its class; the instance is not kept.
    void AddTransition(IState& from, IState& to, std::function<bool()> condition);
    void AddGlobalTransition(IState& to, std::function<bool()> condition);

    // Entering the current state again does nothing (no Exit, no Enter).
    void SetState(IState& newState);

    void UpdateState();
    void UpdateTransitionState();
    // The first transition whose condition holds, global ones first; conditions behind it are not
    // evaluated.
    bool TryGetTransition(const Transition*& transition) const;
    // The list of the state's class, or the shared empty list.
    const TransitionList& GetStateTransition(const IState& state) const;

    // UpdateState() followed by UpdateTransitionState().
    void Tick();

protected:
    // After a state's Enter.
    virtual void OnStateEntered(IState& state) { (void)state; }

private:
    static const TransitionList& EmptyTransitions();
    static const Transition* FirstOpen(const TransitionList& list);

    IState* _currentState = nullptr;
    // Node-based, so a list found at SetState stays where it is while other classes are added.
    std::unordered_map<std::type_index, TransitionList> _transitionByStateType;
    TransitionList _globalTransition;
    const TransitionList* _currentTransitions = &EmptyTransitions();
};

}  // namespace fendrel
