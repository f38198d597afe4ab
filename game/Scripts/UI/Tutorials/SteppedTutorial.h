#pragma once
// What the game's tutorials share: an ordered list of steps run one after the other, the step
// count at which the tutorial counts as passed, and the test of whether it is due (the player past
// the first level, the tutorial not passed yet). It starts itself when first switched on.
#include "engine/core/Ref.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/UI/Tutorials/TutorialBase.h"

#include <vector>

namespace fendrel {

class TutorialStepBase;
struct ProgressData;
struct TutorialProgressData;

class SteppedTutorial : public TutorialBase {
public:
    // Scene data: the steps in order, and the count of completed steps at which the tutorial is
    // passed (from 1 to the number of steps; anything else never marks it).
    void SetTutorialSteps(std::vector<engine::Ref<TutorialStepBase>> steps) {
        _tutorialSteps = std::move(steps);
    }
    const std::vector<engine::Ref<TutorialStepBase>>& TutorialSteps() const { return _tutorialSteps; }
    void SetTutorialStepIndexToSaveAt(int index) { _tutorialStepIndexToSaveAt = index; }
    int TutorialStepIndexToSaveAt() const { return _tutorialStepIndexToSaveAt; }
    int CurrentStepIndex() const { return _currentStepIndex; }

    bool ShouldShowNow() override;
    void BeginTutorial() { StartTutorial(); }
    virtual void StartTutorial() = 0;

protected:
    SteppedTutorial() = default;
    void Initialize(ISaveLoadService& saveLoadService);
    void ActivateStep(size_t index);
    // Runs the first step; with nothing to lead to, counts the tutorial as passed at once instead
    // (no step runs, nothing is raised).
    void StartOrPass(bool hasSomethingToShow);
    void MarkPassed();
    void OnStepCompleted();

private:
    void Start() override;

    std::vector<engine::Ref<TutorialStepBase>> _tutorialSteps;
    int _tutorialStepIndexToSaveAt = 0;
    int _currentStepIndex = 0;
    TutorialProgressData* _tutorialProgressData = nullptr;
    const ProgressData* _progressData = nullptr;
};

}  // namespace fendrel
