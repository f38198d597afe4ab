/*
 * Specifies the order in which a state machine calls its states and chooses transitions. The
 * states write each call into a shared journal, which the tests compare as a whole and often clear
 * after setup. A tick updates the current state, then tests global transitions, then those kept
 * for the state's class, and makes at most one change. The list for the class is looked up when a
 * state is entered, which decides whether transitions added later take effect.
 */
#include "game/Scripts/Utilities/StateMachines/StateMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace fendrel;

namespace {

using Journal = std::vector<std::string>;

// Records its calls under its name.
class RecordingState : public IState {
public:
    // Keeps a reference to the journal, so that several states write into one sequence; the
    // journal must outlive them.
    RecordingState(Journal& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
    void Enter() override { _journal.push_back(_name + ".Enter"); }
    void Update() override { _journal.push_back(_name + ".Update"); }
    void Exit() override { _journal.push_back(_name + ".Exit"); }

private:
    Journal& _journal;
    std::string _name;
};

// Distinct classes: transitions are keyed by the class of the state they leave.
class StateA final : public RecordingState {
    using RecordingState::RecordingState;
};
class StateB final : public RecordingState {
    using RecordingState::RecordingState;
};
class StateC final : public RecordingState {
    using RecordingState::RecordingState;
};

class StateMachineFixture : public ::testing::Test {
protected:
    // Declared before the states, which hold references to it.
    Journal journal;
    StateA a{journal, "A"};
    StateB b{journal, "B"};
    StateC c{journal, "C"};
    StateMachine machine;
};

TEST_F(StateMachineFixture, StartsWithoutStateAndTicksHarmlessly) {
    EXPECT_EQ(machine.CurrentState(), nullptr);
    // With no current state a tick has nothing to update and must not fail.
    machine.Tick();
    EXPECT_TRUE(journal.empty());
}

TEST_F(StateMachineFixture, SetStateExitsOldBeforeEnteringNewWhichIsAlreadyCurrent) {
    IState* currentAtEnter = nullptr;
    class Probe final : public IState {
    public:
        // Takes a reference to the caller's pointer, so what Enter sees ends up in the test's own
        // variable.
        Probe(StateMachine& m, IState*& seen) : _m(m), _seen(seen) {}
        void Enter() override { _seen = _m.CurrentState(); }
        void Update() override {}
        void Exit() override {}

    private:
        StateMachine& _m;
        IState*& _seen;
    } probe(machine, currentAtEnter);

    machine.SetState(a);
    machine.SetState(probe);
    // The probe writes nothing to the journal, so only the calls to A appear.
    EXPECT_EQ(journal, (Journal{"A.Enter", "A.Exit"}));
    EXPECT_EQ(currentAtEnter, &probe);
}

TEST_F(StateMachineFixture, SettingTheCurrentStateAgainCallsNothing) {
    machine.SetState(a);
    journal.clear();
    machine.SetState(a);
    EXPECT_TRUE(journal.empty());
}

TEST_F(StateMachineFixture, TransitionToItselfChangesNothing) {
    // The condition always holds, yet a target that is already current causes neither Exit nor
    // Enter.
    machine.AddTransition(a, a, [] { return true; });
    machine.SetState(a);
    journal.clear();
    machine.Tick();
    machine.Tick();
    EXPECT_EQ(journal, (Journal{"A.Update", "A.Update"}));
}

TEST_F(StateMachineFixture, NewStateIsSteppedOnTheNextTickAndOneChangePerTick) {
    machine.AddTransition(a, b, [] { return true; });
    machine.AddTransition(b, c, [] { return true; });
    machine.SetState(a);
    journal.clear();

    // Both conditions are open, so without the limit of one change per tick the machine would run
    // through B to C here.
    machine.Tick();
    EXPECT_EQ(journal, (Journal{"A.Update", "A.Exit", "B.Enter"}));
    journal.clear();
    machine.Tick();
    EXPECT_EQ(journal, (Journal{"B.Update", "B.Exit", "C.Enter"}));
    EXPECT_EQ(machine.CurrentState(), &c);
}

TEST_F(StateMachineFixture, FirstAddedOpenConditionWinsAndLaterOnesAreNotEvaluated) {
    int secondEvaluated = 0;
    machine.AddTransition(a, b, [] { return true; });
    machine.AddTransition(a, c, [&] {
        ++secondEvaluated;
        return true;
    });
    machine.SetState(a);
    machine.Tick();
    EXPECT_EQ(machine.CurrentState(), &b);
    // The search stops at the first open condition, so a condition with side effects may not run
    // on every tick.
    EXPECT_EQ(secondEvaluated, 0);
}

TEST_F(StateMachineFixture, GlobalTransitionsAreTestedBeforeTheStatesOwn) {
    int ownEvaluated = 0;
    machine.AddTransition(a, b, [&] {
        ++ownEvaluated;
        return true;
    });
    // Added after the state's own transition and still tested first: the kind of transition
    // decides, not the time of adding.
    machine.AddGlobalTransition(c, [] { return true; });
    machine.SetState(a);
    machine.Tick();
    EXPECT_EQ(machine.CurrentState(), &c);
    EXPECT_EQ(ownEvaluated, 0);
}

TEST_F(StateMachineFixture, GlobalTransitionsKeepTheOrderOfAddition) {
    machine.AddGlobalTransition(b, [] { return true; });
    machine.AddGlobalTransition(c, [] { return true; });
    machine.SetState(a);
    machine.Tick();
    EXPECT_EQ(machine.CurrentState(), &b);
}

TEST_F(StateMachineFixture, InstancesOfOneClassShareOneTransitionList) {
    StateA otherA{journal, "A2"};
    machine.AddTransition(a, b, [] { return true; });  // added through the first instance
    machine.SetState(otherA);
    machine.Tick();
    EXPECT_EQ(machine.CurrentState(), &b);
    // Compares addresses: both instances get the very same list, not equal copies.
    EXPECT_EQ(&machine.GetStateTransition(a), &machine.GetStateTransition(otherA));
}

TEST_F(StateMachineFixture, StateEnteredWithoutTransitionsIgnoresLaterOnesUntilEnteredAgain) {
    machine.SetState(a);  // class A has no list yet: the shared empty one is taken
    machine.AddTransition(a, b, [] { return true; });
    machine.Tick();
    EXPECT_EQ(machine.CurrentState(), &a);

    // Leaving for C is needed, because setting A while it is current does nothing and would not
    // look up the list.
    machine.SetState(c);
    machine.SetState(a);  // entered again: the list is looked up anew
    machine.Tick();
    EXPECT_EQ(machine.CurrentState(), &b);
}

TEST_F(StateMachineFixture, TransitionAddedToAnExistingListAppliesAtOnce) {
    bool open = false;
    // This closed transition is there to create the list for class A before A is entered.
    machine.AddTransition(a, c, [&] { return open; });
    machine.SetState(a);
    machine.AddTransition(a, b, [] { return true; });  // same list, already taken by the current state
    machine.Tick();
    EXPECT_EQ(machine.CurrentState(), &b);
}

TEST_F(StateMachineFixture, StatesWithoutListsShareTheOneEmptyList) {
    // Same address again, here for two different classes that have no transitions of their own.
    EXPECT_EQ(&machine.GetStateTransition(a), &machine.GetStateTransition(b));
    EXPECT_TRUE(machine.GetStateTransition(a).empty());
}

TEST_F(StateMachineFixture, TryGetTransitionReportsNothingWhenNoConditionHolds) {
    machine.AddTransition(a, b, [] { return false; });
    machine.SetState(a);
    // Starts as a valid pointer, so the null check below proves that a failed search resets it.
    const Transition* found = &machine.GetStateTransition(a).front();
    EXPECT_FALSE(machine.TryGetTransition(found));
    EXPECT_EQ(found, nullptr);
}

}  // namespace
