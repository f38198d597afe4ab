/*
 * Runs a tutorial's steps in order, each activated with a callback that starts the next.
 * Initialize has to come before Start, because without the saved progress the tutorial is never
 * due.
 */
#include "game/Scripts/UI/Tutorials/SteppedTutorial.h"

#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/UI/Tutorials/TutorialStepBase.h"

#include <algorithm>

namespace fendrel {

void SteppedTutorial::Initialize(ISaveLoadService& saveLoadService) {
    // Both pointers lead into the service's persistent data, which has to outlive their use here.
    _tutorialProgressData = &saveLoadService.PersistentData().TutorialProgressData;
    _progressData = &saveLoadService.PersistentData().ProgressData;
}

bool SteppedTutorial::ShouldShowNow() {
    // Level 1 is still too early; level 2 is the first that qualifies.
    if (_progressData == nullptr || _tutorialProgressData == nullptr || _progressData->GlobalLevel <= 1) {
        return false;
    }
    const std::vector<std::string>& passed = _tutorialProgressData->PassedTutorialIds;
    return std::find(passed.begin(), passed.end(), Id()) == passed.end();
}

void SteppedTutorial::Start() {
    if (ShouldShowNow()) {
        StartTutorial();
    }
}

void SteppedTutorial::MarkPassed() {
    if (_tutorialProgressData != nullptr) {
        _tutorialProgressData->PassedTutorialIds.push_back(Id());
    }
}

void SteppedTutorial::StartOrPass(bool hasSomethingToShow) {
    if (hasSomethingToShow) {
        ActivateStep(0);
    } else {
        MarkPassed();
    }
}

void SteppedTutorial::ActivateStep(size_t index) {
    if (index >= _tutorialSteps.size()) {
        return;
    }
    if (TutorialStepBase* step = _tutorialSteps[index].Get()) {
        step->Activate([this] { OnStepCompleted(); });
    }
}

void SteppedTutorial::OnStepCompleted() {
    // Counted up first, so the index equals the steps completed: with 3 steps and a save count of
    // 2, the tutorial is marked passed after the second, and the third still runs.
    ++_currentStepIndex;
    if (_currentStepIndex == _tutorialStepIndexToSaveAt) {
        // Written with the save service's next save.
        MarkPassed();
    }
    if (static_cast<size_t>(_currentStepIndex) < _tutorialSteps.size()) {
        ActivateStep(static_cast<size_t>(_currentStepIndex));
    } else {
        OnComplete.Invoke(*this);
    }
}

}  // namespace fendrel
